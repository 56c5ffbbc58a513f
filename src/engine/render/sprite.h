#pragma once
// Sprite: a rectangle of a texture with a pivot and a scale, as sprite renderers draw it.

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite : public Object {
 public:
  /// `rect` in texture pixels from the bottom left; `pivot` normalised within it ((0.5, 0.5) is the centre);
  /// `pixelsPerUnit` texture pixels make one world unit. The sprite belongs to the world.
  static Ref<Sprite> Create(const Ref<Texture2D>& texture, Rect rect, Vector2 pivot,
                            float pixelsPerUnit = 100);

  Ref<Texture2D> texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  /// In pixels from the rectangle's bottom left.
  Vector2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// In the sprite's own space, in world units.
  Bounds bounds() const;

  /// The whole of a texture, pivot in the middle, 100 pixels a unit: what a picture file makes.
  static std::unique_ptr<Sprite> Whole(const Ref<Texture2D>& texture);

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
};

}  // namespace engine
