#pragma once
// InputFeed: how the window and the replay tool hand input to the engine. Coordinates are pixels from the
// bottom left. Events may come at any time; BeginFrame turns those fed since the last frame into the
// frame's state that Input reports.
//
// Each real event counts once. A key, button or finger that goes down and up between two frames is down in
// the first frame and up in the next; further presses queued behind it follow one frame each. Finger 0 and
// the left mouse button are one pointer: feeding both for the same press lists one touch.

#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

class InputFeed {
 public:
  /// A key, or a mouse or controller button by its key code. A repeat of the state it is in is ignored.
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);

  static void MouseMove(float x, float y);
  /// Button 0 is the left one, which is finger 0; buttons outside 0..6 are ignored.
  static void MouseButton(int button, bool down);
  /// Wheel steps; y is positive away from the player.
  static void Scroll(float x, float y);

  /// Fingers are small numbers; the window gives each new finger the lowest one not down, so the first
  /// finger is 0 and doubles as the left mouse button.
  static void TouchDown(int finger, float x, float y);
  static void TouchMove(int finger, float x, float y);
  static void TouchUp(int finger, float x, float y);

  /// Typed text, UTF-8.
  static void Text(std::string_view utf8);

  /// A controller stick or trigger, -1..1, read by axes of type joystick; it holds until fed again.
  static void JoystickAxis(int axis, float value);
  /// A controller button 0..19, which is also KeyCode::JoystickButton0 + button.
  static void JoystickButton(int button, bool down);

  /// Called once at the start of every frame: latches what was fed since the last one, and moves the axes
  /// by their sensitivity and gravity over `unscaledDeltaTime` seconds.
  static void BeginFrame(float unscaledDeltaTime);
  /// A fresh world: nothing held, nothing queued, axes at rest, flags at their defaults. The axis settings
  /// stay.
  static void Reset();
};

}  // namespace engine
