/*
 * Keeps the state of an interactive element, finds its neighbours for navigation and tints its
 * graphic. Pointer handlers only set flags; UpdateTint later turns the flags, the selection and
 * the interactable state into one colour and starts a fade when that colour changes. Navigation
 * either follows explicit links or searches the selectables registered with the UiSystem, which
 * OnEnable joins and OnDisable leaves. Button sends both clicks and submits through Press, which
 * decides whether onClick fires.
 */
#include "engine/ui/selectable.h"

#include <limits>

#include "engine/core/binding.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Walks from the object itself up to the root, and the first enabled group that is not
// interactable settles it. A group with ignoreParentGroups is still tested before it ends the
// walk, while a disabled group neither blocks nor ends it.
bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const GameObject* at = gameObject().Get(); at; at = at->ParentObject()) {
    Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

void Selectable::Select() {
  // A request made while the event system reports a selection under way is dropped, not queued.
  if (Ref<EventSystem> system = EventSystem::current(); system && !system->alreadySelecting())
    system->SetSelectedGameObject(gameObject());
}

bool Selectable::IsSelected() const {
  Ref<EventSystem> system = EventSystem::current();
  return system && system->currentSelectedGameObject() == gameObject();
}

Ref<Selectable> Selectable::FindSelectable(Vector2 direction) const {
  direction = direction.normalized();
  Ref<RectTransform> mine = GetComponent<RectTransform>();
  const Vector2 here = mine ? mine->ScreenRect().center() : Vector2::zero;
  Ref<Selectable> best;
  float bestScore = -std::numeric_limits<float>::infinity();
  for (Selectable* other : detail::UiSystem::Current().selectables()) {
    if (other == this || !other->isActiveAndEnabled() || !other->IsInteractable() || !other->navigable())
      continue;
    Ref<RectTransform> rect = other->GetComponent<RectTransform>();
    if (!rect) continue;
    const Vector2 toward = rect->ScreenRect().center() - here;
    const float along = Vector2::Dot(direction, toward);
    // Drops what lies behind or exactly sideways. It also drops an element with the same centre,
    // whose squared distance of zero would otherwise be the divisor below.
    if (along <= 0) continue;
    // Near and straight ahead beats far or off to the side.
    const float score = along / toward.sqrMagnitude();
    // The comparison is strict, so on a tie the element earlier in the list stays.
    if (score > bestScore) bestScore = score, best = Ref<Selectable>(other);
  }
  return best;
}

namespace {
bool Horizontal(Navigation::Mode mode) {
  return mode == Navigation::Mode::Horizontal || mode == Navigation::Mode::Automatic;
}
bool Vertical(Navigation::Mode mode) {
  return mode == Navigation::Mode::Vertical || mode == Navigation::Mode::Automatic;
}
}  // namespace

// An explicit link is returned as it is set, even when empty or not interactable, with no fallback
// to the search. In the other modes an axis that the mode leaves out gives an empty reference.
Ref<Selectable> Selectable::FindSelectableOnLeft() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft;
  return Horizontal(navigation.mode) ? FindSelectable(Vector2::left) : Ref<Selectable>();
}
Ref<Selectable> Selectable::FindSelectableOnRight() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight;
  return Horizontal(navigation.mode) ? FindSelectable(Vector2::right) : Ref<Selectable>();
}
Ref<Selectable> Selectable::FindSelectableOnUp() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp;
  return Vertical(navigation.mode) ? FindSelectable(Vector2::up) : Ref<Selectable>();
}
Ref<Selectable> Selectable::FindSelectableOnDown() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown;
  return Vertical(navigation.mode) ? FindSelectable(Vector2::down) : Ref<Selectable>();
}

Ref<Selectable> Selectable::FindSelectableOn(MoveDirection direction) const {
  switch (direction) {
    case MoveDirection::Left:
      return FindSelectableOnLeft();
    case MoveDirection::Right:
      return FindSelectableOnRight();
    case MoveDirection::Up:
      return FindSelectableOnUp();
    case MoveDirection::Down:
      return FindSelectableOnDown();
  }
  return {};
}

void Selectable::OnEnable() {
  detail::UiSystem::Current().Add(this);
  UpdateTint(true);
}

void Selectable::OnDisable() {
  detail::UiSystem::Current().Remove(this);
  // An element disabled under a held pointer would otherwise still count as pressed when enabled
  // again, unless an exit or release had reached it meanwhile.
  pointerInside_ = pointerDown_ = false;
  // The graphic goes back to white here, so shownTint_ no longer describes it. Clearing tinted_
  // makes the next UpdateTint apply its colour even if it equals the old one.
  tinted_ = false;
  if (Ref<Graphic> target = Target()) target->CrossFadeColor(Color::white, 0, true, true);
}

// Leaving does not clear pointerDown_: dragging out ends the pressed look, and dragging back in
// with the button held restores it.
void Selectable::OnPointerEnter(const PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { pointerInside_ = false; }
void Selectable::OnPointerDown(const PointerEventData& data) {
  if (data.button == PointerEventData::InputButton::Left) pointerDown_ = true;
}
void Selectable::OnPointerUp(const PointerEventData& data) {
  if (data.button == PointerEventData::InputButton::Left) pointerDown_ = false;
}
void Selectable::OnSelect(const BaseEventData&) {}
void Selectable::OnDeselect(const BaseEventData&) {}

Ref<Graphic> Selectable::Target() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

Color Selectable::StateColor() const {
  if (!IsInteractable()) return colors.disabledColor;
  // Disabled outranks pressed, and pressed outranks highlighted. The flash runs on unscaled time,
  // so it also ends while game time is stopped.
  if (IsPressed() || Time::unscaledTimeAsDouble() < flashUntil_) return colors.pressedColor;
  if (IsHighlighted()) return colors.highlightedColor;
  return colors.normalColor;
}

void Selectable::UpdateTint(bool instant) {
  Ref<Graphic> target = Target();
  if (!target || transition != Transition::ColorTint) return;
  const Color wanted = StateColor() * colors.colorMultiplier;
  // This runs every frame; without the check each call would start a new fade towards the same
  // colour.
  if (tinted_ && wanted == shownTint_) return;
  target->CrossFadeColor(wanted, instant || !tinted_ ? 0 : colors.fadeDuration, true, true);
  shownTint_ = wanted;
  tinted_ = true;
}

void Selectable::FlashPressed() { flashUntil_ = Time::unscaledTimeAsDouble() + colors.fadeDuration; }

void Button::OnPointerClick(const PointerEventData& data) {
  if (data.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(const BaseEventData&) {
  if (!navigable()) return;
  Press();
  // Checked after Press because a listener may have disabled the button, which should then not
  // flash.
  if (isActiveAndEnabled() && IsInteractable()) FlashPressed();
}

void Button::Press() {
  // OnPointerClick tests only the mouse button, so this is where a hidden or disabled button stops
  // a click.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine

RECORD(engine::ColorBlock,
       FIELDS(normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier, fadeDuration));
ENUM(engine::Navigation::Mode, None, Horizontal, Vertical, Automatic, Explicit);
RECORD(engine::Navigation, FIELDS(mode, selectOnUp, selectOnDown, selectOnLeft, selectOnRight));
ENUM(engine::Selectable::Transition, None, ColorTint);
COMPONENT(engine::Selectable, FIELDS(colors, navigation, transition, targetGraphic),
          PROPERTIES((interactable, interactable, SetInteractable)), OPERATIONS(Select));
COMPONENT(engine::Button, BASE(engine::Selectable), FIELDS(onClick), OPERATIONS(Press));
