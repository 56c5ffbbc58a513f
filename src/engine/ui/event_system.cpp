/*
 * Turns touches, the mouse position and the navigation axes into handler calls on components, each
 * time Process runs. A raycast over the drawn graphics finds the object under a pointer, and from
 * there a press, click or drag climbs the parents to the nearest object that takes it. Each finger
 * has a Pointer that remembers what it entered, pressed and drags for as long as the touch is
 * listed, while a separate one follows the mouse when finger 0 is up. Presses and navigation share
 * a single selected object, which also receives typed text and submit.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/binding.h"
#include "engine/core/errors.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_axes.h"
#include "engine/platform/debug.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// These handlers are given PointerEventData; one added to this list makes Execute refuse any other
// event data for it.
bool IsPointerHandler(Handler handler) {
  switch (handler) {
    case Handler::OnPointerDown:
    case Handler::OnPointerUp:
    case Handler::OnPointerClick:
    case Handler::OnPointerEnter:
    case Handler::OnPointerExit:
    case Handler::OnBeginDrag:
    case Handler::OnDrag:
    case Handler::OnEndDrag:
      return true;
    default:
      return false;
  }
}

bool IsUiHandler(Handler handler) {
  return IsPointerHandler(handler) || handler == Handler::OnSelect || handler == Handler::OnDeselect ||
         handler == Handler::OnSubmit;
}

/// The components of `object` that would take `handler` now.
std::vector<Component*> Receivers(const GameObject& object, Handler handler) {
  // A release reaches what was pressed whatever became of it since; every other event needs a live
  // receiver.
  const bool release = handler == Handler::OnPointerUp;
  std::vector<Component*> receivers;
  if (!release && !object.activeInHierarchy()) return receivers;
  for (Component* component : object.components()) {
    if (component->destroyed() || !component->type() || !component->type()->HasHandler(handler)) continue;
    // A component that is not a Behaviour has no enabled flag and always passes this test.
    if (auto* behaviour = dynamic_cast<Behaviour*>(component); !release && behaviour && !behaviour->enabled())
      continue;
    receivers.push_back(component);
  }
  return receivers;
}

// The object itself comes first and its root last. Null gives an empty chain, so callers can loop
// over a miss without testing for it.
std::vector<GameObject*> Lineage(GameObject* object) {
  std::vector<GameObject*> chain;
  for (GameObject* at = object; at; at = at->ParentObject()) chain.push_back(at);
  return chain;
}

/// The Selectable a press on `hit` reaches: the nearest enabled one on it or above it.
Ref<Selectable> SelectableAt(GameObject* hit) {
  // Whether it is interactable is not asked here: a greyed-out Selectable still ends the search,
  // so a press on it does not go through to one further up.
  for (GameObject* at = hit; at; at = at->ParentObject())
    for (Component* component : at->components())
      if (auto* selectable = dynamic_cast<Selectable*>(component); selectable && selectable->enabled())
        return Ref<Selectable>(selectable);
  return {};
}

constexpr double kDoubleClickSeconds = 0.3;
/// A stick or key must reach this far before it moves the selection.
constexpr float kMoveDeadZone = 0.6f;

}  // namespace

Ref<GameObject> BaseEventData::selectedObject() const {
  return eventSystem ? eventSystem->currentSelectedGameObject() : Ref<GameObject>();
}

// Tells whether anything received the event, which is what ExecuteHierarchy climbs by. An empty
// target returns false before the handler is checked; with a target, a handler that is no UI event
// throws.
bool ExecuteEvents::Execute(const Ref<GameObject>& target, const BaseEventData& data, Handler handler) {
  GameObject* object = target.Get();
  if (!object) return false;
  if (!IsUiHandler(handler))
    throw ArgumentException(std::string(HandlerName(handler)) + " is not a UI event");
  // The handler gets an untyped pointer, so for pointer events it has to be the address of the
  // PointerEventData and not merely of its base.
  const void* argument = &data;
  if (IsPointerHandler(handler)) {
    const auto* pointer = dynamic_cast<const PointerEventData*>(&data);
    if (!pointer) throw ArgumentException(std::string(HandlerName(handler)) + " needs PointerEventData");
    argument = pointer;
  }
  // The list is complete before the first call, so a handler that adds or removes components does
  // not disturb the loop.
  const std::vector<Component*> receivers = Receivers(*object, handler);
  for (Component* component : receivers) World::current().Call(component, handler, argument);
  return !receivers.empty();
}

// Stops at the first object that took the event; objects above it are not told.
Ref<GameObject> ExecuteEvents::ExecuteHierarchy(const Ref<GameObject>& root, const BaseEventData& data,
                                                Handler handler) {
  for (GameObject* at : Lineage(root.Get()))
    if (Execute(Ref<GameObject>(at), data, handler)) return Ref<GameObject>(at);
  return {};
}

// Climbs as ExecuteHierarchy does but calls nothing, so it can ask who would take an event.
Ref<GameObject> ExecuteEvents::GetEventHandler(const Ref<GameObject>& root, Handler handler) {
  for (GameObject* at : Lineage(root.Get()))
    if (!Receivers(*at, handler).empty()) return Ref<GameObject>(at);
  return {};
}

bool ExecuteEvents::CanHandleEvent(const Ref<GameObject>& target, Handler handler) {
  return target && !Receivers(*target, handler).empty();
}

// Gives an empty reference when there is no world, no UI or no enabled event system, where
// UiSystem::Current needs a world.
Ref<EventSystem> EventSystem::current() {
  World* world = World::currentOrNull();
  detail::UiSystem* ui = world ? world->system<detail::UiSystem>() : nullptr;
  return ui ? Ref<EventSystem>(ui->eventSystem()) : Ref<EventSystem>();
}

void EventSystem::OnEnable() { detail::UiSystem::Current().Add(this); }
void EventSystem::OnDisable() { detail::UiSystem::Current().Remove(this); }

void EventSystem::Start() {
  if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject);
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& selected) {
  // Handlers of OnSelect and OnDeselect may call back into this method; without the flag, the
  // nested change would be overwritten or sent out of order.
  if (selecting_) {
    Debug::LogError("A selection was asked for while another was being made; it is ignored");
    return;
  }
  if (selected == selected_) return;
  selecting_ = true;
  const BaseEventData data{Ref<EventSystem>(this)};
  // Clears the flag on every way out, including an exception from a handler; otherwise no later
  // selection would be accepted.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{selecting_};
  // The member changes between the two calls, so OnDeselect still finds the old object selected
  // and OnSelect finds the new one.
  ExecuteEvents::Execute(selected_, data, Handler::OnDeselect);
  selected_ = selected;
  ExecuteEvents::Execute(selected_, data, Handler::OnSelect);
}

// Any negative id means the mouse, which is finger 0 while pressed and the hovering pointer
// otherwise.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId < 0) pointerId = 0;
  if (auto it = pointers_.find(pointerId); it != pointers_.end()) return bool(it->second.data.pointerEnter);
  return pointerId == 0 && bool(hover_.data.pointerEnter);
}

// Elements come in drawing order, so the search runs backwards and the topmost hit wins. Graphics
// that are no raycast target, or whose group does not block, let the point through to what lies
// beneath.
Ref<GameObject> EventSystem::RaycastAt(Vector2 point) const {
  const std::vector<detail::CanvasElement> elements = detail::UiSystem::Current().WalkCanvases();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->graphic->raycastTarget && it->blocksRaycasts && it->pixels.Contains(point))
      return it->graphic->gameObject();
  return {};
}

void EventSystem::Process() {
  const List<Touch> touches = Input::touches();
  const bool firstFingerDown =
      std::any_of(touches.begin(), touches.end(), [](const Touch& touch) { return touch.fingerId == 0; });
  // The mouse hovers while no button is down; the press itself is finger 0, which takes over.
  hover_.data.eventSystem = Ref<EventSystem>(this);
  if (firstFingerDown) {
    // The hover leaves its objects before finger 0 enters its own, so exits come ahead of the
    // matching enters.
    EnterAndExit(hover_.data, {});
  } else {
    const Vector3 mouse = Input::mousePosition();
    hover_.data.delta = Vector2(mouse.x, mouse.y) - hover_.data.position;
    hover_.data.position = Vector2(mouse.x, mouse.y);
    EnterAndExit(hover_.data, RaycastAt(hover_.data.position));
  }
  // Marks all pointers as gone; those that still have a touch are marked again below, and the rest
  // are erased.
  for (auto& [finger, pointer] : pointers_) pointer.listed = false;
  for (const Touch& touch : touches) {
    Pointer& pointer = pointers_[touch.fingerId];
    pointer.listed = true;
    ProcessTouch(pointer, touch);
  }
  // A touch is still listed in the frame it ends; it is gone in the next.
  std::erase_if(pointers_, [](const auto& entry) { return !entry.second.listed; });
  Navigate();
}

void EventSystem::ProcessTouch(Pointer& pointer, const Touch& touch) {
  PointerEventData& data = pointer.data;
  data.eventSystem = Ref<EventSystem>(this);
  data.pointerId = touch.fingerId;
  data.position = touch.position;
  data.delta = touch.deltaPosition;
  const Ref<GameObject> hit = RaycastAt(touch.position);
  switch (touch.phase) {
    case TouchPhase::Began:
      // A touch that has just begun has not moved yet.
      data.delta = Vector2::zero;
      EnterAndExit(data, hit);
      Press(pointer, hit);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // The release goes first, so its handlers still see which object the pointer is over. The
      // finger then leaves everything, since it no longer touches the screen.
      Release(pointer, hit);
      EnterAndExit(data, {});
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // Comes before the drag, so that drag handlers see the object now under the pointer.
      EnterAndExit(data, hit);
      Drag(pointer);
      break;
  }
}

void EventSystem::Press(Pointer& pointer, const Ref<GameObject>& hit) {
  PointerEventData& data = pointer.data;
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;

  // The selection changes before OnPointerDown is sent, so a handler that selects something else
  // has the last word. A press on nothing selectable, or on something not interactable, clears the
  // selection.
  Ref<Selectable> selectable = SelectableAt(hit.Get());
  SetSelectedGameObject(selectable && selectable->IsInteractable() ? selectable->gameObject()
                                                                   : Ref<GameObject>());

  Ref<GameObject> pressed = ExecuteEvents::ExecuteHierarchy(hit, data, Handler::OnPointerDown);
  // An object that takes clicks but not presses still counts as pressed, or it could never be
  // clicked.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler(hit, Handler::OnPointerClick);
  const double now = Time::unscaledTimeAsDouble();
  if (pressed && pressed == data.pointerPress && now - double(data.clickTime) < kDoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = float(now);
  data.pointerPress = pressed;
  data.rawPointerPress = hit;
  // Found apart from the pressed object, and may be a different one: a button inside a draggable
  // list is pressed while the list would be dragged.
  data.pointerDrag = ExecuteEvents::GetEventHandler(hit, Handler::OnDrag);
}

void EventSystem::Release(Pointer& pointer, const Ref<GameObject>& hit) {
  PointerEventData& data = pointer.data;
  ExecuteEvents::Execute(data.pointerPress, data, Handler::OnPointerUp);
  // A click needs the release to lead to the pressed object. Pressing a button and letting go over
  // its label still clicks, as the label leads up to the button; letting go elsewhere sends only
  // OnPointerUp. An object dragged by itself stays eligible and can be clicked at the end of the
  // drag.
  const Ref<GameObject> clicked = ExecuteEvents::GetEventHandler(hit, Handler::OnPointerClick);
  if (data.pointerPress && data.pointerPress == clicked && data.eligibleForClick)
    ExecuteEvents::Execute(data.pointerPress, data, Handler::OnPointerClick);
  // Only sent when OnBeginDrag was, so the two always pair up.
  if (data.pointerDrag && data.dragging) ExecuteEvents::Execute(data.pointerDrag, data, Handler::OnEndDrag);
  data.eligibleForClick = false;
  data.dragging = false;
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
  // pointerPress stays until the next press, to count double clicks.
}

void EventSystem::Drag(Pointer& pointer) {
  PointerEventData& data = pointer.data;
  if (!data.pointerDrag) return;
  if (!data.dragging) {
    // Compared as squares, which saves a root: with a threshold of 10, a move of (6,7) gives 85
    // and waits, while (6,8) gives 100 and starts the drag.
    const float threshold = float(pixelDragThreshold);
    if (data.useDragThreshold && (data.position - data.pressPosition).sqrMagnitude() < threshold * threshold)
      return;
    ExecuteEvents::Execute(data.pointerDrag, data, Handler::OnBeginDrag);
    data.dragging = true;
    // A drag that another object takes ends the press: no click follows.
    if (data.pointerPress != data.pointerDrag) {
      ExecuteEvents::Execute(data.pointerPress, data, Handler::OnPointerUp);
      data.eligibleForClick = false;
      data.pointerPress.Reset();
    }
  }
  // Can follow OnBeginDrag in the same frame; a finger that rests sends nothing.
  if (data.IsPointerMoving()) ExecuteEvents::Execute(data.pointerDrag, data, Handler::OnDrag);
}

// Only the parts of the two chains that differ are told. Going from C, inside B inside A, to D
// inside A, C and then B get the exit, D gets the enter and A gets neither. An empty hit leaves
// the whole chain.
void EventSystem::EnterAndExit(PointerEventData& data, const Ref<GameObject>& hit) {
  if (data.pointerEnter == hit) return;
  const std::vector<GameObject*> before = Lineage(data.pointerEnter.Get()), after = Lineage(hit.Get());
  auto shared = [](const std::vector<GameObject*>& chain, GameObject* object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
  };
  for (GameObject* object : before) {
    if (shared(after, object)) break;
    ExecuteEvents::Execute(Ref<GameObject>(object), data, Handler::OnPointerExit);
    std::erase(data.hovered, Ref<GameObject>(object));
  }
  // Set between the two loops, so exit handlers still see the old object and enter handlers the
  // new one.
  data.pointerEnter = hit;
  for (GameObject* object : after) {
    if (shared(before, object)) break;
    ExecuteEvents::Execute(Ref<GameObject>(object), data, Handler::OnPointerEnter);
    data.hovered.push_back(Ref<GameObject>(object));
  }
}

bool EventSystem::AxisExists(const std::string& name) const {
  for (const InputAxis& axis : InputAxes::Current())
    if (axis.name == name) return true;
  return false;
}

void EventSystem::Navigate() {
  GameObject* selected = selected_.Get();
  if (!selected) return;
  // A field being typed into takes the keys for itself.
  if (Ref<InputField> field = selected->GetComponent<InputField>(); field && field->isFocused()) {
    // Comes before the test of sendNavigationEvents, so typing works with navigation switched off.
    field->Type(Input::inputString());
    return;
  }
  if (!sendNavigationEvents) return;
  Ref<Selectable> selectable = selected->GetComponent<Selectable>();
  // A Selectable that opts out of navigation takes no submit either.
  if (AxisExists(submitButton) && Input::GetButtonDown(submitButton) &&
      (!selectable || selectable->navigable()))
    ExecuteEvents::Execute(selected_, BaseEventData(Ref<EventSystem>(this)), Handler::OnSubmit);

  Move(selectable);
}

std::optional<MoveDirection> EventSystem::HeldDirection() const {
  // An axis that is not defined counts as not held, and Input is not asked for it.
  const float x = AxisExists(horizontalAxis) ? Input::GetAxisRaw(horizontalAxis) : 0;
  const float y = AxisExists(verticalAxis) ? Input::GetAxisRaw(verticalAxis) : 0;
  // The dead zone is a circle: x 0.5 alone gives 0.25, below 0.36, but with y 0.4 it gives 0.41
  // and counts as Right. Equal amounts go to the vertical axis.
  if (x * x + y * y < kMoveDeadZone * kMoveDeadZone) return std::nullopt;
  using enum MoveDirection;
  if (std::abs(x) > std::abs(y)) return x > 0 ? Right : Left;
  return y > 0 ? Up : Down;
}

void EventSystem::Move(const Ref<Selectable>& selectable) {
  const std::optional<MoveDirection> direction = HeldDirection();
  if (!direction) {
    // Letting go forgets the direction, so the next push moves at once even if it is the same way.
    moving_.reset();
    movesInRow_ = 0;
    return;
  }
  // The first move is at once; a held one repeats after a delay, then steadily. Real time, so that a
  // paused game's menus still move.
  const double now = Time::unscaledTimeAsDouble();
  // Only the direction already held has to wait; a new one moves immediately and starts the count
  // again.
  if (direction == moving_ && now < nextMoveTime_) return;
  movesInRow_ = direction == moving_ ? movesInRow_ + 1 : 1;
  moving_ = direction;
  // With a delay of 0.5 and 10 actions a second, moves come at 0, 0.5, 0.6 and 0.7 seconds. The
  // lower bound keeps a rate of zero or less from dividing by zero; it then waits 1000 seconds.
  nextMoveTime_ =
      now + (movesInRow_ == 1 ? double(repeatDelay) : 1.0 / std::max(double(inputActionsPerSecond), 1e-3));
  if (!selectable || !selectable->navigable()) return;
  Ref<Selectable> next = selectable->FindSelectableOn(*direction);
  // A neighbour that cannot be selected leaves the selection where it is; this method does not
  // look beyond it.
  if (next && next->isActiveAndEnabled() && next->IsInteractable()) next->Select();
}

}  // namespace engine

COMPONENT(engine::EventSystem,
          FIELDS(firstSelectedGameObject, sendNavigationEvents, pixelDragThreshold, horizontalAxis,
                 verticalAxis, submitButton, inputActionsPerSecond, repeatDelay),
          PROPERTIES((currentSelectedGameObject, currentSelectedGameObject)),
          OPERATIONS(SetSelectedGameObject));
COMPONENT(engine::EventTrigger, FIELDS(pointerDown, pointerUp, pointerClick, pointerEnter, pointerExit));
