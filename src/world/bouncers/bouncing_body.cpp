// A body that a thrown item knocks away from the player, flying high with a clatter; and the mark that
// the player has passed it, which clears the way on later visits.

#include "engine/audio/audio.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

class BouncingBody : public MonoBehaviour {
 public:
  static constexpr float PassedX = -4.5f;  ///< the player has passed once left of this x...
  static constexpr float PassedY = -0.2f;  ///< ...and above this y
  static constexpr float LowY = -2.7f;     ///< at or below it the body takes its flight depth

  Ref<AudioClip> hitClip;    ///< for thrown items and ChimeContactName
  Ref<AudioClip> otherClip;  ///< for ContactPropName
  Ref<player::PlayerController> player;
  Ref<GameObject> soundObject;
  Ref<GameObject> removedIfPassed;
  float flightDepth = 12;
  float restDepth = 9;

  void Start() {
    player = player::FindPlayer();
    if (player->store->GetInt(std::string(names::BouncerPassedKey)) == 1) Destroy(removedIfPassed);
  }

  void Update() {
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    const Vector3 p = transform()->position();
    const float z = body->velocity().y > 0 || p.y <= LowY ? flightDepth : restDepth;
    transform()->SetPosition({p.x, p.y, z});
    if (soundObject->GetComponent<AudioSource>()->isPlaying()) body->SetIsKinematic(false);
    const Vector3 q = player->transform()->position();
    if (q.x < PassedX && q.y > PassedY) player->store->SetInt(std::string(names::BouncerPassedKey), 1);
  }

  void OnCollisionEnter(Collision collision) {
    if (player->overlay->gameObject()->GetComponent<Image>()->color.a >= 0.1f) return;
    const Ref<AudioSource> sound = soundObject->GetComponent<AudioSource>();
    sound->SetPitch(Random::Range(0.6f, 1.3f));
    const std::string& other = collision.gameObject->name();
    if (other == names::ChimeContactName) {
      sound->PlayOneShot(hitClip);
      return;
    }
    if (other == names::PropContactName) {
      const Ref<Rigidbody> body = GetComponent<Rigidbody>();
      body->SetIsKinematic(false);
      const bool playerRight = player->transform()->position().x >= transform()->position().x;
      Vector3 v = body->velocity();
      body->SetVelocity({playerRight ? -5.0f : 5.0f, v.y, v.z});
      v = body->velocity();
      body->SetVelocity({v.x, float(Random::Range(12, 15)), v.z});
      sound->PlayOneShot(hitClip);
    }
    if (other == names::ContactPropName) sound->PlayOneShot(otherClip);
  }
};

}  // namespace world

COMPONENT(world::BouncingBody,
          FIELDS(hitClip, otherClip, player, soundObject, removedIfPassed, flightDepth, restDepth));
