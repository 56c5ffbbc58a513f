// A spinner that the character, the companion and thrown items set turning.

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "world/hinge_motors/motor_wheel_sound.h"

namespace world {

/// Spins its body in the character's facing direction while the character (or, once, the companion)
/// passes through its trigger, with a sound on the way in and sparks on the way through; a thrown item
/// leaving it strikes sparks from a spinner whose wheel has particles of its own.
class ImpactSpinner : public MonoBehaviour {
 public:
  Ref<GameObject> sparks;  ///< a ParticleSystem
  Ref<player::PlayerController> player;

  void Start() { player = player::FindPlayer(); }

  void OnTriggerEnter(Ref<Collider> contact) {
    if (!contact) return;
    const std::string& other = contact->name();
    if ((other == names::PlayerObject || other == names::CompanionObject) && GetComponent<Rigidbody>()) {
      Spin();
      Ref<AudioSource> audio = GetComponent<AudioSource>();
      audio->SetPitch(1.0f);
      audio->SetVolume(float(Random::Range(1, 7)) * 0.1f);  // 0.1 to 0.6, equally likely
      audio->Play();
    }
  }

  void OnTriggerExit(Ref<Collider> contact) {
    if (!contact || contact->name() != names::PropContactName) return;
    if (GetComponent<MotorWheelSound>()->particleObject && sparks) Sparkle();
  }

  void OnTriggerStay(Ref<Collider> contact) {
    if (!contact) return;
    if (contact->name() == names::PlayerObject) {
      Spin();
      if (sparks) Sparkle();
    }
    if (contact->name() == names::CompanionObject && sparks) Sparkle();
  }

 private:
  void Spin() {
    GetComponent<Rigidbody>()->AddTorque(0, 0, -1000 * Time::deltaTime() * player->facing, ForceMode::Force);
  }
  void Sparkle() { sparks->GetComponent<ParticleSystem>()->Emit(5); }
};

}  // namespace world

COMPONENT(world::ImpactSpinner, FIELDS(sparks, player));
