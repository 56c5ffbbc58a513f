#pragma once
// ScreenDraw: pictures laid straight onto the screen, over what the cameras drew (the UI draws through it).

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

class Texture;

class ScreenDraw {
 public:
  /// Queues `texture` (white when unset) over `pixels`, a rectangle of screen pixels from the bottom left,
  /// showing the part `uv` of the texture (0..1, from its bottom left), tinted by `color`. Quads are drawn
  /// after every camera, lower layers first and in call order within a layer. What a frame queues is drawn
  /// by that frame's drawing, or by a screenshot taken after it; without either, nothing is drawn.
  static void Quad(const Ref<Texture>& texture, Rect pixels, Rect uv, Color color, int layer = 0);
};

}  // namespace engine
