/*
 * Turns raw device events into the per-frame answers that scripts poll. The feed functions queue
 * key changes and finger events and add up scroll and text in one shared State. BeginFrame then
 * latches them into that frame's buttons, touches, mouse, scroll, text and axis readings, and the
 * Input calls read these results without changing them. The left mouse button and finger 0 are one
 * thing: mouse presses are fed as touches, and finger 0's touch sets the mouse button and
 * position. Events fed after BeginFrame show from the next frame on, or later still when a press
 * or landing must first have a frame of its own.
 */
#include "engine/input/input.h"

#include "engine/core/binding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/input/input_axes.h"
#include "engine/input/input_feed.h"

namespace engine {
namespace {

/// A second tap counts as one more (Touch::tapCount) when it lands this soon after the last one lifted...
constexpr float kMultiTapSeconds = 0.4f;
/// ...and this near to where it lifted, in pixels.
constexpr float kMultiTapPixels = 40.0f;
constexpr int kMouse0 = int(KeyCode::Mouse0);

/// A key or button. Fed changes wait in `pending` (they alternate, so a count is enough); each frame takes
/// one, so a press between two frames is down in one and up in the next.
struct Button {
  // `held` lasts from press to release, while `down` and `up` are each true for the single frame
  // that latched the change.
  bool held = false, down = false, up = false;
  int pending = 0;

  // The state once every pending change is latched: an odd count flips `held`, an even one leaves
  // it. With the key held and one change pending, it is already fed as up.
  bool fedDown() const { return held != (pending % 2 == 1); }
  /// False for a repeat of the state it is already fed into.
  bool Feed(bool press) {
    // Refusing repeats is what keeps the pending changes alternating. If a held key's auto-repeat
    // were counted, the next Latch would take it for a release.
    if (press == fedDown()) return false;
    ++pending;
    return true;
  }
  void Latch() {
    down = up = false;
    if (pending == 0) return;
    // One change a frame. A press and release fed together leave 2 pending: the first frame reads
    // held and down, the second reads up, and the third reads nothing.
    held = !held;
    (held ? down : up) = true;
    --pending;
  }
};

// One queued step of a finger. The order in the queue matters, since LatchFinger stops after a
// landing or a lift and leaves the rest for later frames.
struct FingerEvent {
  enum Kind { Down, Move, Up } kind;
  Vector2 position;
  TouchType type = TouchType::Direct;  ///< of a landing
};

struct Finger {
  // Fingers stay in the State after they lift, so that the next landing of the same id can be
  // compared with the last lift for multi-taps.
  int id = 0;
  std::vector<FingerEvent> queue;  ///< fed since the last frame, or held back by a landing or a lift
  // This runs ahead of `touch`: feeding checks it to drop a second landing, or a move or lift
  // without a landing, even before any of them is latched.
  bool fedDown = false;            ///< down once the queue is latched
  bool listed = false;             ///< in this frame's touches
  Touch touch;
  float sinceChange = 0;          ///< unscaled seconds since the touch landed or moved
  std::uint64_t landedOrder = 0;  ///< touches are listed in the order they landed
  // Minus infinity makes the time since the last lift infinite, so a finger's first landing counts
  // as a single tap.
  double liftTime = -std::numeric_limits<double>::infinity();
  Vector2 liftPosition;
  int liftTapCount = 0;
};

/// What an axis of the settings reads this frame.
struct AxisReading {
  float value = 0, raw = 0;
  bool held = false, wasHeld = false;
};

struct State {
  std::array<Button, kKeyCodeEnd> keys;
  bool anyHeld = false, anyDown = false;
  std::vector<Finger> fingers;
  std::vector<Touch> touches;
  Vector2 hover;              ///< the last position fed to the mouse
  Vector2 mouse, mouseDelta;  ///< this frame's
  Vector2 scrollFed, scroll;
  std::string textFed, text;
  std::array<float, kJoystickAxisCount> joystick{};
  std::vector<InputAxis> axes;
  // Must stay as long as `axes`, because both are read with the same index.
  std::vector<AxisReading> readings;  ///< one an axis
  bool multiTouch = true;
  // Advances only in BeginFrame, so tap times are measured in whole frames and not by when the
  // events were fed.
  double clock = 0;  ///< unscaled seconds of frames latched
  std::uint64_t landings = 0;
};

State& state() {
  // Built on first use with the default axes, and sized so that each axis has its reading before
  // any script asks.
  static State s = [] {
    State fresh;
    fresh.axes = InputAxes::Defaults();
    fresh.readings.resize(fresh.axes.size());
    return fresh;
  }();
  return s;
}

// Positions that fail this are dropped at the feed. A NaN kept in `hover` would spread to the
// mouse position and its delta.
bool Finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

float MoveTowards(float current, float target, float maxDelta) {
  // Within one step of the target it returns the target itself, so the value settles exactly and
  // does not swing around it.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

/// A stick inside its dead zone reads 0; the rest is stretched so that full deflection still reads 1.
float OutsideDeadZone(float value, float dead) {
  float magnitude = std::abs(value);
  // This also covers a dead zone of 1: no stick reading exceeds 1, so the division by zero below
  // is not reached.
  if (magnitude <= dead) return 0;
  // With a dead zone of 0.2, a stick at 0.6 reads 0.4 / 0.8 = 0.5, and one at 1 still reads 1.
  float stretched = (magnitude - dead) / (1 - dead);
  return value < 0 ? -stretched : stretched;
}

// The pointer holds until a finger is added or the State is reset, as adding one can move the
// whole vector.
Finger* FindFinger(int id) {
  for (Finger& finger : state().fingers) {
    if (finger.id == id) return &finger;
  }
  return nullptr;
}

Finger& FingerOf(int id) {
  if (Finger* finger = FindFinger(id)) return *finger;
  Finger& finger = state().fingers.emplace_back();
  finger.id = id;
  return finger;
}

bool FeedFingerDown(int id, Vector2 position, TouchType type = TouchType::Direct) {
  State& s = state();
  // With multi-touch off, a landing is refused while another finger is fed down. The mouse button
  // is finger 0 and counts too. The refused finger stays fed up, so its later moves and lift are
  // ignored as well.
  if (!s.multiTouch) {
    for (const Finger& other : s.fingers) {
      if (other.id != id && other.fedDown) return false;
    }
  }
  Finger& finger = FingerOf(id);
  if (finger.fedDown) return false;
  finger.fedDown = true;
  finger.queue.push_back({FingerEvent::Down, position, type});
  return true;
}

bool FeedFingerMove(int id, Vector2 position) {
  Finger* finger = FindFinger(id);
  if (!finger || !finger->fedDown) return false;
  // Consecutive moves collapse into the latest position, so the queue stays short. A move after a
  // landing or a lift gets its own entry, which keeps it on the right side of that event.
  if (!finger->queue.empty() && finger->queue.back().kind == FingerEvent::Move) {
    finger->queue.back().position = position;
  } else {
    finger->queue.push_back({FingerEvent::Move, position});
  }
  return true;
}

bool FeedFingerUp(int id, Vector2 position) {
  Finger* finger = FindFinger(id);
  if (!finger || !finger->fedDown) return false;
  finger->fedDown = false;
  finger->queue.push_back({FingerEvent::Up, position});
  return true;
}

void Land(Finger& finger, Vector2 position, TouchType type) {
  State& s = state();
  Touch& touch = finger.touch;
  // A tap lifted at clock 2.0 and landing again at 2.3, 10 pixels away, is within both limits, so
  // a tap count of 1 becomes 2. Too late or too far starts again at 1.
  bool again = s.clock - finger.liftTime <= kMultiTapSeconds &&
               (position - finger.liftPosition).magnitude() <= kMultiTapPixels;
  // The whole touch is replaced, so nothing of the finger's previous touch carries over.
  touch = Touch{.fingerId = finger.id,
                .position = position,
                .rawPosition = position,
                .tapCount = again ? finger.liftTapCount + 1 : 1,
                .phase = TouchPhase::Began,
                .type = type};
  finger.listed = true;
  finger.sinceChange = 0;
  finger.landedOrder = ++s.landings;
}

/// Takes the finger's queued events up to its next landing or lift: a touch begins in one frame and ends
/// in a later one, and its moves in between are merged frame by frame.
void LatchFinger(Finger& finger, float deltaTime) {
  Touch& touch = finger.touch;
  // A touch that ended last frame has been shown once as ended and now leaves the list, which
  // frees the finger to land again in this same frame.
  if (finger.listed && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)) {
    finger.listed = false;
  }
  const Vector2 before = touch.position;
  bool landed = false, lifted = false;
  std::size_t used = 0;
  // Down, Move and Up fed together take two frames: the first stops after the landing and reports
  // Began, and the second merges the move into the lift and reports Ended.
  while (used < finger.queue.size() && !landed && !lifted) {
    const FingerEvent& event = finger.queue[used];
    if (event.kind == FingerEvent::Down && finger.listed) break;
    ++used;
    switch (event.kind) {
      case FingerEvent::Down:
        Land(finger, event.position, event.type);
        landed = true;
        break;
      case FingerEvent::Move:
        touch.position = event.position;
        break;
      case FingerEvent::Up:
        touch.position = event.position;
        lifted = true;
        break;
    }
  }
  finger.queue.erase(finger.queue.begin(), finger.queue.begin() + std::ptrdiff_t(used));
  // A touch that landed in this frame keeps the Began phase that Land gave it; the phase and delta
  // worked out below are for later frames.
  if (!finger.listed || landed) return;

  const bool moved = touch.position.x != before.x || touch.position.y != before.y;
  // A lift outranks a move: a finger that lifts at a new place reports Ended, and the distance
  // still shows in deltaPosition.
  touch.phase = lifted ? TouchPhase::Ended : moved ? TouchPhase::Moved : TouchPhase::Stationary;
  touch.deltaPosition = touch.position - before;
  finger.sinceChange += deltaTime;
  // The time is counted up to this frame before it is cleared. With frames of 0.02 s, a touch that
  // rests for three frames and moves in the fourth reports 0.08, then starts again from 0.02.
  touch.deltaTime = finger.sinceChange;
  if (moved || lifted) finger.sinceChange = 0;
  if (lifted) {
    finger.liftTime = state().clock;
    finger.liftPosition = touch.position;
    finger.liftTapCount = touch.tapCount;
  }
}

// Latches every finger, lists the touches, then derives the left button and the mouse from finger
// 0.
void LatchPointer(float deltaTime) {
  State& s = state();
  s.touches.clear();
  std::vector<const Finger*> listed;
  for (Finger& finger : s.fingers) {
    LatchFinger(finger, deltaTime);
    if (finger.listed) listed.push_back(&finger);
  }
  std::sort(listed.begin(), listed.end(),
            [](const Finger* a, const Finger* b) { return a->landedOrder < b->landedOrder; });
  for (const Finger* finger : listed) s.touches.push_back(finger->touch);

  // Finger 0 is the left mouse button and, while down, the mouse.
  const Finger* first = FindFinger(0);
  const bool down = first && first->listed;
  const TouchPhase phase = down ? first->touch.phase : TouchPhase::Ended;
  Button& left = s.keys[kMouse0];
  // In the frame of the lift the touch is still listed, but the button already reads as not held,
  // with `up` set.
  left.held = down && phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
  left.down = down && phase == TouchPhase::Began;
  left.up = down && phase == TouchPhase::Ended;

  const Vector2 previous = s.mouse;
  // In the lift's frame the mouse still follows the touch. After that it returns to `hover`, which
  // accepted events of finger 0 keep up to date, so it does not jump back to an older place.
  s.mouse = down ? first->touch.position : s.hover;
  s.mouseDelta = s.mouse - previous;
}

void LatchKeys() {
  State& s = state();
  s.anyHeld = s.anyDown = false;
  for (int key = 0; key < kKeyCodeEnd; ++key) {
    Button& button = s.keys[key];
    // LatchPointer has already set the left button from finger 0. Latching it here, with nothing
    // pending, would clear its `down` and `up` before anyone read them.
    if (key != kMouse0) button.Latch();
    s.anyHeld = s.anyHeld || button.held;
    s.anyDown = s.anyDown || button.down;
  }
}

bool Held(KeyCode key) { return Input::GetKey(key); }

void MoveAxes(float deltaTime) {
  State& s = state();
  for (std::size_t i = 0; i < s.axes.size(); ++i) {
    const InputAxis& settings = s.axes[i];
    AxisReading& axis = s.readings[i];
    axis.wasHeld = axis.held;
    // Both keys share one flag, so pressing the second while the first is held is not a new press.
    // The negative keys do not count for GetButton.
    axis.held = Held(settings.positive) || Held(settings.altPositive);
    switch (settings.type) {
      case InputAxis::Type::Key: {
        const bool negative = Held(settings.negative) || Held(settings.altNegative);
        // Gives 1, -1 or 0; holding both directions cancels out to 0.
        const float target = float(axis.held) - float(negative);
        // Snap drops the old direction at once: at 0.6 with the opposite key held, the value goes
        // to 0 and then takes its first step the other way within this frame.
        if (settings.snap && target != 0 && axis.value != 0 && (target > 0) != (axis.value > 0)) {
          axis.value = 0;
        }
        // Sensitivity is the speed towards a held key and gravity the speed back to 0. At
        // sensitivity 3 and frames of 0.1 s, a held key reads 0.3, 0.6, 0.9 and then 1.
        const float rate = target != 0 ? settings.sensitivity : settings.gravity;
        axis.value = MoveTowards(axis.value, target, rate * deltaTime);
        axis.raw = target;
        break;
      }
      case InputAxis::Type::Mouse: {
        // Movement is already an amount per frame, so it is not multiplied by the frame time.
        const float moved = settings.axis == 0   ? s.mouseDelta.x
                            : settings.axis == 1 ? s.mouseDelta.y
                            : settings.axis == 2 ? s.scroll.y
                                                 : 0;
        axis.value = axis.raw = moved * settings.sensitivity;
        break;
      }
      case InputAxis::Type::Joystick: {
        const bool fed = settings.axis >= 0 && settings.axis < kJoystickAxisCount;
        const float stick = fed ? s.joystick[std::size_t(settings.axis)] : 0;
        axis.value = axis.raw = OutsideDeadZone(stick, settings.dead) * settings.sensitivity;
        break;
      }
    }
  }
}

bool ValidKey(KeyCode key) { return int(key) > 0 && int(key) < kKeyCodeEnd; }

const Button& ButtonOf(KeyCode key) {
  // Stands in for a key code that is 0 or out of range, so an axis with an unset key reads it as
  // released without raising an error.
  static const Button released;
  return ValidKey(key) ? state().keys[int(key)] : released;
}

KeyCode KeyNamed(std::string_view name) {
  if (std::optional<KeyCode> key = KeyCodeFromName(name)) return *key;
  throw ArgumentException(
      "Input key \"" + std::string(name) +
      "\" is unknown; keys are named in lower case, as \"left\", \"space\" or \"left shift\".");
}

const Button& MouseButtonOf(int button) {
  // Unlike an invalid key code, which reads as released, an invalid button number raises an error.
  if (button < 0 || button >= kMouseButtonCount) {
    throw ArgumentException("Invalid mouse button " + std::to_string(button) + "; buttons are 0 to 6.");
  }
  return state().keys[kMouse0 + button];
}

/// Calls `visit` for each axis named `name`; raises the engine's error when there is none.
template <class Visit>
void ForEachAxis(std::string_view name, const char* what, Visit&& visit) {
  const State& s = state();
  bool found = false;
  for (std::size_t i = 0; i < s.axes.size(); ++i) {
    // Several axes may share a name, such as one for keys and one for a stick, so the search goes
    // on after a match.
    if (s.axes[i].name != name) continue;
    found = true;
    visit(s.axes[i], s.readings[i]);
  }
  if (!found)
    throw ArgumentException("Input " + std::string(what) + " " + std::string(name) + " is not setup.");
}

float ReadAxis(std::string_view name, float AxisReading::*member) {
  float farthest = 0;
  ForEachAxis(name, "Axis", [&](const InputAxis& settings, const AxisReading& reading) {
    float value = settings.invert ? -(reading.*member) : reading.*member;
    // The reading farthest from 0 wins, after inversion: 0.4 from keys and -0.9 from a stick give
    // -0.9. On a tie the first axis stays.
    if (std::abs(value) > std::abs(farthest)) farthest = value;
  });
  return farthest;
}

template <class Test>
bool ReadButton(std::string_view name, Test&& test) {
  bool any = false;
  ForEachAxis(name, "Button",
              [&](const InputAxis&, const AxisReading& reading) { any = any || test(reading); });
  return any;
}

}  // namespace

// ---- Input ----------------------------------------------------------------------------------------------

bool Input::GetKey(KeyCode key) { return ButtonOf(key).held; }
bool Input::GetKeyDown(KeyCode key) { return ButtonOf(key).down; }
bool Input::GetKeyUp(KeyCode key) { return ButtonOf(key).up; }
bool Input::GetKey(std::string_view name) { return GetKey(KeyNamed(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(KeyNamed(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(KeyNamed(name)); }

bool Input::GetMouseButton(int button) { return MouseButtonOf(button).held; }
bool Input::GetMouseButtonDown(int button) { return MouseButtonOf(button).down; }
bool Input::GetMouseButtonUp(int button) { return MouseButtonOf(button).up; }
Vector3 Input::mousePosition() { return Vector3(state().mouse.x, state().mouse.y, 0); }
Vector2 Input::mouseScrollDelta() { return state().scroll; }

int Input::touchCount() { return int(state().touches.size()); }

Touch Input::GetTouch(int index) {
  const std::vector<Touch>& touches = state().touches;
  // The index is a place in this frame's list, ordered by landing, and not a finger id; it can
  // shift when an earlier touch leaves.
  if (index < 0 || std::size_t(index) >= touches.size()) {
    throw ArgumentException("Input.GetTouch(" + std::to_string(index) + "): there are " +
                            std::to_string(touches.size()) + " touches this frame.");
  }
  return touches[std::size_t(index)];
}

List<Touch> Input::touches() { return List<Touch>(state().touches); }

float Input::GetAxis(std::string_view axisName) { return ReadAxis(axisName, &AxisReading::value); }
float Input::GetAxisRaw(std::string_view axisName) { return ReadAxis(axisName, &AxisReading::raw); }

bool Input::GetButton(std::string_view buttonName) {
  return ReadButton(buttonName, [](const AxisReading& axis) { return axis.held; });
}
bool Input::GetButtonDown(std::string_view buttonName) {
  // Compares this frame's flag with the last one's, so it is true for one frame however long the
  // key is held.
  return ReadButton(buttonName, [](const AxisReading& axis) { return axis.held && !axis.wasHeld; });
}
bool Input::GetButtonUp(std::string_view buttonName) {
  return ReadButton(buttonName, [](const AxisReading& axis) { return !axis.held && axis.wasHeld; });
}

bool Input::anyKey() { return state().anyHeld; }
bool Input::anyKeyDown() { return state().anyDown; }
const std::string& Input::inputString() { return state().text; }

bool Input::multiTouchEnabled() { return state().multiTouch; }
// Fingers already down stay down when this is turned off; only later landings are refused.
void Input::SetMultiTouchEnabled(bool enabled) { state().multiTouch = enabled; }

// ---- InputAxes ------------------------------------------------------------------------------------------

void InputAxes::Set(std::vector<InputAxis> axes) {
  State& s = state();
  s.axes = std::move(axes);
  // Readings start from zero, so a key held across the change counts as a new button press in the
  // next frame.
  s.readings.assign(s.axes.size(), AxisReading{});
}

const std::vector<InputAxis>& InputAxes::Current() { return state().axes; }

// ---- InputFeed ------------------------------------------------------------------------------------------

void InputFeed::KeyDown(KeyCode key) {
  // The left button must go through finger 0, since LatchPointer overwrites its state each frame.
  if (key == KeyCode::Mouse0) return MouseButton(0, true);
  // Returning on a repeat also means that a held Backspace or Return adds its character to the
  // text once per press.
  if (!ValidKey(key) || !state().keys[int(key)].Feed(true)) return;
  if (key == KeyCode::Backspace) state().textFed += '\b';
  if (key == KeyCode::Return || key == KeyCode::KeypadEnter) state().textFed += '\n';
}

void InputFeed::KeyUp(KeyCode key) {
  if (key == KeyCode::Mouse0) return MouseButton(0, false);
  if (ValidKey(key)) state().keys[int(key)].Feed(false);
}

void InputFeed::MouseMove(float x, float y) {
  if (!Finite(x, y)) return;
  // `hover` follows the mouse whether or not a button is down; the finger takes the move only
  // while it is fed down.
  state().hover = Vector2(x, y);
  FeedFingerMove(0, state().hover);
}

void InputFeed::MouseButton(int button, bool down) {
  if (button == 0) {
    // The press lands at the last fed position, so a move must be fed before the click that
    // depends on it.
    down ? FeedFingerDown(0, state().hover, TouchType::Mouse) : FeedFingerUp(0, state().hover);
  } else if (button > 0 && button < kMouseButtonCount) {
    state().keys[kMouse0 + button].Feed(down);
  }
}

void InputFeed::Scroll(float x, float y) {
  if (Finite(x, y)) state().scrollFed += Vector2(x, y);
}

void InputFeed::TouchDown(int finger, float x, float y) {
  // `hover` changes only when the landing was accepted, so a refused touch does not move the
  // mouse.
  if (Finite(x, y) && FeedFingerDown(finger, Vector2(x, y)) && finger == 0) state().hover = Vector2(x, y);
}

void InputFeed::TouchMove(int finger, float x, float y) {
  if (Finite(x, y) && FeedFingerMove(finger, Vector2(x, y)) && finger == 0) state().hover = Vector2(x, y);
}

void InputFeed::TouchUp(int finger, float x, float y) {
  if (Finite(x, y) && FeedFingerUp(finger, Vector2(x, y)) && finger == 0) state().hover = Vector2(x, y);
}

void InputFeed::Text(std::string_view utf8) { state().textFed += utf8; }

void InputFeed::JoystickAxis(int axis, float value) {
  if (axis < 0 || axis >= kJoystickAxisCount) return;
  // A stick is a level and not a queue: the last value fed before the frame counts, and it stays
  // until another is fed. NaN reads as centred, and infinities clamp to full deflection.
  state().joystick[axis] = std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f);
}

void InputFeed::JoystickButton(int button, bool down) {
  if (button < 0 || button >= kJoystickButtonCount) return;
  KeyCode key = KeyCode(int(KeyCode::JoystickButton0) + button);
  down ? KeyDown(key) : KeyUp(key);
}

void InputFeed::BeginFrame(float unscaledDeltaTime) {
  State& s = state();
  // A negative, NaN or infinite frame time counts as 0, so the clock cannot run backwards or
  // become unusable for timing taps.
  const float deltaTime = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;
  s.clock += deltaTime;
  // The order matters: the clock comes first because taps are timed by it, the pointer before the
  // keys because anyKey includes the left button, and the axes last because they read keys, mouse
  // movement and scroll of this frame.
  LatchPointer(deltaTime);
  LatchKeys();
  // Taking the fed amount also empties it, so each scroll step and typed character is seen in
  // exactly one frame.
  s.scroll = std::exchange(s.scrollFed, Vector2());
  s.text = std::exchange(s.textFed, std::string());
  MoveAxes(deltaTime);
}

void InputFeed::Reset() {
  State& s = state();
  // The configured axes outlive the reset. Everything else starts afresh, including queued events,
  // tap history, the clock and the multi-touch setting, which is on again.
  std::vector<InputAxis> axes = std::move(s.axes);
  s = State{};
  InputAxes::Set(std::move(axes));
}

}  // namespace engine

ENUM(engine::TouchPhase, Began, Moved, Stationary, Ended, Canceled);
