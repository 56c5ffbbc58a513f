/*
 * Places anchored rectangles and works out the scale of their canvas. RectTransform asks
 * PlaceOnCanvas for a rectangle in canvas units and a scale, and multiplies the two for pixels.
 * CanvasScaler computes a raw scale from the screen size, and Canvas replaces an unusable one with
 * 1. Canvases are registered with the UiSystem between OnEnable and OnDisable.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/binding.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/detail/ui_system.h"

namespace engine {

Rect RectTransform::rect() const {
  Rect placed;
  float scale = 1;
  if (!detail::PlaceOnCanvas(*gameObject(), &placed, &scale)) {
    // Outside a canvas the anchors have nothing to span: the size is sizeDelta alone.
    placed = Rect(Vector2::zero, sizeDelta);
  }
  // A width of 100 with a pivot of 0.5 runs from -50 to 50.
  return Rect(-placed.width * pivot.x, -placed.height * pivot.y, placed.width, placed.height);
}

Rect RectTransform::ScreenRect() const {
  Rect placed;
  float scale = 1;
  if (!detail::PlaceOnCanvas(*gameObject(), &placed, &scale)) return {};
  return Rect(placed.x * scale, placed.y * scale, placed.width * scale, placed.height * scale);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // The span of the anchors stays; sizeDelta makes up the rest.
  const Rect now = rect();
  // With an anchor span of 200 and a sizeDelta of 100 the width is 300; asking for 250 adds -50
  // and leaves 50.
  if (axis == 0)
    sizeDelta.x += size - now.width;
  else
    sizeDelta.y += size - now.height;
}

float Canvas::scaleFactor() const {
  Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  const float scale = scaler->ScaleFor(float(Screen::width()), float(Screen::height()));
  // A zero screen side or reference side can give zero, infinity or NaN, none of which can scale a
  // layout.
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}

bool Canvas::isRootCanvas() const {
  // The walk starts at the parent and passes over disabled canvases, so a canvas under a disabled
  // one can count as root.
  for (const GameObject* at = gameObject()->ParentObject(); at; at = at->ParentObject())
    if (Ref<Canvas> canvas = at->GetComponent<Canvas>(); canvas && canvas->enabled()) return false;
  return true;
}

void Canvas::OnEnable() { detail::UiSystem::Current().Add(this); }
void Canvas::OnDisable() { detail::UiSystem::Current().Remove(this); }

float CanvasScaler::ScaleFor(float width, float height) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  const float wide = width / referenceResolution.x, high = height / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      // For 1600x600 against 800x600 the ratios are 2 and 1: Expand takes 1, Shrink takes 2.
      return std::min(wide, high);
    case ScreenMatchMode::Shrink:
      return std::max(wide, high);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // A blend in log space, so that a screen twice as wide and half as high stays at 1 when matching both.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Ratios of 4 and 1 matched at 0.5 give 2, where a plain average would give 2.5.
  return std::exp2(std::log2(wide) * (1 - match) + std::log2(high) * match);
}

}  // namespace engine

COMPONENT(engine::RectTransform, FIELDS(anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot),
          PROPERTIES((rect, rect)));
ENUM(engine::RenderMode, ScreenSpaceOverlay);
COMPONENT(engine::Canvas, FIELDS(renderMode, sortingOrder), PROPERTIES((scaleFactor, scaleFactor)));
ENUM(engine::CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
ENUM(engine::CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
COMPONENT(engine::CanvasScaler,
          FIELDS(uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight));
COMPONENT(engine::CanvasGroup, FIELDS(alpha, interactable, blocksRaycasts, ignoreParentGroups));
