// PlayerController in the physics step: the idle timer, the fall-out recovery, the walking rule, the
// ground ray, scripted control, the fall speed and the sound fade after death; and the contacts.

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "player/player_keys.h"

namespace player {

namespace {

// Runs the player's physics step and answers its contacts. Each step counts idle time, recovers a
// character that fell below y -100, sets the steering, casts the ground ray, then applies the
// scripted lock, fall speed and sound fade. Steering here only writes moveInput, isMoving and
// facing. Recovery comes before Steer because it can switch the controls back on for that same
// step, while the scripted lock comes after it and so has the last word on the input.
constexpr std::string_view kFallLogText = "The character fell out of the world in ";
constexpr std::string_view kScriptedLockLogText = "Controls held by a script.";
constexpr std::string_view kFollowCameraScript = "CameraFollow2D";
constexpr std::string_view kFollowVertically = "followVertically";

Ref<Component> FollowCamera() { return Camera::main()->GetComponent(kFollowCameraScript); }

}  // namespace

void PlayerController::FixedUpdate() {
  TickIdleTimer();

  // The jump to the origin also ends this condition, so one fall is handled once. A character
  // under scripted control is exempt.
  if (transform()->position().y < -100 && !scriptedControl) {
    overlay->LoadAdditive(overlay->targetScene);
    fallSceneName = state::CurrentSceneName(store);
    Debug::Log(std::string(kFallLogText) + fallSceneName);
    transform()->SetPosition(Vector3::zero);
    UnlockControls();
  }

  Steer();
  GroundCheck(1.0f);

  // Applied again in every step while the flag is set, which also hides the HUD again each time. A
  // walk target keeps its movement under this lock.
  if (scriptedControl) {
    SetControlsLocked(true);
    Debug::Log(kScriptedLockLogText);
  }
  // Keeps the last airborne sample with its sign: -12 is stored as -12, while -3 leaves the old
  // value. Landing does not clear it.
  if (!isGrounded && body->velocity().y <= -5) fallSpeed = body->velocity().y;
  // Lowers the volume by the length of the step, so a fade from 1 to 0 takes about one second.
  if (health <= 0) AudioListener::SetVolume(AudioListener::volume() - Time::fixedDeltaTime());
}

void PlayerController::TickIdleTimer() {
  if (!idleMode || isAiming) return;
  // OnIdleTimeout sets the timer back to 0, so the timeout repeats every idleTimeout seconds while
  // idle mode lasts.
  idleTimer += Time::deltaTime();
  if (idleTimer >= idleTimeout) OnIdleTimeout();
}

// With the controls off, a walk target is the only thing that steers; the held flags are not read.
void PlayerController::Steer() {
  if (!controlsEnabled) {
    if (walkTarget) WalkToTarget();
    return;
  }
  // Depth is pinned to 9 in each step with the controls on; x and y stay as they are.
  Vector3 position = transform()->position();
  position.z = 9;
  transform()->SetPosition(position);

  if (!idleMode) {
    if (rightHeld) facing = 1, moveInput.x = 1;
    if (leftHeld) facing = -1, moveInput.x = -1;
  }
  if (!leftHeld && !rightHeld) {
    isMoving = false;
    moveInput.x = 0;
    return;
  }
  if (controlPrompts->controllerInUse) {
    const bool controllerInput = std::fabs(inputState->leftStick.x) > 0.8f || inputState->stepLeft ||
                                 inputState->stepRight || Input::touchCount() > 0;
    if (!controllerInput) return;
  }
  // From y 5 up, walking starts only if allowHighWalk is set, the camera follows vertically or a
  // finger is down. The camera script is looked up only after the two cheaper tests.
  if (position.y >= 5 && !allowHighWalk && !ScriptField(FollowCamera(), kFollowVertically).AsBool() &&
      Input::touchCount() == 0)
    return;

  isMoving = true;
  if (inputState->right) {
    moveInput.x = 1;
  } else if (inputState->left) {
    moveInput.x = -1;
  }
}

// Casts from half a unit above the position along the character's own down direction, so an
// upright character with distance 1 finds ground up to 0.5 below it. On a miss groundY is 0 and
// the height is simply the position's y.
float PlayerController::GroundCheck(float distance) {
  const Vector3 origin = transform()->position() + Vector3(0, 0.5f, 0);
  RaycastHit hit;
  if (Physics::Raycast(origin, transform()->TransformDirection(Vector3::down), hit, distance, groundMask)) {
    groundY = hit.point.y;
    Ref<GameObject> ground = hit.collider->gameObject();
    // A miss leaves groundObject alone, so landing again on the same object sends no message.
    if (ground != groundObject) {
      groundObject = ground;
      visualObject->GetComponent(names::VisualScriptName)->SendMessage(names::GroundChangedMessage);
    }
    // Steep faces are left out of the average. With a step of 0.02 and normalSmoothing 10 the
    // factor is 0.02 * 10 * 1.4 / 7 = 0.04, so 4% of the gap closes per step.
    if (std::fabs(hit.normal.x) < 0.8f)
      groundNormal +=
          (hit.normal - groundNormal) / 7 * (Time::fixedDeltaTime() * float(normalSmoothing) * 1.4f);
  } else {
    groundY = 0;
  }
  heightAboveGround = transform()->position().y - groundY;
  return groundY;
}

// With the target at x 10 and a stop distance of 0.5, x 9 walks right, 9.7 or 10.3 arrives and 11
// walks left.
void PlayerController::WalkToTarget() {
  const float s = walkStopDistance, t = walkTarget->transform()->position().x, p = transform()->position().x;
  targetOffsetX = p - t;
  auto walk = [this](float direction) {
    walkArrived = false;
    moveInput.x = direction;
    isMoving = true;
  };
  // Clearing walkTarget keeps Steer from calling this again. Only the x velocity is zeroed, so a
  // fall goes on.
  auto arrive = [this] {
    walkArrived = true;
    moveInput.x = 0;
    isMoving = false;
    walkTarget = nullptr;
    Vector3 velocity = body->velocity();
    velocity.x = 0;
    body->SetVelocity(velocity);
  };
  if (p < t - s) {
    walk(1);
  } else if (t - s < p && p < t) {
    arrive();
  } else if (p > t + s) {
    walk(-1);
  } else if (t < p && p < t + s) {
    arrive();
  }
}

void PlayerController::OnTriggerEnter(Ref<Collider> other) { OnTriggerDrop(other); }
void PlayerController::OnTriggerStay(Ref<Collider> other) { OnTriggerCamera(other); }
void PlayerController::OnTriggerExit(Ref<Collider> other) { OnTriggerHinge(other); }
void PlayerController::OnCollisionEnter(Collision collision) { OnCollisionRecord(collision); }
void PlayerController::OnCollisionExit(Collision) { OnCollisionClear(); }

void PlayerController::OnTriggerDrop(Ref<Collider> other) {
  lastTriggerObject = other->gameObject();
  // The drop needs a downward steering value that nothing writes; kept for scenes that set one.
  if (other->gameObject()->name() != keys::DropTriggerName || moveInput.y >= -3) return;
  if (overlayGraphic->color.a < 0.1f) {
    const Vector3 at(transform()->position().x, other->bounds().max().y - 1.5f, 4);
    Instantiate(dropPrefab, at, Quaternion::Euler(-90, 0, 0));
  }
}

void PlayerController::OnTriggerCamera(Ref<Collider> other) {
  lastTriggerObject = other->gameObject();
  if (other->gameObject()->name() == keys::CameraTriggerName)
    SetScriptField(FollowCamera(), kFollowVertically, false);
}

void PlayerController::OnTriggerHinge(Ref<Collider> other) {
  if (Ref<HingeJoint> hinge = other->GetComponent<HingeJoint>()) {
    JointSpring spring = hinge->spring();
    spring.targetPosition = 0;
    hinge->SetSpring(spring);
  }
  lastTriggerObject = nullptr;
}

void PlayerController::OnCollisionRecord(Collision collision) { lastCollisionObject = collision.gameObject; }

void PlayerController::OnCollisionClear() { lastCollisionObject = gameObject(); }

}  // namespace player
