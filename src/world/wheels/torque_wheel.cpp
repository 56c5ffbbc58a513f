// A mill wheel or turnstile that the player turns by standing in it and that thrown items kick.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

/// Turns its wheel about z: the player standing in the wheel's trigger pushes it in its facing
/// direction, a thrown item is swallowed and kicks it by its horizontal speed. Each push plays the
/// parent's wheel state and turns the parent's sound up, from where it fades. The huge torques are held
/// back by the wheel body's spin cap.
class TorqueWheel : public MonoBehaviour {
 public:
  static constexpr std::string_view WheelStateName = "WheelStateName";

  Ref<AudioClip> hitSound;
  Ref<player::PlayerController> player;
  Ref<AudioSource> parentAudio;

  void Start() {
    player = player::FindPlayer();
    parentAudio = transform()->parent()->GetComponent<AudioSource>();
  }

  void Update() {
    // Half of the volume a second, continuously.
    parentAudio->SetVolume(parentAudio->volume() + (0 - parentAudio->volume()) * Time::deltaTime() * 0.5f);
  }

  void OnTriggerStay(Ref<Collider> other) {
    if (other->name() == names::PlayerObject) {
      PlayWheelState();
      parentAudio->SetVolume(1);
      GetComponent<Rigidbody>()->AddTorque(0, 0, Time::deltaTime() * player->facing * 1e8f);
    }
    if (other->name() == names::PropContactName) {
      PlayWheelState();
      parentAudio->PlayOneShot(hitSound);
      parentAudio->SetVolume(1);
      Destroy(other->gameObject());
      const float itemSpeedX = other->attachedRigidbody()->velocity().x;
      GetComponent<Rigidbody>()->AddTorque(0, 0, Time::deltaTime() * itemSpeedX * 1e12f);
    }
  }

 private:
  void PlayWheelState() {
    if (Ref<Animator> animator = transform()->parent()->GetComponent<Animator>())
      animator->Play(WheelStateName);
  }
};

}  // namespace world

COMPONENT(world::TorqueWheel, FIELDS(hitSound, player, parentAudio));
