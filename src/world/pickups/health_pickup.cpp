// A pickup that heals the player by a point: it falls and lands under physics, can be taken a second
// after it appears, and then rides above the player's head while its animation and sound play.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

class HealthPickup : public MonoBehaviour {
 public:
  static constexpr float ArmTime = 1;        ///< seconds before it can be taken
  static constexpr float RideHeight = 2.5f;  ///< above the player's position once taken

  Ref<player::PlayerController> player;
  bool taken = false;
  float armTimer = 0;
  bool effectsPlayed = false;
  Ref<GameObject> trailObject;

  void Start() {
    transform()->SetRotation(Quaternion::Euler(0, 0, 0));
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y, 9});
    player = player::FindPlayer();
  }

  void Update() {
    if (armTimer <= ArmTime) {
      armTimer += Time::deltaTime();
      return;
    }
    const Vector3 p = player->transform()->position();
    if (taken) {
      transform()->SetPosition({p.x, p.y + RideHeight, p.z});
      if (!effectsPlayed) {
        GetComponent<Animation>()->Play();
        GetComponent<AudioSource>()->Play();
        effectsPlayed = true;
      }
      GetComponent<Collider>()->SetEnabled(false);
      GetComponent<Rigidbody>()->SetIsKinematic(true);
      return;
    }
    const Vector3 own = transform()->position();
    const bool inReach = own.x - 1 < p.x && p.x < own.x + 1 && own.y - 2 < p.y && p.y < own.y + 1;
    if (inReach && player->health != 0) {
      player->Heal(1.0f);
      taken = true;
    }
  }

  void DestroySelf() { Destroy(gameObject()); }

  /// Touching down ends the trail and keeps the pickup from sliding or turning; nothing while it rises.
  void Land() {
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    if (body->velocity().y > 0) return;
    trailObject->GetComponent<ParticleSystem>()->SetLoop(false);
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                         RigidbodyConstraints::FreezeRotation);
  }

  void OnCollisionEnter(Collision) { Land(); }
};

}  // namespace world

COMPONENT(world::HealthPickup, FIELDS(player, taken, armTimer, effectsPlayed, trailObject),
          OPERATIONS(DestroySelf, Land));
