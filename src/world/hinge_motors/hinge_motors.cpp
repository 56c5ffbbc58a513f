// Mechanisms on a hinge: a motor wheel that appears once the rock has fallen and carries the player up
// its belt, a rocking hinge whose creak follows its spin, and a swinging door that a thrown item knocks
// loose.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "world/hinge_motors/motor_wheel_sound.h"

namespace world {

/// A motor-driven wheel or belt, present only once RockFallenKey is 1. Its motor is set every frame and
/// it carries the player up and to the right while the player stands on a surface named
/// MotorSurfaceName.
class MotorHingeDriver : public MonoBehaviour {
 public:
  static constexpr std::string_view MotorSurfaceName = "MotorSurfaceName";

  float targetVolume = 0;
  Ref<GameObject> doneHideObject;
  int scaleX = 10;  ///< own local x scale once running
  Ref<GameObject> doneShowObject;
  Ref<GameObject> motorObject;  ///< carries the body, the hinge, an Animation and an AudioSource
  float motorForce = 3.2f;
  float motorVelocity = -30;  ///< degrees a second
  /// Read at start-up as the scene set it, then replaced by the one on PlayerObject.
  Ref<player::PlayerController> player;
  float carrySpeed = 1;  ///< units a second

  void Start() {
    if (player->store->GetInt(std::string(names::RockFallenKey)) == 1) {
      const Vector3 scale = transform()->localScale();
      transform()->SetLocalScale({float(scaleX), scale.y, scale.z});
      targetVolume = 1;
      doneShowObject->SetActive(true);
      motorObject->GetComponent<Animation>()->Stop();
      motorObject->GetComponent<AudioSource>()->Play();
      if (doneHideObject) doneHideObject->SetActive(false);
    } else {
      gameObject()->SetActive(false);
    }
    player = player::FindPlayer();
  }

  void Update() {
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    sound->SetVolume(sound->volume() + (targetVolume - sound->volume()) / 20);  // per frame

    const Ref<HingeJoint> hinge = motorObject->GetComponent<HingeJoint>();
    hinge->SetUseMotor(true);
    JointMotor motor = hinge->motor();
    motor.targetVelocity = motorVelocity;
    hinge->SetMotor(motor);
    motor = hinge->motor();
    motor.force = motorForce;
    hinge->SetMotor(motor);

    const Ref<GameObject> ground = player->groundObject;
    const Ref<Transform> p = player->transform();
    if (ground && ground->name() == MotorSurfaceName && p->position().y > 0.2f) {
      const float step = Time::deltaTime() * carrySpeed;
      Vector3 position = p->position();
      p->SetPosition({position.x, position.y + step, position.z});
      position = p->position();
      p->SetPosition({position.x + step * 1.3f, position.y, position.z});
    }
  }
};

void MotorWheelSound::Update() {
  const Ref<HingeJoint> hinge = GetComponent<HingeJoint>();
  JointMotor motor = hinge->motor();
  motor.targetVelocity += accel / accelDivisor;
  hinge->SetMotor(motor);
  if (hinge->motor().targetVelocity > 0) {
    accel -= 0.0003f;
  } else {
    accel += 0.0003f;
  }
  if (soundOn) {
    const float spin = Mathf::Abs(GetComponent<Rigidbody>()->angularVelocity().z);
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    sound->SetVolume(spin * 0.125f);
    sound->SetPitch(spin + 0.3f);
  }
}

/// A hinged door that swings by its animation and creaks louder as the player comes near, until a thrown
/// item knocks it loose onto a spring.
class HingeSpringDoor : public MonoBehaviour {
 public:
  /// The swing clip, and the prefix of the hit key.
  static constexpr std::string_view DoorSwingName = "DoorSwingName";

  float dx = 0, dy = 0;  ///< player position minus own
  float distance = 0;
  float targetVolume = 0;
  Ref<player::PlayerController> player;
  Ref<GameObject> playerObject;
  bool struck = false;
  Ref<GameObject> showOnHit;
  Ref<GameObject> hideOnHitA;
  Ref<GameObject> hideOnHitB;
  bool setPieceSound = false;  ///< sound only during a set piece, which also mutes the music

  void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    GetComponent<Animation>()->Play(DoorSwingName);
  }

  void Update() {
    const Vector3 own = transform()->position();
    const Vector3 p = player->transform()->position();
    dx = p.x - own.x;
    dy = p.y - own.y;
    distance = Mathf::Sqrt(dx * dx + dy * dy);
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    sound->SetVolume(sound->volume() + (targetVolume - sound->volume()) / 10 *
                                           (Time::deltaTime() * float(player->normalSmoothing)));
    if (setPieceSound) {
      if (!player->levelInputBlock) {
        targetVolume = 0;
        return;
      }
      GameObject::Find(names::MusicObjectA)->GetComponent<AudioSource>()->SetVolume(0);
    }
    targetVolume = 0.7f - distance / 10;
  }

  void OnCollisionEnter(Collision collision) {
    if (collision.gameObject->name() != names::PropContactName || struck) return;
    hideOnHitB->SetActive(false);
    hideOnHitA->SetActive(false);
    showOnHit->SetActive(true);
    const Ref<HingeJoint> hinge = GetComponent<HingeJoint>();
    JointSpring spring = hinge->spring();
    spring.spring = 20;
    hinge->SetSpring(spring);
    GetComponent<AudioSource>()->Stop();
    GetComponent<Animation>()->Stop();
    const std::string scene = player->store->GetString(std::string(names::ResumeScene));
    player->store->SetInt(std::string(DoorSwingName) + scene, 1);
    struck = true;
    GetComponent<Collider>()->SetIsTrigger(true);
  }
};

}  // namespace world

COMPONENT(world::MotorHingeDriver, FIELDS(targetVolume, doneHideObject, scaleX, doneShowObject, motorObject,
                                          motorForce, motorVelocity, player, carrySpeed));
COMPONENT(world::MotorWheelSound, FIELDS(accel, accelDivisor, soundOn, particleObject));
COMPONENT(world::HingeSpringDoor, FIELDS(dx, dy, distance, targetVolume, player, playerObject, struck,
                                         showOnHit, hideOnHitA, hideOnHitB, setPieceSound));
