/*
 * Gives text meshes their default material and their world box, which is measured from the
 * rasterised picture and not from the text itself.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/binding.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/detail/render_system.h"

namespace engine {

Ref<Material> TextMesh::DefaultMaterial() const {
  return RenderSystem::Of(World::current()).defaultMaterial("Sprites/Default");
}

Bounds TextMesh::bounds() const {
  // Until the text has been rasterised there is no picture to measure, so the box is a point at
  // the object.
  if (!picture) return Renderer::bounds();
  const float w = float(picture->width()) * unitsPerPixel(), h = float(picture->height()) * unitsPerPixel();
  // The left edge relative to the object: a picture 200 pixels wide at 0.1 units a pixel has w =
  // 20, so Right gives left = -20 and a centre at x = -10.
  const float left = alignment_ == TextAlignment::Left     ? 0
                     : alignment_ == TextAlignment::Center ? -w / 2
                                                           : -w;
  const Vector3 centre = transform()->TransformPoint(Vector3(left + w / 2, 0, 0));
  const Vector3 scale = transform()->lossyScale();
  // Abs keeps the size positive when a negative scale mirrors the object.
  return Bounds(centre, Vector3(w * Mathf::Abs(scale.x), h * Mathf::Abs(scale.y), 0));
}

}  // namespace engine

ENUM(engine::TextAlignment, Left, Center, Right);
COMPONENT(engine::TextMesh, BASE(engine::Renderer),
          PROPERTIES((text, text, SetText), (fontSize, fontSize, SetFontSize),
                     (characterSize, characterSize, SetCharacterSize),
                     (lineSpacing, lineSpacing, SetLineSpacing), (alignment, alignment, SetAlignment),
                     (color, color, SetColor)));
