/*
 * Places elements on the screen by combining fractions of its size, taken from the transform, with
 * an inset in pixels, and lists enabled textures with the UiSystem.
 */
#include "engine/ui/gui_texture.h"

#include "engine/core/application.h"
#include "engine/core/binding.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "engine/ui/detail/ui_system.h"

namespace engine {

Rect GUIElement::GetScreenRect() const {
  const Vector3 position = transform()->position();
  const Vector3 scale = transform()->localScale();
  const float width = float(Screen::width()), height = float(Screen::height());
  const Rect inset = pixelRect();
  // On a screen 800 wide, position 0.5 and scale 0 with an inset of x -32 and width 64 give x 368
  // and width 64: centred, at a fixed size.
  return Rect(position.x * width + inset.x, position.y * height + inset.y, scale.x * width + inset.width,
              scale.y * height + inset.height);
}

bool GUIElement::HitTest(Vector3 screenPosition) const {
  Rect rect = GetScreenRect();
  // A negative size mirrors the picture; the area it covers is the same.
  if (rect.width < 0) rect = Rect(rect.x + rect.width, rect.y, -rect.width, rect.height);
  // For example, y 100 with height -40 becomes y 60 with height 40.
  if (rect.height < 0) rect = Rect(rect.x, rect.y + rect.height, rect.width, -rect.height);
  return rect.Contains(Vector2(screenPosition.x, screenPosition.y));
}

void GUITexture::OnEnable() { detail::UiSystem::Current().Add(this); }
void GUITexture::OnDisable() { detail::UiSystem::Current().Remove(this); }

}  // namespace engine

COMPONENT(engine::GUIElement, OPERATIONS(GetScreenRect));
COMPONENT(engine::GUITexture, BASE(engine::GUIElement), FIELDS(texture, color, pixelInset));
