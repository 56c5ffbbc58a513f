// Loose bodies with random motion: one kicked up each time a named object's animation starts, and
// debris that tumbles off to the right and is gone past x = 9.

#include "engine/animation/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

/// A loose body resting on `contactObject`: each time the driver's animation starts playing it is
/// kicked up once with a random force and spin. The animation must stop and start again before the next
/// kick.
class RandomImpulse : public MonoBehaviour {
 public:
  Ref<GameObject> contactObject;
  Ref<GameObject> driverObject;  ///< BouncePadAnimObject, with a legacy Animation
  bool touching = false;         ///< the latest collision report was with contactObject
  bool kicked = false;           ///< kicked for the current playing of the animation

  void Start() { driverObject = GameObject::Find(names::BouncePadAnimObject); }

  void OnCollisionStay(const Collision& collision) { touching = collision.gameObject == contactObject; }

  void Update() {
    if (!touching) return;
    if (!driverObject->GetComponent<Animation>()->isPlaying()) {
      kicked = false;
      return;
    }
    if (kicked) return;
    Ref<Rigidbody> body = GetComponent<Rigidbody>();
    body->AddForce(Vector3(0, float(Random::Range(150, 200)), 0), ForceMode::Force);
    body->AddTorque(Vector3(0, 0, float(Random::Range(-100, 100))), ForceMode::Force);
    kicked = true;
  }
};

/// A piece of debris that throws itself toward +x and up at random speeds and spin, and goes once it
/// has passed x = 9.
class RandomTumble : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;  ///< found, not used

  void Start() {
    player = player::FindPlayer();
    Ref<Rigidbody> body = GetComponent<Rigidbody>();
    Vector3 velocity = body->velocity();
    velocity.x = float(Random::Range(1, 10));
    body->SetVelocity(velocity);
    velocity = body->velocity();
    velocity.y = float(Random::Range(1, 8));
    body->SetVelocity(velocity);
    Vector3 spin = body->angularVelocity();
    spin.z = float(Random::Range(1, 20));
    body->SetAngularVelocity(spin);
  }

  void Update() {
    if (transform()->position().x > 9.0f) Destroy(gameObject());
  }
};

}  // namespace world

COMPONENT(world::RandomImpulse, FIELDS(contactObject, driverObject, touching, kicked));
COMPONENT(world::RandomTumble, FIELDS(player));
