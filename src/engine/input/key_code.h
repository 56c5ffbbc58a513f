#pragma once
// The keys, mouse buttons and controller buttons that scripts ask about, by the engine's numbers and names.

#include <optional>
#include <string_view>

namespace engine {

// KEY(Enumerator, number, name): the engine's key numbers, and the names scripts pass to Input::GetKey and
// settings give to axes. The input kit's key table and the scripts rely on the numbers (Space is 32).
// clang-format off
#define WINDLASS_KEY_CODES(KEY)                                                                              \
  KEY(Backspace, 8, "backspace") KEY(Tab, 9, "tab") KEY(Return, 13, "return") KEY(Escape, 27, "escape")      \
  KEY(Space, 32, "space")                                                                                    \
  KEY(Alpha0, 48, "0") KEY(Alpha1, 49, "1") KEY(Alpha2, 50, "2") KEY(Alpha3, 51, "3") KEY(Alpha4, 52, "4")   \
  KEY(Alpha5, 53, "5") KEY(Alpha6, 54, "6") KEY(Alpha7, 55, "7") KEY(Alpha8, 56, "8") KEY(Alpha9, 57, "9")   \
  KEY(A, 97, "a") KEY(B, 98, "b") KEY(C, 99, "c") KEY(D, 100, "d") KEY(E, 101, "e") KEY(F, 102, "f")         \
  KEY(G, 103, "g") KEY(H, 104, "h") KEY(I, 105, "i") KEY(J, 106, "j") KEY(K, 107, "k") KEY(L, 108, "l")      \
  KEY(M, 109, "m") KEY(N, 110, "n") KEY(O, 111, "o") KEY(P, 112, "p") KEY(Q, 113, "q") KEY(R, 114, "r")      \
  KEY(S, 115, "s") KEY(T, 116, "t") KEY(U, 117, "u") KEY(V, 118, "v") KEY(W, 119, "w") KEY(X, 120, "x")      \
  KEY(Y, 121, "y") KEY(Z, 122, "z")                                                                          \
  KEY(KeypadEnter, 271, "enter")                                                                             \
  KEY(UpArrow, 273, "up") KEY(DownArrow, 274, "down")                                                        \
  KEY(RightArrow, 275, "right") KEY(LeftArrow, 276, "left")                                                  \
  KEY(F1, 282, "f1") KEY(F2, 283, "f2") KEY(F3, 284, "f3") KEY(F4, 285, "f4") KEY(F5, 286, "f5")             \
  KEY(F6, 287, "f6") KEY(F7, 288, "f7") KEY(F8, 289, "f8") KEY(F9, 290, "f9") KEY(F10, 291, "f10")           \
  KEY(F11, 292, "f11") KEY(F12, 293, "f12")                                                                  \
  KEY(RightShift, 303, "right shift") KEY(LeftShift, 304, "left shift")                                      \
  KEY(RightControl, 305, "right ctrl") KEY(LeftControl, 306, "left ctrl")                                    \
  KEY(RightAlt, 307, "right alt") KEY(LeftAlt, 308, "left alt")                                              \
  KEY(Mouse0, 323, "mouse 0") KEY(Mouse1, 324, "mouse 1") KEY(Mouse2, 325, "mouse 2")                        \
  KEY(Mouse3, 326, "mouse 3") KEY(Mouse4, 327, "mouse 4") KEY(Mouse5, 328, "mouse 5")                        \
  KEY(Mouse6, 329, "mouse 6")                                                                                \
  KEY(JoystickButton0, 330, "joystick button 0") KEY(JoystickButton1, 331, "joystick button 1")              \
  KEY(JoystickButton2, 332, "joystick button 2") KEY(JoystickButton3, 333, "joystick button 3")              \
  KEY(JoystickButton4, 334, "joystick button 4") KEY(JoystickButton5, 335, "joystick button 5")              \
  KEY(JoystickButton6, 336, "joystick button 6") KEY(JoystickButton7, 337, "joystick button 7")              \
  KEY(JoystickButton8, 338, "joystick button 8") KEY(JoystickButton9, 339, "joystick button 9")              \
  KEY(JoystickButton10, 340, "joystick button 10") KEY(JoystickButton11, 341, "joystick button 11")          \
  KEY(JoystickButton12, 342, "joystick button 12") KEY(JoystickButton13, 343, "joystick button 13")          \
  KEY(JoystickButton14, 344, "joystick button 14") KEY(JoystickButton15, 345, "joystick button 15")          \
  KEY(JoystickButton16, 346, "joystick button 16") KEY(JoystickButton17, 347, "joystick button 17")          \
  KEY(JoystickButton18, 348, "joystick button 18") KEY(JoystickButton19, 349, "joystick button 19")
// clang-format on

#define WINDLASS_KEY_ENUMERATOR(name, number, text) name = number,
enum class KeyCode : int { None = 0, WINDLASS_KEY_CODES(WINDLASS_KEY_ENUMERATOR) };
#undef WINDLASS_KEY_ENUMERATOR

/// One past the highest key number: the size of a table indexed by key.
inline constexpr int kKeyCodeEnd = int(KeyCode::JoystickButton19) + 1;
inline constexpr int kMouseButtonCount = 7;
inline constexpr int kJoystickButtonCount = 20;

/// The key of a name ("left", "left shift", "a", "mouse 0"); nothing for a name the engine does not know.
/// Names are matched exactly, in lower case.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// The name of a key; empty for KeyCode::None and for numbers outside the table.
std::string_view KeyName(KeyCode key);

}  // namespace engine
