#include "input/digit_wheels/touch_raycast_picker.h"

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

/// Carries the wheels' shared WheelSelection.
constexpr std::string_view WheelSelectorObject = "WheelSelectorObject";

}  // namespace

void TouchRaycastPicker::Start() {
  player = player::FindPlayer();
  selection = GameObject::Find(WheelSelectorObject)->GetComponent<WheelSelection>();
}

void TouchRaycastPicker::Update() {
  Ease();
  SelectByTap();
  if (selection->selectedWheel == wheelId && armed) {
    selectedMarker->SetActive(true);
    Drag();
    Wrap();
    Step();
  } else {
    selectedMarker->SetActive(false);
  }
}

/// Symbol k shows at texture offset y = k / 10; the strip closes in on the value at `easeRate` a second.
void TouchRaycastPicker::Ease() {
  Ref<Material> strip = GetComponent<Renderer>()->material();
  const Vector2 offset = strip->mainTextureOffset();
  strip->SetMainTextureOffset(
      Vector2(offset.x, offset.y + easeRate * (Time::deltaTime() * (digit / 10 - offset.y))));
}

/// Every wheel handles a tap itself, with the same result: the wheel under the finger is selected.
void TouchRaycastPicker::SelectByTap() {
  if (Input::touchCount() == 0 || Input::GetTouch(0).phase != TouchPhase::Began) return;
  RaycastHit hit;
  if (!Physics::Raycast(Camera::main()->ScreenPointToRay(Vector3(Input::GetTouch(0).position)), hit, 100,
                        rayMask))
    return;
  Debug::Log("A wheel was tapped.");
  Ref<GameObject> touched = hit.transform()->gameObject();
  Ref<TouchRaycastPicker> wheel = touched->GetComponent<TouchRaycastPicker>();
  wheel->armed = true;
  selection->selectedWheel = wheel->wheelId;
  Debug::Log(touched->name());
}

/// A finger drawn down by one world unit adds one to the value; lifting it snaps to a whole symbol.
void TouchRaycastPicker::Drag() {
  if (Input::touchCount() < 1) return;
  const Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      lastTouchWorld = Camera::main()->ScreenToWorldPoint(Vector3(touch.position));
      break;
    case TouchPhase::Moved: {
      const Vector3 at = Camera::main()->ScreenToWorldPoint(Vector3(touch.position));
      digit += lastTouchWorld.y - at.y;
      lastTouchWorld = at;
      break;
    }
    case TouchPhase::Ended:
      Debug::Log("The wheel was let go.");
      digit = Mathf::Round(digit);
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
      break;
  }
}

/// Past 9 the wheel reads 0, below 0 it reads 9; the strip jumps a symbol beyond the end, so that the
/// easing carries it on in the same direction.
void TouchRaycastPicker::Wrap() {
  Ref<Material> strip = GetComponent<Renderer>()->material();
  const Vector2 offset = strip->mainTextureOffset();
  if (digit > 9) {
    strip->SetMainTextureOffset(Vector2(offset.x, -0.1f));
    digit = 0;
  } else if (digit < 0) {
    strip->SetMainTextureOffset(Vector2(offset.x, 1.0f));
    digit = 9;
  }
}

/// One symbol per press: the stick or the step buttons must come back before the next step.
void TouchRaycastPicker::Step() {
  const InputState& input = *player->inputState;
  if (Mathf::Abs(input.leftStick.y) <= 0.5f && !input.stepDown && !input.stepUp) {
    stepLatch = false;
    return;
  }
  if (stepLatch) return;
  stepLatch = true;
  if (input.down)
    digit -= 1;
  else if (input.up)
    digit += 1;
  selection->GetComponent<AudioSource>()->PlayOneShot(clickSound);
  Wrap();
}

}  // namespace input

COMPONENT(input::WheelSelection, FIELDS(selectedWheel));
COMPONENT(input::TouchRaycastPicker, FIELDS(digit, wheelId, armed, selectedMarker, clickSound, easeRate,
                                            rayMask, lastTouchWorld, stepLatch, player, selection));
