// Characters of the kit that take their wanted velocity from elsewhere: an animation's root motion, a
// second jump in the air, the camera's heading, or a path to a clicked point.

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/script.h"
#include "names/input.h"
#include "player/motor/character_motor.h"
#include "player/motor/kit_math.h"
#include "player/player_controller.h"

namespace player {

namespace {

constexpr std::string_view MoveHorizontalAxis = names::HorizontalAxisName;
constexpr std::string_view MoveVerticalAxis = names::VerticalAxisName;
constexpr std::string_view JumpButton = names::JumpAction;
constexpr std::string_view ClickButton = "Fire1";

// The animated character's animator parameters.
constexpr std::string_view ForwardParam = "Forward";
constexpr std::string_view TurnParam = "Turn";
constexpr std::string_view OnGroundParam = "OnGround";
constexpr std::string_view VerticalSpeedParam = "VerticalSpeed";
constexpr std::string_view LeadingLegParam = "LeadingLeg";

}  // namespace

/// Hands the animator's movement to the animated character as a velocity; with this handler the
/// animator moves nothing itself.
class RootMotionRelay : public MonoBehaviour {
 public:
  Ref<Animator> animator;
  Vector3 velocity;

  void Awake() {
    animator = GetComponent<Animator>();
    if (!animator) Debug::LogError("RootMotionRelay on " + name() + " has no Animator beside it");
  }
  void OnAnimatorMove() {
    if (Time::deltaTime() <= 0) return;
    velocity = animator->deltaPosition() / Time::deltaTime();
  }
};

/// Steered by the player script like the base, animated through an Animator whose root motion drives
/// the character while it stands on the ground.
class AnimatedCharacterMotor : public CharacterMotor {
 public:
  bool useRootMotion = true;
  Ref<Animator> animator;
  Ref<RootMotionRelay> relay;

  void Awake() override {
    CharacterMotor::Awake();
    animator = GetComponentInChildren<Animator>(true);
    if (!animator) Debug::LogError("AnimatedCharacterMotor on " + name() + " finds no Animator");
    relay = GetComponentInChildren<RootMotionRelay>(true);
    if (useRootMotion && !relay) {
      Debug::LogError("AnimatedCharacterMotor on " + name() + " uses root motion but has no RootMotionRelay");
      useRootMotion = false;
    }
  }

  void FixedUpdate() override {
    if (!animator) return;
    const Vector3 target = animator->applyRootMotion() && relay
                               ? Vector3::ClampMagnitude(relay->velocity, speed)
                               : Vector3::ClampMagnitude(moveInput * speed, speed);
    motor->Step(true, target, currentAcceleration(), currentDeceleration());
    if (Mathf::Approximately(target.sqrMagnitude(), 0)) motor->ApplyDrag(true, currentDrag());
    TryJump();
    ApplyJumpBoost();
    // Root motion only on the ground: in the air the jump carries the character.
    animator->SetApplyRootMotion(useRootMotion && isGrounded());
    UpdateAnimator(moveInput);
  }

  void UpdateAnimator(Vector3 move) {
    if (!animator) return;
    const float dt = Time::deltaTime();
    const Vector3 local = transform()->InverseTransformDirection(Vector3::ClampMagnitude(move, 1));
    float forward = local.z;
    if (!animator->applyRootMotion()) forward = Mathf::InverseLerp(0, speed, motor->forwardSpeed());
    animator->SetFloat(ForwardParam, forward, 0.1f, dt);
    animator->SetFloat(TurnParam, Mathf::Atan2(local.x, local.z), 0.1f, dt);
    animator->SetBool(OnGroundParam, isGrounded());
    if (!isGrounded()) animator->SetFloat(VerticalSpeedParam, motor->relativeVelocity().y, 0.1f, dt);
    // Which foot leads a jump, from where the run cycle is.
    const float cycle = Mathf::Repeat(animator->GetCurrentAnimatorStateInfo(0).normalizedTime + 0.2f, 1);
    const float leg = cycle < 0.5f ? forward : -forward;
    if (isGrounded()) animator->SetFloat(LeadingLegParam, leg);
  }
};

/// Steered by the player script like the base, with one more jump in the air.
class DoubleJumpMotor : public CharacterMotor {
 public:
  bool airJumpAvailable = true;

  void FixedUpdate() override {
    CharacterMotor::FixedUpdate();
    TryAirJump();
  }

  bool CanAirJump() {
    if (airJumpAvailable) return true;
    if (!isGrounded()) return false;
    airJumpAvailable = true;
    return true;
  }

  /// Ignores the jump buffer; the held-jump boost then applies with whatever boost time is left.
  void TryAirJump() {
    if (!CanAirJump() || !jumpReleased || !jumpHeld || isGrounded()) return;
    jumpReleased = false;
    airJumpAvailable = false;
    isBoosting = true;
    motor->SetVerticalSpeed(jumpSpeed());
  }
};

/// Moves by the movement axes turned to the main camera's heading, and turns to face where it goes.
class ThirdPersonMotor : public CharacterMotor {
 public:
  Ref<Transform> cameraTransform;

  void Awake() override {
    CharacterMotor::Awake();
    cameraTransform = Camera::main()->transform();
  }

  void Update() override {
    HoldJump(Input::GetButton(JumpButton));
    const Vector3 input{Input::GetAxisRaw(MoveHorizontalAxis), 0, Input::GetAxisRaw(MoveVerticalAxis)};
    moveInput = KitMath::CameraRelative(cameraTransform, input);
    motor->RotateTowards(true, moveInput, turnSpeed);
  }
};

/// Walks to the point clicked on the navigation mesh. The agent only plans; the motor body moves.
class NavClickMover : public CharacterMotor {
 public:
  bool autoBraking = true;
  float stoppingDistance = 1;
  LayerMask clickMask = 1;
  Ref<NavMeshAgent> agent;
  Vector3 desiredVelocity;

  void SetAutoBraking(bool on) {
    autoBraking = on;
    if (agent) agent->autoBraking = on;
  }
  void SetStoppingDistance(float v) {
    stoppingDistance = Mathf::Max(0.0f, v);
    if (agent) agent->stoppingDistance = stoppingDistance;
  }
  void OnValidate() override {
    CharacterMotor::OnValidate();
    SetAutoBraking(autoBraking);
    SetStoppingDistance(stoppingDistance);
  }

  void Awake() override {
    CharacterMotor::Awake();
    agent = GetComponent<NavMeshAgent>();
    if (!agent) {
      Debug::LogError("NavClickMover on " + name() + " has no NavMeshAgent");
      return;
    }
    agent->autoBraking = autoBraking;
    agent->stoppingDistance = stoppingDistance;
    agent->updatePosition = false;
    agent->updateRotation = false;
  }

  void Update() override {
    if (!agent) return;
    // Held, not only pressed: dragging the pointer keeps choosing the destination.
    if (Input::GetButton(ClickButton)) {
      RaycastHit hit;
      if (Physics::Raycast(Camera::main()->ScreenPointToRay(Input::mousePosition()), hit, Physics::Infinity,
                           clickMask))
        agent->SetDestination(hit.point);
    }
    UpdateAgent();
    motor->RotateTowards(true, desiredVelocity, turnSpeed);
  }

  void UpdateAgent() {
    const Vector3 relative = motor->relativeVelocity();
    agent->speed = speed;
    agent->acceleration = currentAcceleration();
    agent->SetVelocity({relative.x, 0, relative.z});
    agent->SetNextPosition(transform()->position());
    desiredVelocity = Vector3::zero;
    if (!agent->hasPath()) return;
    desiredVelocity = agent->desiredVelocity();
    if (KitMath::Flatten(agent->destination() - transform()->position()).magnitude() <= stoppingDistance) {
      desiredVelocity = Vector3::zero;
      agent->ResetPath();
    }
  }

  void FixedUpdate() override {
    motor->Step(true, desiredVelocity, currentAcceleration(), currentDeceleration());
    if (Mathf::Approximately(desiredVelocity.sqrMagnitude(), 0)) motor->ApplyDrag(true, currentDrag());
  }
};

}  // namespace player

COMPONENT(player::RootMotionRelay, FIELDS(animator, velocity));
COMPONENT(player::AnimatedCharacterMotor, BASE(player::CharacterMotor),
          FIELDS(useRootMotion, animator, relay), OPERATIONS(UpdateAnimator));
COMPONENT(player::DoubleJumpMotor, BASE(player::CharacterMotor), FIELDS(airJumpAvailable),
          OPERATIONS(CanAirJump, TryAirJump));
COMPONENT(player::ThirdPersonMotor, BASE(player::CharacterMotor), FIELDS(cameraTransform));
COMPONENT(player::NavClickMover, BASE(player::CharacterMotor),
          FIELDS(autoBraking, stoppingDistance, clickMask, agent, desiredVelocity), OPERATIONS(UpdateAgent));
