// The replay commands that drive a controller through the input kit: one virtual controller, plugged
// in and out by the script, whose buttons and axes hold until the script changes them.

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/input/kit/virtual_controller.h"
#include "replay.h"

namespace replay {
namespace {

constexpr const char* kUsage = "usage: pad attach|detach | pad down|up BUTTON | pad axis NAME VALUE";

/// The script's controller; one a run, as the tool runs one script.
std::unique_ptr<engine::VirtualController>& Pad() {
  static std::unique_ptr<engine::VirtualController> pad;
  return pad;
}

engine::VirtualController& Attached(int lineNumber) {
  if (!Pad()) throw ScriptError{lineNumber, "no controller is attached; use pad attach first"};
  return *Pad();
}

/// A button by the kit's control name ("Action1", "DPadUp", "Start") or its label ("A", "B", "X", "Y").
engine::InputControlType ButtonNamed(const std::string& name, int lineNumber) {
  using engine::InputControlType;
  static constexpr std::pair<const char*, InputControlType> kLabels[] = {{"A", InputControlType::Action1},
                                                                         {"B", InputControlType::Action2},
                                                                         {"X", InputControlType::Action3},
                                                                         {"Y", InputControlType::Action4}};
  for (const auto& [label, control] : kLabels)
    if (name == label) return control;
  if (auto control = engine::InputControlTypeFromName(name)) return *control;
  throw ScriptError{lineNumber, "unknown controller button " + name};
}

float Value(const std::string& text, int lineNumber) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw ScriptError{lineNumber, "not a number: " + text};
  return value;
}

}  // namespace

void Interpreter::RunPad(const std::vector<std::string>& words, int lineNumber) {
  const std::string action = words.size() > 1 ? words[1] : "";
  if (action == "attach" && words.size() == 2) {
    if (Pad()) throw ScriptError{lineNumber, "a controller is already attached"};
    try {
      Pad() = std::make_unique<engine::VirtualController>();
    } catch (const std::runtime_error& error) {
      throw ScriptError{lineNumber, error.what()};
    }
  } else if (action == "detach" && words.size() == 2) {
    Attached(lineNumber);
    Pad().reset();
  } else if ((action == "down" || action == "up") && words.size() == 3) {
    engine::VirtualController& pad = Attached(lineNumber);
    try {
      pad.SetButton(ButtonNamed(words[2], lineNumber), action == "down");
    } catch (const engine::ArgumentException& error) {
      throw ScriptError{lineNumber, error.what()};
    }
  } else if (action == "axis" && words.size() == 4) {
    engine::VirtualController& pad = Attached(lineNumber);
    auto axis = engine::ControllerAxisFromName(words[2]);
    if (!axis)
      throw ScriptError{lineNumber, "unknown controller axis " + words[2] +
                                        " (LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, "
                                        "RightTrigger)"};
    pad.SetAxis(*axis, Value(words[3], lineNumber));
  } else {
    throw ScriptError{lineNumber, kUsage};
  }
}

}  // namespace replay
