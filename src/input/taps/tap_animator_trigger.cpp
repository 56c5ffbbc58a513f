/*
 * Each frame, casts a ray through every touch and routes it by phase: a press picks a receiver's
 * Animator, a slide marks leaving and coming back, a release ends the press or flags a switch. The
 * touches share one activeAnimator and one held flag, so the latest press decides which Animator
 * later slides and releases drive, whichever finger makes them. Until a press has stored an
 * Animator, slides and releases drive none.
 */
#include "input/taps/tap_animator_trigger.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "story/prompts/component_state_check.h"

namespace input {

namespace {

constexpr std::string_view kTapReceiverScript = "TapReceiver";
constexpr std::string_view kPressTrigger = "Press";
constexpr std::string_view kSlideOffTrigger = "SlideOff";
constexpr std::string_view kOutsideFlag = "Outside";
constexpr std::string_view kReleaseTrigger = "Release";

Ref<TapReceiver> ReceiverOn(const Ref<GameObject>& object) {
  return object->GetComponent(kTapReceiverScript).As<TapReceiver>();
}

}  // namespace

void TapAnimatorTrigger::Start() { owner = GetComponent<player::PlayerController>(); }

void TapAnimatorTrigger::Update() {
  for (const Touch& touch : Input::touches()) {
    const Ray ray = Camera::main()->ScreenPointToRay(Vector3(touch.position));
    switch (touch.phase) {
      case TouchPhase::Began:
        Press(ray);
        break;
      case TouchPhase::Moved:
        Slide(ray);
        break;
      case TouchPhase::Ended:
        Release(ray);
        break;
      case TouchPhase::Stationary:
      case TouchPhase::Canceled:
        break;
    }
  }
}

void TapAnimatorTrigger::OnDrawGizmos() {
  for (const Touch& touch : Input::touches()) {
    Gizmos::color = Color::green;
    Gizmos::DrawWireSphere(Camera::main()->ScreenToWorldPoint(Vector3(touch.position)), 1.0f);
  }
}

// Gives the first object hit within rayMask at any distance, or an empty reference when the ray
// meets nothing. The Collide option makes trigger colliders count as hits too.
Ref<GameObject> TapAnimatorTrigger::Touched(const Ray& ray) const {
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, Mathf::Infinity, rayMask, QueryTriggerInteraction::Collide)) return {};
  return hit.transform()->gameObject();
}

// An Animator trigger stays set until a transition consumes it, so a leftover SlideOff is cleared
// here; otherwise it could fire right after the press.
void TapAnimatorTrigger::ShowPressed(Animator& animator) {
  animator.SetTrigger(kPressTrigger);
  animator.ResetTrigger(kSlideOffTrigger);
  animator.SetBool(kOutsideFlag, false);
}

void TapAnimatorTrigger::Press(const Ray& ray) {
  const Ref<GameObject> touched = Touched(ray);
  if (!touched || !ReceiverOn(touched)) return;
  held = true;
  activeAnimator = touched->GetComponent<Animator>();
  ShowPressed(*activeAnimator);
  Debug::Log("Tap pressed a receiver.");
}

void TapAnimatorTrigger::Slide(const Ray& ray) {
  const Ref<GameObject> touched = Touched(ray);
  // Empty space does not count as leaving; before the first press there is nothing to leave or return to.
  if (!touched || !activeAnimator) return;
  const bool onReceiver = static_cast<bool>(ReceiverOn(touched));
  const bool outside = activeAnimator->GetBool(kOutsideFlag);
  // The Outside bool makes this fire once per crossing: the first move onto a non-receiver sets
  // it, and further moves there match neither branch.
  if (!onReceiver && !outside) {
    activeAnimator->SetTrigger(kSlideOffTrigger);
    activeAnimator->ResetTrigger(kPressTrigger);
    activeAnimator->SetBool(kOutsideFlag, true);
    held = false;
  } else if (onReceiver && outside) {
    // The finger may have come back over a different receiver, so that one becomes the active one.
    activeAnimator = touched->GetComponent<Animator>();
    ShowPressed(*activeAnimator);
    held = true;
  }
}

void TapAnimatorTrigger::Release(const Ray& ray) {
  const Ref<GameObject> touched = Touched(ray);
  if (!touched) {
    Debug::Log("Tap released over nothing.");
    return;
  }
  Debug::Log("Tap released on " + touched->name());
  // Tested first, so an object that carries both scripts acts as a switch and no Release trigger
  // is set.
  if (auto target = touched->GetComponent(names::CompanionTargetScript).As<story::ComponentStateCheck>()) {
    owner->OnIdleTimeout();
    Debug::Log(touched->name());
    switchComponent = target;
    switchComponent->tapped = true;
  } else if (auto receiver = ReceiverOn(touched)) {
    receiverComponent = receiver;
    // The receiver pressed last, which may not be the one under this finger.
    if (activeAnimator) activeAnimator->SetTrigger(kReleaseTrigger);
    held = false;
  }
}

}  // namespace input

COMPONENT(input::TapReceiver);
COMPONENT(input::TapAnimatorTrigger,
          FIELDS(rayMask, switchComponent, receiverComponent, held, activeAnimator, owner));
