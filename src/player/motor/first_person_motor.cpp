// The first-person character: movement keys move it relative to where it faces, the mouse turns the
// body and tilts its own camera, and the cursor is captured while playing.

#include "engine/render/camera.h"
#include "engine/script.h"
#include "engine/services/cursor.h"
#include "names/input.h"
#include "player/motor/character_motor.h"

namespace player {

namespace {

constexpr std::string_view MoveHorizontalAxis = names::HorizontalAxisName;
constexpr std::string_view MoveVerticalAxis = names::VerticalAxisName;
constexpr std::string_view LookHorizontalAxis = "Mouse X";
constexpr std::string_view LookVerticalAxis = "Mouse Y";
constexpr std::string_view JumpButton = names::JumpAction;

}  // namespace

/// The mouse-look settings and state the first-person character holds: the body turns left and right
/// through its rigidbody, the camera tilts up and down within limits.
struct MouseLookRig {
  float xSensitivity = 2;  ///< degrees of body turn per unit of the horizontal look axis
  float ySensitivity = 2;  ///< degrees of camera tilt per unit of the vertical look axis
  bool clampPitch = true;
  float minimumPitch = -90;
  float maximumPitch = 90;
  bool smooth = false;
  float smoothTime = 5;  ///< fraction a second
  bool lockCursor = true;
  Quaternion characterTargetRotation = Quaternion::identity;
  Quaternion cameraTargetRotation = Quaternion::identity;
  bool cursorLocked = true;

  void Init(const Ref<Transform>& character, const Ref<Transform>& camera) {
    characterTargetRotation = character->localRotation();
    cameraTargetRotation = camera->localRotation();
  }

  void LookRotation(const Ref<MotorBody>& motor, const Ref<Transform>& camera) {
    const float yaw = Input::GetAxis(LookHorizontalAxis) * xSensitivity;
    const float pitch = Input::GetAxis(LookVerticalAxis) * ySensitivity;
    characterTargetRotation = characterTargetRotation * Quaternion::Euler(0, yaw, 0);
    cameraTargetRotation = cameraTargetRotation * Quaternion::Euler(-pitch, 0, 0);
    if (clampPitch) cameraTargetRotation = ClampPitch(cameraTargetRotation);
    if (smooth) {
      const float t = smoothTime * Time::deltaTime();
      motor->MoveRotation(Quaternion::Slerp(motor->rotation(), characterTargetRotation, t));
      camera->SetLocalRotation(Quaternion::Slerp(camera->localRotation(), cameraTargetRotation, t));
    } else {
      motor->MoveRotation(characterTargetRotation);
      camera->SetLocalRotation(cameraTargetRotation);
    }
    if (lockCursor) UpdateCursorLock();
  }

  void SetCursorLock(bool value) {
    lockCursor = value;
    if (!lockCursor) {
      Cursor::SetLockState(CursorLockMode::None);
      Cursor::SetVisible(true);
    }
  }

  void UpdateCursorLock() {
    if (!lockCursor) return;
    if (Input::GetKeyUp(KeyCode::Escape)) {
      cursorLocked = false;
    } else if (Input::GetMouseButtonUp(0)) {
      cursorLocked = true;
    }
    Cursor::SetLockState(cursorLocked ? CursorLockMode::Locked : CursorLockMode::None);
    Cursor::SetVisible(!cursorLocked);
  }

  Quaternion ClampPitch(Quaternion q) const {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1;
    const float angle = Mathf::Clamp(2 * 57.29578f * Mathf::Atan(q.x), minimumPitch, maximumPitch);
    q.x = Mathf::Tan(0.5f * 0.01745329f * angle);
    return q;
  }
};

class FirstPersonMotor : public CharacterMotor {
 public:
  float backwardSpeed = 2.5f;  ///< top speed moving backward
  float strafeSpeed = 3.5f;    ///< top speed moving only sideways
  MouseLookRig mouseLook;
  Ref<Camera> firstPersonCamera;

  void SetBackwardSpeed(float v) { backwardSpeed = Mathf::Max(0.0f, v); }
  void SetStrafeSpeed(float v) { strafeSpeed = Mathf::Max(0.0f, v); }
  void OnValidate() override {
    CharacterMotor::OnValidate();
    SetBackwardSpeed(backwardSpeed);
    SetStrafeSpeed(strafeSpeed);
  }

  void Awake() override {
    CharacterMotor::Awake();
    firstPersonCamera = GetComponentInChildren<Camera>(true);
    if (firstPersonCamera) {
      mouseLook.Init(transform(), firstPersonCamera->transform());
    } else {
      Debug::LogError("FirstPersonMotor on " + name() + " has no camera of its own to look through");
    }
  }

  void Update() override {
    moveInput = {Input::GetAxisRaw(MoveHorizontalAxis), 0, Input::GetAxisRaw(MoveVerticalAxis)};
    HoldJump(Input::GetButton(JumpButton));
    if (firstPersonCamera) mouseLook.LookRotation(motor, firstPersonCamera->transform());
  }

  /// Backward is slowest; sideways alone has its own limit; forward, or forward and sideways, is `speed`.
  float currentTopSpeed() const {
    if (moveInput.z < 0) return backwardSpeed;
    if (moveInput.z > 0) return speed;
    return moveInput.x != 0 ? strafeSpeed : speed;
  }

  void FixedUpdate() override {
    const float s = currentTopSpeed();
    const Vector3 target = Vector3::ClampMagnitude(moveInput * s, s);
    motor->Step(true, transform()->TransformDirection(target), currentAcceleration(), currentDeceleration());
    if (Mathf::Approximately(target.sqrMagnitude(), 0)) motor->ApplyDrag(true, currentDrag());
    TryJump();
    ApplyJumpBoost();
  }
};

}  // namespace player

RECORD(player::MouseLookRig,
       FIELDS(xSensitivity, ySensitivity, clampPitch, minimumPitch, maximumPitch, smooth, smoothTime,
              lockCursor, characterTargetRotation, cameraTargetRotation, cursorLocked));
COMPONENT(player::FirstPersonMotor, BASE(player::CharacterMotor),
          FIELDS(backwardSpeed, strafeSpeed, mouseLook, firstPersonCamera),
          PROPERTIES((currentTopSpeed, currentTopSpeed)));
