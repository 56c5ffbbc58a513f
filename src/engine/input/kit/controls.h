#pragma once
// The input kit's own numbers for what a player presses: controller controls, keyboard keys and mouse
// buttons. Action sets bind to these; the numbers are the kit's, not the engine's key codes.

#include <optional>
#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

/// A control of a controller. 1 to 4 and 6 to 9 are stick directions (each 0..1), 11 to 14 the d-pad,
/// 15 to 22 triggers, bumpers and face buttons, 100 to 110 the command buttons, and 300 is pressed while
/// any command button is.
enum class InputControlType {
  None = 0,
  LeftStickUp = 1,
  LeftStickDown = 2,
  LeftStickLeft = 3,
  LeftStickRight = 4,
  LeftStickButton = 5,
  RightStickUp = 6,
  RightStickDown = 7,
  RightStickLeft = 8,
  RightStickRight = 9,
  RightStickButton = 10,
  DPadUp = 11,
  DPadDown = 12,
  DPadLeft = 13,
  DPadRight = 14,
  LeftTrigger = 15,
  RightTrigger = 16,
  LeftBumper = 17,
  RightBumper = 18,
  Action1 = 19,  ///< the bottom face button, labelled "A"
  Action2 = 20,  ///< the right one, "B"
  Action3 = 21,  ///< the left one, "X"
  Action4 = 22,  ///< the top one, "Y"
  Back = 100,
  Start = 101,
  System = 103,
  Pause = 105,  ///< no controller here has it; its name is the one some profiles give their pause button
  Share = 107,
  Command = 300,
};

/// True for the command buttons, whose presses also press Command.
constexpr bool IsCommandButton(InputControlType control) {
  return int(control) >= 100 && int(control) <= 110;
}

/// The control's enumerator name ("Action1", "DPadUp"); empty for a number outside the enumeration.
std::string_view InputControlTypeName(InputControlType control);
/// The control of an enumerator name, matched without regard to case.
std::optional<InputControlType> InputControlTypeFromName(std::string_view name);

/// Keyboard keys by the kit's numbers. Shift, Alt and Control are either side's key.
enum class Key {
  None = 0,
  Shift = 1,
  Alt = 2,
  Control = 3,
  LeftShift = 5,
  LeftAlt = 6,
  LeftControl = 8,
  RightShift = 9,
  RightAlt = 10,
  RightControl = 12,
  Escape = 13,
  F1 = 14,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Key0 = 26,
  Key1,
  Key2,
  Key3,
  Key4,
  Key5,
  Key6,
  Key7,
  Key8,
  Key9,
  A = 36,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Return = 72,
  Tab = 73,
  Backspace = 74,
  Space = 76,
  LeftArrow = 83,
  RightArrow = 84,
  UpArrow = 85,
  DownArrow = 86,
  PadEnter = 102,
};

/// The engine key a kit key stands for; None for the either-side modifiers and unknown numbers.
KeyCode KeyCodeOf(Key key);
/// The text a prompt shows for the key: "A", "Space", "Left Arrow".
std::string_view KeyDisplayName(Key key);

/// Mouse buttons by the kit's numbers; LeftButton is also finger 0.
enum class Mouse {
  None = 0,
  LeftButton = 1,
  RightButton = 2,
  MiddleButton = 3,
};

}  // namespace engine
