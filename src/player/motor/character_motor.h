#pragma once

#include "engine/script.h"
#include "player/motor/motor_body.h"

namespace player {

class PlayerController;

/// The controller half of the character kit: it decides how fast the character wants to move, when it
/// jumps and how long a held jump keeps pushing, and hands that to the motor body every physics step. On
/// the player object it steers by the player script's `moveInput.x` and the shared jump flag, and writes
/// back the player's `isJumping`. Jumps are buffered, may start within `coyoteTime` of leaving a ledge,
/// and rise higher while held. The variants derive from it and replace its input.
class CharacterMotor : public MonoBehaviour {
 public:
  // Steering.
  float speed = 5;        ///< top speed along the ground
  float turnSpeed = 240;  ///< for variants that turn the body
  float acceleration = 20;
  float deceleration = 20;
  float groundDrag = 0.6f;  ///< 0..2
  float airControl = 0.2f;  ///< 0..2, the share of the rates left in the air
  // Jump.
  float jumpHeight = 2;
  float jumpBoostTime = 0.5f;  ///< longest time a held jump keeps pushing, seconds
  float jumpBoostAcceleration = 10;
  float jumpBufferTime = 0.15f;  ///< how old a press may be and still start a jump, 0..1 s
  float coyoteTime = 0;          ///< grace time for a jump after leaving the ground, seconds

  /// The player script it steers by: the player object's own, or, left unset, the player found by name
  /// at start (where a player kept from an earlier scene has removed the scene's own copy, that one).
  Ref<PlayerController> player;
  LayerMask touchMask = 0;    ///< what a touch must end on to count as touching the character
  float targetWalkSpeed = 0;  ///< the speed while the player walks to its `walkTarget`

  // State. The touch state is for other scripts; the kit reads none of it.
  List<float> touchTimes{0, 0, 0, 0, 0};  ///< seconds each of the first five touches is held
  bool touchedCharacter = false;
  bool jumpHeld = false;
  bool jumpReleased = false;  ///< the button was let go since the last jump
  bool hasJumped = false;
  bool isBoosting = false;
  float boostTime = 0;
  float jumpHoldTime = 0;  ///< seconds the jump button has been held
  float airTime = 0;
  float baseSpeed = 0;  ///< `speed` as the scene set it
  Ref<MotorBody> motor;
  Vector3 moveInput;  ///< the wanted direction

  virtual ~CharacterMotor() = default;
  virtual void OnValidate();
  virtual void Awake();
  virtual void Start();
  virtual void FixedUpdate();
  /// Which touches land on the character, and how long the first five are held.
  virtual void HandleTouches();
  virtual void Update();

  void TryJump();
  void ApplyJumpBoost();
  /// A jump press from outside the kit. While the controls are enabled, the next Update replaces
  /// `jumpHeld` with the shared jump flag, so on-screen buttons feed the jump action instead.
  void PressJump();

  void SetSpeed(float v) { speed = Mathf::Max(0.0f, v); }
  void SetTurnSpeed(float v) { turnSpeed = Mathf::Max(0.0f, v); }
  void SetAcceleration(float v) { acceleration = Mathf::Max(0.0f, v); }
  void SetDeceleration(float v) { deceleration = Mathf::Max(0.0f, v); }
  void SetGroundDrag(float v) { groundDrag = Mathf::Clamp(v, 0.0f, 2.0f); }
  void SetAirControl(float v) { airControl = Mathf::Clamp(v, 0.0f, 2.0f); }
  void SetJumpHeight(float v) { jumpHeight = Mathf::Max(0.0f, v); }
  void SetJumpBoostTime(float v) { jumpBoostTime = Mathf::Max(0.0f, v); }
  void SetJumpBoostAcceleration(float v) { jumpBoostAcceleration = Mathf::Max(0.0f, v); }
  void SetJumpBufferTime(float v) { jumpBufferTime = Mathf::Clamp(v, 0.0f, 1.0f); }

  bool isGrounded() const { return motor->probe->isGrounded; }
  float currentAcceleration() const { return isGrounded() ? acceleration : acceleration * airControl; }
  float currentDeceleration() const { return isGrounded() ? deceleration : deceleration * airControl; }
  float currentDrag() const { return isGrounded() ? groundDrag : 0.0f; }
  float jumpSpeed() const { return Mathf::Sqrt(2 * jumpHeight * motor->gravity); }
  bool isJumping() const { return hasJumped && !isGrounded(); }

 protected:
  /// This frame's state of the jump control: held, it adds to the hold time; let go, it clears the hold
  /// time and allows the next jump.
  void HoldJump(bool held);
};

}  // namespace player
