#pragma once
// EventTrigger: calls wired in scene data for the pointer events of its object.
//
//   - EventTrigger: {pointerDown: [{target: Lever, call: Lever.Grab}], pointerUp: [...], pointerClick: [...]}

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/event_system.h"

namespace engine {

class EventTrigger : public Behaviour {
 public:
  Event pointerDown, pointerUp, pointerClick, pointerEnter, pointerExit;

  void OnPointerDown(const PointerEventData&) { pointerDown.Invoke(); }
  void OnPointerUp(const PointerEventData&) { pointerUp.Invoke(); }
  void OnPointerClick(const PointerEventData&) { pointerClick.Invoke(); }
  void OnPointerEnter(const PointerEventData&) { pointerEnter.Invoke(); }
  void OnPointerExit(const PointerEventData&) { pointerExit.Invoke(); }
};

}  // namespace engine
