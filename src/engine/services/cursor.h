#pragma once
// Cursor: whether the pointer is locked to the window and shown. A locked cursor stands still and hides,
// while the mouse-movement axes ("Mouse X", "Mouse Y") go on reading the mouse's motion.

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
 public:
  /// None in a fresh world.
  static CursorLockMode lockState();
  static void SetLockState(CursorLockMode mode);
  /// The same setting as Screen::showCursor.
  static bool visible();
  static void SetVisible(bool visible);
};

}  // namespace engine
