// The character motor: steering, jumps and touches of the player's character.

#include "player/motor/character_motor.h"

#include "engine/math/format.h"
#include "engine/render/camera.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace player {

void CharacterMotor::OnValidate() {
  SetSpeed(speed);
  SetTurnSpeed(turnSpeed);
  SetAcceleration(acceleration);
  SetDeceleration(deceleration);
  SetGroundDrag(groundDrag);
  SetAirControl(airControl);
  SetJumpHeight(jumpHeight);
  SetJumpBoostTime(jumpBoostTime);
  SetJumpBoostAcceleration(jumpBoostAcceleration);
  SetJumpBufferTime(jumpBufferTime);
}

void CharacterMotor::Awake() {
  motor = GetComponent<MotorBody>();
  baseSpeed = speed;
}

void CharacterMotor::Start() {
  // The variants that take their input elsewhere also walk in a scene with no player at all.
  if (player) return;
  if (const Ref<GameObject> found = GameObject::Find(names::PlayerObject))
    player = found->GetComponent<PlayerController>();
}

void CharacterMotor::Update() {
  if (isGrounded()) {
    player->isJumping = isJumping();
  } else if (!player->scriptedControl && GameObject::Find(player->overlay->targetScene)) {
    // In the air in a scene whose root is where the exit door says it is: fall under the motor's gravity.
    player->isJumping = isJumping();
    motor->SetSurfaceGravity(true);
  } else {
    // Held by a story script or a scene that is not ready: the character hangs where it is.
    player->isJumping = false;
    motor->surfaceGravity = false;
    GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
  }
  SetDeceleration(player->surfaceFactor);
  SetSpeed(player->walkTarget ? targetWalkSpeed : baseSpeed);
  moveInput = {player->moveInput.x, 0, 0};
  if (player->controlsEnabled) HoldJump(player->inputState->jump);
}

void CharacterMotor::HoldJump(bool held) {
  jumpHeld = held;
  if (jumpHeld) {
    jumpHoldTime += Time::deltaTime();
  } else {
    jumpReleased = true;
    jumpHoldTime = 0;
  }
}

void CharacterMotor::FixedUpdate() {
  const Vector3 target = Vector3::ClampMagnitude(moveInput * speed, speed);
  motor->Step(true, target, currentAcceleration(), currentDeceleration());
  if (Mathf::Approximately(moveInput.sqrMagnitude(), 0)) motor->ApplyDrag(true, currentDrag());
  if (player->controlsEnabled) HandleTouches();
  TryJump();
  ApplyJumpBoost();
}

void CharacterMotor::TryJump() {
  airTime = isGrounded() ? 0 : airTime + Time::deltaTime();
  if (!jumpReleased || !jumpHeld || jumpHoldTime > jumpBufferTime) return;
  // In the air only a falling character still within its grace time may jump.
  if (!isGrounded() && (player->body->velocity().y > 0 || airTime >= coyoteTime)) return;
  jumpReleased = false;
  hasJumped = true;
  isBoosting = true;
  airTime = coyoteTime;
  motor->SetVerticalSpeed(jumpSpeed());
  print("Character jumps");
}

void CharacterMotor::ApplyJumpBoost() {
  print("Jump boost " + FormatFloat(boostTime) + " of " + FormatFloat(jumpBoostTime));
  if (!isBoosting) return;
  if (jumpHeld && boostTime < jumpBoostTime) {
    print("Jump boost pushes");
    boostTime = Mathf::Min(boostTime + Time::deltaTime(), jumpBoostTime);
    motor->AddForce(Vector3::up * jumpBoostAcceleration, ForceMode::Acceleration);
  } else {
    // Letting go ends the boost for good.
    boostTime = 0;
    isBoosting = false;
  }
}

void CharacterMotor::HandleTouches() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    const Vector3 screen{touch.position.x, touch.position.y, 0};
    switch (touch.phase) {
      case TouchPhase::Began: {
        // Only the first five touches have a timer; further fingers are still tested.
        if (i < touchTimes.Count()) touchTimes[i] = 0;
        const Vector3 world = Camera::main()->ScreenToWorldPoint(screen);
        const Vector3 here = transform()->position();
        touchedCharacter = (Vector2{here.x, here.y} - Vector2{world.x, world.y}).magnitude() <= 2;
        break;
      }
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (i < touchTimes.Count()) touchTimes[i] += Time::fixedDeltaTime();
        break;
      case TouchPhase::Ended:
        touchedCharacter =
            Physics::Raycast(Camera::main()->ScreenPointToRay(screen), Physics::Infinity, touchMask);
        break;
      case TouchPhase::Canceled:
        break;
    }
  }
}

void CharacterMotor::PressJump() {
  print("Jump pressed");
  jumpHeld = true;
  jumpHoldTime += Time::deltaTime();
}

}  // namespace player

COMPONENT(player::CharacterMotor,
          FIELDS(speed, turnSpeed, acceleration, deceleration, groundDrag, airControl, jumpHeight,
                 jumpBoostTime, jumpBoostAcceleration, jumpBufferTime, coyoteTime, player, touchMask,
                 targetWalkSpeed, touchTimes, touchedCharacter, jumpHeld, jumpReleased, hasJumped, isBoosting,
                 boostTime, jumpHoldTime, airTime, baseSpeed, motor, moveInput),
          PROPERTIES((isJumping, isJumping)), OPERATIONS(PressJump));
