// The soak command: a seeded spell of random keys, mouse, touches and controller input, to show that a
// scene survives whatever a player does. An exception raised during the spell (a script's null
// reference or index error) fails the run, as a crash, a hang or a sanitizer report does; other errors
// logged during it are counted apart and do not.

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/input/input_axes.h"
#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/platform/log.h"
#include "replay.h"

namespace replay {

using namespace engine;

namespace {

/// The keyboard keys the settings' axes and buttons name, and the few every menu answers to.
std::vector<KeyCode> SoakKeys() {
  std::vector<KeyCode> keys;
  auto add = [&](KeyCode key) {
    if (key != KeyCode::None && int(key) < int(KeyCode::Mouse0) &&
        std::find(keys.begin(), keys.end(), key) == keys.end())
      keys.push_back(key);
  };
  for (const InputAxis& axis : InputAxes::Current())
    for (KeyCode key : {axis.negative, axis.positive, axis.altNegative, axis.altPositive}) add(key);
  for (const char* name : {"escape", "return", "space", "backspace", "tab", "left", "right", "up", "down"})
    if (auto key = KeyCodeFromName(name)) add(*key);
  return keys;
}

constexpr const char* kPadButtons[] = {"A",        "B",         "X",          "Y",
                                       "Start",    "Back",      "DPadUp",     "DPadDown",
                                       "DPadLeft", "DPadRight", "LeftBumper", "RightBumper"};
constexpr const char* kPadAxes[] = {"LeftStickX",  "LeftStickY",  "RightStickX",
                                    "RightStickY", "LeftTrigger", "RightTrigger"};
constexpr int kFingers = 3;
constexpr int kJoystickButtons = 8;

}  // namespace

void Interpreter::Soak(float seconds, uint32_t seed, int lineNumber) {
  std::mt19937 random(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
  auto between = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };

  const std::vector<KeyCode> keys = SoakKeys();
  std::vector<KeyCode> held;
  bool fingers[kFingers] = {};
  bool joystick[kJoystickButtons] = {};
  std::vector<std::string> padHeld;
  // A controller is plugged in for the spell where the input kit can make one.
  bool pad = false, attachedHere = false;
  try {
    RunPad({"pad", "attach"}, lineNumber);
    pad = attachedHere = true;
  } catch (const ScriptError& error) {
    pad = error.message == "a controller is already attached";
  }

  const int errorsBefore = Log::ErrorCount();
  int exceptions = 0;
  const int listener = AddLogListener([&exceptions](LogType type, std::string_view) {
    if (type == LogType::Exception) ++exceptions;
  });
  const int frames = int(std::lround(double(seconds) * fps_));
  int ran = 0;
  for (; ran < frames && !world_.quitRequested(); ++ran) {
    const float width = float(std::max(1, Screen::width())), height = float(std::max(1, Screen::height()));
    if (!keys.empty() && chance(0.3)) {
      const KeyCode key = keys[pick(keys.size())];
      auto at = std::find(held.begin(), held.end(), key);
      if (at == held.end()) {
        InputFeed::KeyDown(key);
        held.push_back(key);
      } else {
        InputFeed::KeyUp(key);
        held.erase(at);
      }
    }
    if (chance(0.2)) {
      mouseX_ = between(0, width), mouseY_ = between(0, height);
      InputFeed::MouseMove(mouseX_, mouseY_);
    }
    if (chance(0.1)) {
      mouseDown_ = !mouseDown_;
      InputFeed::MouseButton(0, mouseDown_);
    }
    if (chance(0.15)) {
      const int finger = int(pick(kFingers));
      const float x = between(0, width), y = between(0, height);
      if (!fingers[finger])
        InputFeed::TouchDown(finger, x, y);
      else if (chance(0.6))
        InputFeed::TouchMove(finger, x, y);
      else
        InputFeed::TouchUp(finger, x, y);
      fingers[finger] = !fingers[finger] || chance(0.6);
    }
    if (chance(0.05)) InputFeed::Text(std::string(1, char('a' + pick(26))));
    if (chance(0.1)) {
      const int button = int(pick(kJoystickButtons));
      joystick[button] = !joystick[button];
      InputFeed::JoystickButton(button, joystick[button]);
    }
    if (chance(0.1)) InputFeed::JoystickAxis(int(pick(2)), chance(0.3) ? 0.0f : between(-1, 1));
    if (pad && chance(0.2)) {
      const std::string button = kPadButtons[pick(std::size(kPadButtons))];
      auto at = std::find(padHeld.begin(), padHeld.end(), button);
      RunPad({"pad", at == padHeld.end() ? "down" : "up", button}, lineNumber);
      if (at == padHeld.end())
        padHeld.push_back(button);
      else
        padHeld.erase(at);
    }
    if (pad && chance(0.1))
      RunPad({"pad", "axis", kPadAxes[pick(std::size(kPadAxes))], std::to_string(between(-1, 1))},
             lineNumber);
    world_.RunFrame(1.0 / fps_);
  }

  // Let go of everything, so that the script's next lines start from rest.
  for (KeyCode key : held) InputFeed::KeyUp(key);
  if (mouseDown_) InputFeed::MouseButton(0, mouseDown_ = false);
  for (int finger = 0; finger < kFingers; ++finger)
    if (fingers[finger]) InputFeed::TouchUp(finger, mouseX_, mouseY_);
  for (int button = 0; button < kJoystickButtons; ++button)
    if (joystick[button]) InputFeed::JoystickButton(button, false);
  for (int axis = 0; axis < 2; ++axis) InputFeed::JoystickAxis(axis, 0);
  for (const std::string& button : padHeld) RunPad({"pad", "up", button}, lineNumber);
  if (attachedHere) RunPad({"pad", "detach"}, lineNumber);
  if (!world_.quitRequested()) world_.RunFrame(1.0 / fps_);

  RemoveLogListener(listener);
  const int errors = Log::ErrorCount() - errorsBefore;
  soakErrors_ += errors - exceptions;
  out_ << "soak: " << ran << " frames, " << errors << " errors, " << exceptions << " exceptions\n";
}

}  // namespace replay
