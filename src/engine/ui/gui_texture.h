#pragma once
// GUITexture: a picture laid over the screen. It is placed in viewport units by its transform (x and y of
// the position for the corner, of the scale for the size) plus its pixel inset, so an object at the origin
// with no scale is placed by its inset alone, in pixels from the bottom left. Textures are drawn over the
// scene in the order of their transforms' z. HitTest needs no drawing.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Texture;

class GUIElement : public Behaviour {
 public:
  /// Pixels from the bottom left of the screen.
  Rect GetScreenRect() const;
  /// True when `screenPosition` (pixels from the bottom left) lies on the element.
  bool HitTest(Vector3 screenPosition) const;
  bool HitTest(Vector2 screenPosition) const {
    return HitTest(Vector3(screenPosition.x, screenPosition.y, 0));
  }

 protected:
  virtual Rect pixelRect() const { return {}; }
};

class GUITexture : public GUIElement {
 public:
  Ref<Texture> texture;
  /// Multiplies the texture; alpha included, and not clamped.
  Color color = Color::white;
  /// Added to the viewport placement, in pixels.
  Rect pixelInset;

  void OnEnable();
  void OnDisable();

 protected:
  Rect pixelRect() const override { return pixelInset; }
};

}  // namespace engine
