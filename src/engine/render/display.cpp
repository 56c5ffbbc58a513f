/*
 * Fits the screen into a window and maps window points back through that same rectangle, so that
 * what is shown and what is pointed at agree.
 */
#include "engine/render/display.h"

#include <algorithm>

#include "engine/core/application.h"

namespace engine {

Rect Display::Placement(int windowWidth, int windowHeight) {
  const float sw = float(std::max(1, Screen::width())), sh = float(std::max(1, Screen::height()));
  const float ww = float(std::max(0, windowWidth)), wh = float(std::max(0, windowHeight));
  // The tighter axis sets the scale: a 1600×900 screen in a 1000×1000 window gets 0.625, giving
  // 1000×562.5 with 218.75 pixels left below and above.
  const float scale = std::min(ww / sw, wh / sh);
  const float w = sw * scale, h = sh * scale;
  return {(ww - w) / 2, (wh - h) / 2, w, h};
}

Vector2 Display::WindowToScreen(Vector2 point, int windowWidth, int windowHeight) {
  const Rect place = Placement(windowWidth, windowHeight);
  // An empty window gives an empty placement, which would divide by zero below.
  if (place.width <= 0 || place.height <= 0) return point;
  return {(point.x - place.x) * float(Screen::width()) / place.width,
          (point.y - place.y) * float(Screen::height()) / place.height};
}

void Display::WindowResized(int windowWidth, int windowHeight) {
  if (windowWidth > 0 && windowHeight > 0) Screen::SetSize(windowWidth, windowHeight);
}

}  // namespace engine
