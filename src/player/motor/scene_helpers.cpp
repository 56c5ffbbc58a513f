// Small components that complete the character kit in a scene: a model tilted to the slope, a camera
// rig that trails a character, a switcher among five characters, and two kinematic platforms.

#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "player/motor/character_motor.h"
#include "player/motor/kit_math.h"
#include "player/motor/motor_body.h"

namespace player {

/// Tilts a character's model to the slope under it, easing in; runs after the body has moved.
class GroundAligner : public MonoBehaviour {
 public:
  bool alignToGround = true;
  Ref<Transform> target;   ///< the model to tilt
  float minimumAngle = 5;  ///< degrees; flatter slopes count as flat
  float alignSpeed = 240;  ///< degrees, used as a fraction a second in radians
  Ref<MotorBody> motor;
  Quaternion tilt = Quaternion::identity;  ///< relative to the body

  /// Either value puts the model back in line with the body.
  void SetAlignToGround(bool on) {
    alignToGround = on;
    if (target) target->SetRotation(transform()->rotation());
  }
  void SetMinimumAngle(float v) { minimumAngle = Mathf::Clamp(v, 0.0f, 360.0f); }
  void SetAlignSpeed(float v) { alignSpeed = Mathf::Max(0.0f, v); }
  void OnValidate() {
    SetAlignToGround(alignToGround);
    SetMinimumAngle(minimumAngle);
    SetAlignSpeed(alignSpeed);
  }

  void Awake() {
    motor = GetComponent<MotorBody>();
    tilt = target->rotation();
  }

  void LateUpdate() {
    if (!alignToGround) return;
    const Quaternion wanted = motor->groundAngle < minimumAngle
                                  ? Quaternion::identity
                                  : Quaternion::FromToRotation(Vector3::up, motor->groundNormal);
    tilt = Quaternion::Slerp(tilt, wanted, alignSpeed * 0.017453292f * Time::deltaTime());
    target->SetRotation(tilt * transform()->rotation());
  }
};

/// Stands `distance` behind its target along its own forward axis and eases after it.
class FollowRig : public MonoBehaviour {
 public:
  Ref<Transform> target;
  float distance = 15;
  float followSpeed = 3;

  void SetDistance(float v) { distance = Mathf::Max(0.0f, v); }
  void SetFollowSpeed(float v) { followSpeed = Mathf::Max(0.0f, v); }
  void OnValidate() {
    SetDistance(distance);
    SetFollowSpeed(followSpeed);
  }

  void Start() { transform()->SetPosition(Wanted()); }
  void LateUpdate() {
    transform()->SetPosition(
        Vector3::Lerp(transform()->position(), Wanted(), followSpeed * Time::deltaTime()));
  }

 private:
  Vector3 Wanted() const { return target->position() - transform()->forward() * distance; }
};

/// Shows one of five characters at a time with its name and a caption; the fifth looks through its own
/// camera, so the follow rig is hidden while it is shown.
class CharacterSwitcher : public MonoBehaviour {
 public:
  Ref<FollowRig> followRig;
  List<Ref<CharacterMotor>> characters{{}, {}, {}, {}, {}};
  Ref<Text> nameLabel;
  Ref<Text> captionLabel;
  int index = 0;
  List<std::string> captions{"", "", "", "", ""};

  void Start() {
    const std::string walk = "Walk it about and watch how it moves.";
    captions = {walk, "Press jump again in the air to jump once more.", "It walks the way the camera faces.",
                walk, "Look around with the mouse; Escape frees the cursor."};
    Select(0);
  }

  void Select(int i) {
    if (i == index) return;
    characters[index]->gameObject()->SetActive(false);
    if (i == 4) followRig->gameObject()->SetActive(false);
    index = i;
    characters[index]->gameObject()->SetActive(true);
    nameLabel->SetText(characters[index]->gameObject()->name());
    captionLabel->SetText(captions[index]);
    if (index != 4) {
      followRig->gameObject()->SetActive(true);
      followRig->target = characters[index]->transform();
    }
  }
  void Select0() { Select(0); }
  void Select1() { Select(1); }
  void Select2() { Select(2); }
  void Select3() { Select(3); }
  void Select4() { Select(4); }
};

/// A platform that travels to `offset` and back on an eased path, out and back in twice `period`.
class KinematicMover : public MonoBehaviour {
 public:
  float period = 3;  ///< seconds each way, never below 1
  Vector3 offset;
  Ref<Rigidbody> body;
  Vector3 startPosition;
  Vector3 endPosition;

  void SetPeriod(float v) { period = Mathf::Max(1.0f, v); }
  void OnValidate() { SetPeriod(period); }

  void Start() {
    body = GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    startPosition = transform()->position();
    endPosition = startPosition + offset;
  }
  void FixedUpdate() {
    const float t = Mathf::PingPong(Time::time(), period);
    body->MovePosition(Vector3::Lerp(startPosition, endPosition, KitMath::SineEase(t, period)));
  }
};

/// A platform that turns about the world's vertical axis at a constant rate, from a heading of 0.
class KinematicSpinner : public MonoBehaviour {
 public:
  float degreesPerSecond = 30;
  Ref<Rigidbody> body;
  float angle = 0;

  void SetDegreesPerSecond(float v) { degreesPerSecond = Mathf::Clamp(v, -360.0f, 360.0f); }
  void SetAngle(float v) { angle = KitMath::WrapAngle(v); }
  void OnValidate() {
    SetDegreesPerSecond(degreesPerSecond);
    SetAngle(angle);
  }

  void Awake() {
    body = GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
  }
  void FixedUpdate() {
    SetAngle(angle + degreesPerSecond * Time::deltaTime());
    body->MoveRotation(Quaternion::Euler(0, angle, 0));
  }
};

}  // namespace player

COMPONENT(player::GroundAligner, FIELDS(alignToGround, target, minimumAngle, alignSpeed, motor, tilt),
          OPERATIONS(SetAlignToGround));
COMPONENT(player::FollowRig, FIELDS(target, distance, followSpeed));
COMPONENT(player::CharacterSwitcher, FIELDS(followRig, characters, nameLabel, captionLabel, index, captions),
          OPERATIONS(Select, Select0, Select1, Select2, Select3, Select4));
COMPONENT(player::KinematicMover, FIELDS(period, offset, body, startPosition, endPosition));
COMPONENT(player::KinematicSpinner, FIELDS(degreesPerSecond, body, angle));
