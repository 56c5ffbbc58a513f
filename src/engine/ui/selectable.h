#pragma once
// Selectable: a canvas element the player can point at, press, select and reach by keys or a controller;
// Button adds a click event wired in scene data.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "engine/ui/event_system.h"

namespace engine {

class Graphic;
class Selectable;

/// The tints of a Selectable's target graphic for each of its states.
struct ColorBlock {
  Color normalColor = Color::white;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  ///< real seconds
  bool operator==(const ColorBlock&) const = default;
};

/// How keys and a controller reach a Selectable. `None` opts out of navigation and of submit.
struct Navigation {
  enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
  Mode mode = Mode::Automatic;
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;  ///< Explicit mode
  bool operator==(const Navigation&) const = default;
};

class Selectable : public Behaviour {
 public:
  enum class Transition { None, ColorTint };

  ColorBlock colors;
  Navigation navigation;
  Transition transition = Transition::ColorTint;
  /// What the tints colour; the object's own Graphic when unset.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// Interactable, and no CanvasGroup above it says otherwise.
  bool IsInteractable() const;
  /// Makes it the event system's selected object.
  void Select();
  bool IsSelected() const;
  bool IsPressed() const { return pointerDown_ && pointerInside_; }
  bool IsHighlighted() const { return pointerInside_ || IsSelected(); }

  Ref<Selectable> FindSelectable(Vector2 direction) const;
  Ref<Selectable> FindSelectableOnLeft() const;
  Ref<Selectable> FindSelectableOnRight() const;
  Ref<Selectable> FindSelectableOnUp() const;
  Ref<Selectable> FindSelectableOnDown() const;
  Ref<Selectable> FindSelectableOn(MoveDirection direction) const;
  /// Takes part in key and controller navigation and submit.
  bool navigable() const { return navigation.mode != Navigation::Mode::None; }

  void OnEnable();
  void OnDisable();
  void OnPointerEnter(const PointerEventData& data);
  void OnPointerExit(const PointerEventData& data);
  void OnPointerDown(const PointerEventData& data);
  void OnPointerUp(const PointerEventData& data);
  void OnSelect(const BaseEventData& data);
  void OnDeselect(const BaseEventData& data);

  /// Fades the target graphic towards the tint of the current state; the UI calls it every frame.
  void UpdateTint(bool instant);

 protected:
  /// Shows the pressed tint for one fade after a submit, as a press would.
  void FlashPressed();

 private:
  Ref<Graphic> Target() const;
  Color StateColor() const;
  bool interactable_ = true;
  bool pointerInside_ = false, pointerDown_ = false;
  double flashUntil_ = -1;
  Color shownTint_ = Color::white;
  bool tinted_ = false;
};

class Button : public Selectable {
 public:
  Event onClick;

  /// A hidden or non-interactable button ignores the click, a simulated one too.
  void OnPointerClick(const PointerEventData& data);
  void OnSubmit(const BaseEventData& data);
  /// Clicks it as a pointer would, if it may be clicked.
  void Press();
};

}  // namespace engine
