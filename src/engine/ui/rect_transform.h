#pragma once
// The canvas: screen-space UI laid out by anchored rectangles.
//
// A `Canvas` on a root object covers the screen; a `CanvasScaler` beside it sets how canvas units map to
// pixels as the screen changes size. Below it each object's `RectTransform` places a rectangle inside its
// parent's: the anchors pick points of the parent's rectangle (0..1 on each axis), `sizeDelta` adds to the
// span between them, and `anchoredPosition` moves the pivot from the anchors' reference point. Sibling
// order is drawing order. An object without a RectTransform fills its parent's rectangle.

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  /// The rectangle in canvas units, around the pivot (which is at 0, 0).
  Rect rect() const;
  /// Where it lies on the screen, in pixels from the bottom left; empty outside a canvas.
  Rect ScreenRect() const;
  void SetSizeWithCurrentAnchors(int axis, float size);
};

enum class RenderMode { ScreenSpaceOverlay };

class Canvas final : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Canvases with a higher order are drawn later, on top, and take pointers first.
  int sortingOrder = 0;

  /// Pixels per canvas unit, as the canvas's CanvasScaler sets it (1 without one).
  float scaleFactor() const;
  /// True for a canvas that no other canvas holds.
  bool isRootCanvas() const;

  void OnEnable();
  void OnDisable();
};

class CanvasScaler final : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  /// ConstantPixelSize: pixels per canvas unit.
  float scaleFactor = 1;
  /// ScaleWithScreenSize: the screen the layout was made for.
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 follows the width, 1 the height, between them a geometric blend.
  float matchWidthOrHeight = 0;

  /// The scale for a screen of that many pixels.
  float ScaleFor(float screenWidth, float screenHeight) const;
};

/// Fades, blocks or disables a whole branch of the canvas.
class CanvasGroup final : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// The groups above this one stop counting.
  bool ignoreParentGroups = false;
};

}  // namespace engine
