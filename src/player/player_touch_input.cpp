// PlayerController per frame: the frame counters, the prompt switching between the keyboard and the
// controller set, and the drag-to-throw gesture of the touch loop.

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "names/messages.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "player/player_keys.h"

namespace player {

namespace {

// Runs once per frame: updates the counters, switches the prompts between keyboard and controller,
// and turns touches into an aim and a throw. Update calls ReadKeys, which passes touches to
// HandleTouches only while controls and touch are both on. Began starts an aim, Moved and
// Stationary turn the arrow and place the throw target, and Ended throws. isAiming carries the
// gesture between frames and is shared by all fingers; FixedUpdate also reads it to pause the idle
// timer.
constexpr std::string_view kTouchDiagTextA = "Touch on the HUD: ";
constexpr std::string_view kTouchDiagTextB = "Touch handled.";
constexpr std::string_view kSideTextA = "The finger is right of the character.";
constexpr std::string_view kSideTextB = "The finger is left of the character.";
/// A world x of the scene the touch steering was tuned for; the step only logs.
constexpr float kSteerReferenceX = 9.12f;
/// The aim marker's clips: it appears under the finger as an aim begins, and ripples away where the aim
/// ends.
constexpr std::string_view kMarkerStartAnimation = "MarkerStartAnimation";
constexpr std::string_view kMarkerAnimation = "MarkerAnimation";
/// While the aim animation plays this clip, the throw point holds where the last throw put it.
constexpr std::string_view kAimAnimationName = kMarkerAnimation;

// Leaves z out, because the finger's world point and the character lie at different depths.
float PlanarDistance(Vector3 a, Vector3 b) { return Vector2::Distance(Vector2(a.x, a.y), Vector2(b.x, b.y)); }

// Depth 0 puts the point in the camera's own plane, which is why the touch rays are cast forward
// from it.
Vector3 WorldPointOf(const Touch& touch) {
  return Camera::main()->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, 0));
}

/// Throw power: 50 for every 7 units of drag.
float ThrowPower(float distance) { return distance / 7 * 50; }

/// The marker's ripple, only from a marker that shows: one already faded stays so.
void PlayMarkerAnimation(const Ref<GameObject>& marker) {
  if (marker->GetComponent<SpriteRenderer>()->color().a != 0)
    marker->GetComponent<Animation>()->Play(kMarkerAnimation);
}

}  // namespace

void PlayerController::Update() {
  touchSuspended = false;
  ApplyLevelInputBlock();
  frameRate = Mathf::ToInt(1 / Time::deltaTime());
  playTime += Time::deltaTime();
  // Comes before the touches are handled, so an aim begun in this frame shows its stretch object
  // from the next Update on.
  SyncAimStretch();

  if (Input::touchCount() == 0) {
    if (isAiming) {
      // Every finger left between two frames: throw at the last aim.
      aimArrow->SetActive(false);
      // No finger is left to read, so the power comes from the throw target's last position: 7
      // units from the character give 50, 14 give 100.
      const float power =
          ThrowPower(PlanarDistance(transform()->position(), throwTarget->transform()->position()));
      Ref<Component> feedback = visualObject->GetComponent(names::VisualScriptName);
      // The power goes out before the throw message, here and in the Ended case; keep that order.
      feedback->SendMessage(names::ThrowPowerMessage, power);
      feedback->SendMessage(names::ThrowMessage);
      PlayMarkerAnimation(aimMarker);
      isAiming = false;
    } else {
      touchHoldTime = 0;
    }
  }
  ReadKeys();
}

void PlayerController::SyncAimStretch() { aimStretch->SetActive(isAiming); }

// Runs in each frame while the block is set, so a direction pressed in between is dropped at the
// next Update.
void PlayerController::ApplyLevelInputBlock() {
  if (!levelInputBlock) return;
  ReleaseLeftB();
  ReleaseRight();
}

void PlayerController::ReadKeys() {
  const bool keyboardHeld = Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::D) ||
                            Input::GetKey(keys::KeyNameA) || Input::GetKey(keys::KeyNameB);
  if (controlPrompts->controllerInUse) {
    if (Input::GetKeyDown(KeyCode::A) || Input::GetKeyDown(KeyCode::D) || Input::GetMouseButtonDown(0) ||
        Input::GetKey(keys::KeyNameA) || Input::GetKey(keys::KeyNameB))
      StartCoroutine(controlPrompts->ShowDevice(""));
  } else {
    // A held key stops the switch to the controller set, so the prompts do not flip back and forth
    // while both devices are in use. The stick must pass 0.9 here, more than the 0.8 that Steer
    // asks for.
    const bool controllerUsed =
        std::fabs(inputState->leftStick.x) > 0.9f || inputState->stepLeft || inputState->stepRight;
    if (controllerUsed && !keyboardHeld) StartCoroutine(controlPrompts->ShowDevice(inputState->deviceName));
  }
  if (controlsEnabled && Input::touchCount() > 0 && touchEnabled) HandleTouches();
}

void PlayerController::HandleTouches() {
  if (!touchEnabled) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Debug::Log(std::string(kTouchDiagTextA) + (IsTouchOnHud(i) ? "true" : "false"));
    Debug::Log(kTouchDiagTextB);
    currentTouch = Input::GetTouch(i);
    const Vector3 w = WorldPointOf(currentTouch);
    const Vector3 character = transform()->position();
    Ref<Component> feedback = visualObject->GetComponent(names::VisualScriptName);

    switch (currentTouch.phase) {
      case TouchPhase::Began: {
        touchHoldTime = 0;
        if (Physics::Raycast(w, Vector3::forward, Mathf::Infinity, touchMask)) {
          // The finger is on a scene object: that object's own script takes the touch.
          if (idleMode) OnIdleTimeout();
          continue;
        }
        // The ray has already missed at this point, so IsTouchOnHud can only be true through a
        // selected HUD object. An aim that is under way is dropped with a reset message and no
        // throw.
        if (itemStage < 1 || IsTouchOnHud(i)) {
          if (isAiming) {
            feedback->SendMessage(names::IdleResetMessage);
            PlayMarkerAnimation(aimMarker);
            isAiming = false;
          }
          continue;
        }
        isAiming = true;
        aimMarker->GetComponent<Animation>()->Play(kMarkerStartAnimation);
        // The marker takes the finger's x and y but the character's depth.
        aimMarker->transform()->SetPosition(Vector3(w.x, w.y, character.z));
        // The stretch is two units shorter than the drag: a finger 9 units away gives a y scale of
        // 7.
        SetStretch(PlanarDistance(character, w) - 2);
        break;
      }
      case TouchPhase::Moved:
        if (touchSuspended) continue;
        if (isAiming) {
          AimAt(i);
          aimMarker->transform()->SetPosition(Vector3(w.x, w.y, character.z));
          // The check sends the message once, when the arrow appears, and not on every move.
          if (!aimArrow->activeSelf()) {
            aimArrow->SetActive(true);
            feedback->SendMessage(names::ArrowShownMessageB);
          }
          SetStretch(PlanarDistance(aimOrigin->position(), w) - 2);
        } else {
          CountHoldTime();
        }
        break;
      case TouchPhase::Stationary:
        if (touchSuspended) continue;
        if (isMoving) {
          // Walking cancels the aim.
          OnIdleTimeout();
          aimArrow->SetActive(false);
          throwTarget->transform()->SetPosition(ThrowPoint(i));
          PlayMarkerAnimation(aimMarker);
          isAiming = false;
        } else if (!isAiming) {
          CountHoldTime();
        } else {
          feedback->SendMessage(names::AimHoldMessage);
          if (!aimArrow->activeSelf()) {
            aimArrow->SetActive(true);
            feedback->SendMessage(names::ArrowShownMessageA);
            feedback->SendMessage(names::ArrowShownMessageB);
          }
          AimAt(i);
        }
        break;
      case TouchPhase::Ended:
        touchSuspended = false;
        // A touch that never became an aim throws nothing; it only ends the hold.
        if (!isAiming) {
          touchHoldTime = 0;
        } else {
          isAiming = false;
          aimArrow->SetActive(false);
          // Set before the marker's clip is started, because ThrowPoint returns the old target
          // while aimAnimation plays a clip of that name.
          throwTarget->transform()->SetPosition(ThrowPoint(i));
          feedback->SendMessage(names::ThrowPowerMessage, ThrowPower(PlanarDistance(character, w)));
          feedback->SendMessage(names::ThrowMessage);
          PlayMarkerAnimation(aimMarker);
        }
        break;
      case TouchPhase::Canceled:
        break;
    }
  }
}

// Tests before it adds, so a short tap does not reach SteerByTouch. At 0.04 seconds a frame the
// calls see 0, 0.04, 0.08 and 0.12, and the fourth is the first to pass.
void PlayerController::CountHoldTime() {
  if (touchHoldTime > 0.1f) SteerByTouch(currentTouch, kSteerReferenceX);
  touchHoldTime += Time::deltaTime();
}

// Changes only the y scale; x and z keep their values.
void PlayerController::SetStretch(float lengthY) {
  Vector3 scale = aimStretch->transform()->localScale();
  scale.y = lengthY;
  aimStretch->transform()->SetLocalScale(scale);
}

// Also true for a touch on a scene object in touchMask, not just for the HUD. It overwrites
// currentTouch, and touchIgnoreObjects must have at least six entries.
bool PlayerController::IsTouchOnHud(int touchIndex) {
  Ref<GameObject> selected = EventSystem::current()->currentSelectedGameObject();
  currentTouch = Input::GetTouch(touchIndex);
  for (int i = 0; i < 6; ++i)
    if (selected == touchIgnoreObjects[i]) return true;
  return Physics::Raycast(WorldPointOf(currentTouch), Vector3::forward, Mathf::Infinity, touchMask);
}

// The event system knows a touch by its finger id, which can differ from its index.
bool PlayerController::IsTouchOverUI(int touchIndex) {
  return EventSystem::current()->IsPointerOverGameObject(Input::GetTouch(touchIndex).fingerId);
}

// While the clip plays, callers get the target's own position back, so setting it moves nothing.
// Otherwise the point lies one unit in front of the camera's z.
Vector3 PlayerController::ThrowPoint(int touchIndex) {
  if (aimAnimation->IsPlaying(kAimAnimationName)) return throwTarget->transform()->position();
  Vector3 point = WorldPointOf(Input::GetTouch(touchIndex));
  point.z = Camera::main()->transform()->position().z + 1;
  return point;
}

void PlayerController::AimAt(int touchIndex) {
  const Vector3 d =
      (WorldPointOf(Input::GetTouch(touchIndex)) - aimArrow->transform()->position()).normalized();
  // The arrow points up at rotation 0, hence the 90 taken off below: a finger straight above gives
  // 90 - 90 = 0, one to the right gives 0 - 90 = -90.
  const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
  aimArrow->transform()->SetRotation(Quaternion::Euler(0, 0, angle - 90));
  if (Input::touchCount() > touchIndex) throwTarget->transform()->SetPosition(ThrowPoint(touchIndex));
}

void PlayerController::SteerByTouch(Touch touch, float worldX) {
  // Both directions held at once cancel each other, and this touch does nothing more.
  if (leftHeld && rightHeld) {
    leftHeld = rightHeld = false;
    return;
  }
  const float width = float(Screen::width());
  const float x = transform()->position().x;
  // The outer 5% on each side of the screen is ignored: at a width of 1000 only x 50 to 950
  // counts. Within one unit of worldX neither side is logged.
  if (touch.position.x >= 0.05f * width && touch.position.x <= 0.95f * width && std::fabs(x - worldX) > 1)
    Debug::Log(worldX > x ? kSideTextA : kSideTextB);
}

void PlayerController::LogMouseSide() {
  const float width = float(Screen::width());
  if (Input::mousePosition().x > width) Debug::Log(kSideTextA);
  if (Input::mousePosition().x < width) Debug::Log(kSideTextB);
}

}  // namespace player
