#include "engine/render/sprite.h"

#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/world.h"

namespace engine {

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  auto sprite = std::make_unique<Sprite>();
  sprite->texture_ = texture;
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return Ref<Sprite>(static_cast<Sprite*>(World::current().Adopt(std::move(sprite))));
}

std::unique_ptr<Sprite> Sprite::Whole(const Ref<Texture2D>& texture) {
  auto sprite = std::make_unique<Sprite>();
  sprite->texture_ = texture;
  sprite->rect_ = Rect(0, 0, float(texture->width()), float(texture->height()));
  return sprite;
}

Bounds Sprite::bounds() const {
  const Vector2 size = rect_.size() / pixelsPerUnit_;
  const Vector2 centre = Vector2(size.x * (0.5f - pivot_.x), size.y * (0.5f - pivot_.y));
  return Bounds(Vector3(centre.x, centre.y, 0), Vector3(size.x, size.y, 0));
}

namespace {

/// A picture file read as a sprite shares its texture with the same file read as a texture. A sprite's
/// picture is clamped at its edges: repeated, the filtering of its top row would blend in its bottom
/// row and draw a seam along a silhouette's transparent edge.
const AssetLoaderRegistration spriteLoader(
    typeid(Sprite), {".png", ".svg"}, [](const std::filesystem::path&, std::string_view path) {
      std::string error;
      Object* texture = World::current().LoadAsset(path, typeid(Texture2D), &error);
      if (!texture) throw std::runtime_error(error);
      static_cast<Texture2D*>(texture)->SetWrapMode(TextureWrapMode::Clamp);
      std::unique_ptr<Object> sprite = Sprite::Whole(Ref<Texture2D>(static_cast<Texture2D*>(texture)));
      return sprite;
    });

}  // namespace

}  // namespace engine

COMPONENT(engine::Sprite, PROPERTIES((texture, texture), (rect, rect), (textureRect, textureRect),
                                     (pivot, pivot), (pixelsPerUnit, pixelsPerUnit)));
