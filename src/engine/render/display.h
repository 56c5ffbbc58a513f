#pragma once
// Display: how the screen that frames are drawn at sits in the window that shows it.

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Display {
 public:
  /// Where the screen (Screen.width × Screen.height) is shown in a window of this drawable size, in the
  /// window's pixels from the bottom left: as large as fits, centred, its shape kept. The screen takes
  /// the window's size, so this is the whole window but in the frame drawn before the screen follows a
  /// change of the window.
  static Rect Placement(int windowWidth, int windowHeight);
  /// A point of the window (pixels from the bottom left) as a point of the screen.
  static Vector2 WindowToScreen(Vector2 point, int windowWidth, int windowHeight);
  /// The window reports its drawable size: the screen takes it.
  static void WindowResized(int windowWidth, int windowHeight);
};

}  // namespace engine
