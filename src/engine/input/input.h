#pragma once
// Input: what the player is pressing and touching, as scripts read it during a frame.
//
// Everything here is latched once a frame (InputFeed::BeginFrame), so every script of a frame sees the same
// state. Positions are pixels from the bottom left of the screen. The left mouse button and finger 0 are
// one pointer seen two ways: a click lists touch 0, and a touch on finger 0 moves the mouse and holds
// button 0, each real event counted once.

#include <string>
#include <string_view>

#include "engine/core/list.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase {
  Began,       ///< the finger landed this frame
  Moved,       ///< it moved since the last frame
  Stationary,  ///< it is down and did not move
  Ended,       ///< it was lifted; the touch is still listed in this frame, and gone in the next
  Canceled,    ///< the system took it away
};

/// What made a touch: a finger on the screen, or the left mouse button listed as finger 0.
enum class TouchType { Direct, Mouse };

/// One finger on the screen, as it stands this frame.
struct Touch {
  int fingerId = 0;
  Vector2 position;       ///< pixels from the bottom left
  Vector2 deltaPosition;  ///< moved since the last frame; zero when it began
  Vector2 rawPosition;    ///< where the finger first landed
  float deltaTime = 0;    ///< unscaled seconds since the touch last began or moved
  int tapCount = 1;       ///< 2 for the second of two quick taps at one place, and so on
  TouchPhase phase = TouchPhase::Began;
  TouchType type = TouchType::Direct;  ///< for the few who tell a click from a tap
};

class Input {
 public:
  /// Held this frame.
  static bool GetKey(KeyCode key);
  /// Went down this frame.
  static bool GetKeyDown(KeyCode key);
  /// Went up this frame.
  static bool GetKeyUp(KeyCode key);
  /// The same by the key's name ("left", "space", "left shift"); an unknown name raises ArgumentException.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  /// Buttons 0 (left: also finger 0), 1 (right), 2 (middle), up to 6; others raise ArgumentException.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Pixels from the bottom left, z 0. While finger 0 is down, it is the finger's position.
  static Vector3 mousePosition();
  /// Wheel steps this frame; y is positive away from the player.
  static Vector2 mouseScrollDelta();

  static int touchCount();
  /// Touch `index` of this frame, in the order the fingers landed; outside 0..touchCount()-1 raises
  /// ArgumentException.
  static Touch GetTouch(int index);
  /// This frame's touches, a copy.
  static List<Touch> touches();

  /// A named axis of the settings, smoothed: -1..1 for keys, moved by its sensitivity and gravity. An unknown
  /// name raises ArgumentException. Of several axes with one name, the one farthest from 0 counts.
  static float GetAxis(std::string_view axisName);
  /// The same without smoothing: -1, 0 or 1 for keys.
  static float GetAxisRaw(std::string_view axisName);
  /// A named axis's positive buttons held, went down or went up this frame.
  static bool GetButton(std::string_view buttonName);
  static bool GetButtonDown(std::string_view buttonName);
  static bool GetButtonUp(std::string_view buttonName);

  /// A key, mouse button or controller button is held.
  static bool anyKey();
  /// One went down this frame.
  static bool anyKeyDown();
  /// The text typed this frame, UTF-8; a backspace adds '\b' and return adds '\n'.
  static const std::string& inputString();

  /// When false, a finger that lands while another is down is ignored. True at start.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
