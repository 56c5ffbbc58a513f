// Surfaces that react to the player: a plank that tips under the player's weight, a pad that turns the
// plank into a catapult when a thrown item lands on it, a surface that grips while the player walks, and
// a soft surface that the player's feet sink into and leave marks on.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

namespace {
using player::FindPlayer;
}  // namespace

/// Leans 20 degrees per unit of the player's offset from its centre, the end under the player going
/// down, and levels six times as fast as it tips.
class TiltingPlatform : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  float offsetX = 0;  ///< plank x minus player x
  bool tiltEnabled = true;

  void Start() { player = FindPlayer(); }

  void Update() {
    offsetX = transform()->position().x - player->transform()->position().x;
    if (!tiltEnabled) return;
    const Quaternion current = transform()->rotation();
    if (player->groundObject == gameObject()) {
      transform()->SetRotation(
          Quaternion::Slerp(current, Quaternion::Euler(0, 0, offsetX * 20), Time::deltaTime()));
    } else {
      transform()->SetRotation(Quaternion::Slerp(current, Quaternion::Euler(0, 0, 0), Time::deltaTime() * 6));
    }
  }
};

class BouncePad : public MonoBehaviour {
 public:
  static constexpr std::string_view PlankObject = "PlankObject";

  Ref<player::PlayerController> player;
  int bounceForce = 14;
  float pushFactor = 0;  ///< sideways launch speed per unit of the player's offset on the plank
  Ref<TiltingPlatform> plank;
  bool pushEnabled = true;

  void Start() {
    player = FindPlayer();
    plank = GameObject::Find(PlankObject)->GetComponent<TiltingPlatform>();
  }

  void OnCollisionEnter(Collision collision) {
    if (player->overlay->gameObject()->GetComponent<Image>()->color.a >= 0.1f) return;
    const Ref<GameObject> ground = player->groundObject;
    if (collision.gameObject->name() != names::PropContactName || !ground || ground->name() != PlankObject ||
        !player->isGrounded)
      return;
    GetComponent<AudioSource>()->Play();
    GameObject::Find(names::BouncePadAnimObject)->GetComponent<Animation>()->Play();
    player->Bounce(float(bounceForce));
    if (pushEnabled) {
      Vector3 v = player->body->velocity();
      v.x = pushFactor * -plank->offsetX;
      player->body->SetVelocity(v);
    }
  }
};

/// Gives its collider one friction material while the player walks on it and another otherwise.
class PhysicMaterialAssigner : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  Ref<PhysicMaterial> movingMaterial;
  Ref<PhysicMaterial> restingMaterial;

  void Start() { player = FindPlayer(); }

  void Update() {
    const bool walking = player->groundObject == gameObject() && player->moveInput.x != 0;
    GetComponent<BoxCollider>()->SetMaterial(walking ? movingMaterial : restingMaterial);
  }
};

/// While the player touches it, keeps the player's ground marker just below the surface under the feet
/// and now and then leaves a prefab where the player walks.
class SurfaceContactEffect : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  bool inContact = false;
  float sinkDepth = 0.06f;
  Ref<GameObject> spawnPrefab;
  bool moveMarker = true;  ///< the marker and the animator flag are handled only when set

  void Start() { player = FindPlayer(); }

  void Update() {
    if (!inContact) return;
    const float h = player->GroundCheck(1.0f);
    const Vector3 p = player->transform()->position();
    if (h >= p.y + 0.5f || player->groundY == 0) {
      player->SetAnimatorFlag(true);
      return;
    }
    if (moveMarker) {
      const Ref<Transform> marker = player->groundMarker->transform();
      Vector3 m = marker->position();
      marker->SetPosition({m.x, h - sinkDepth, m.z});
      m = marker->position();
      marker->SetPosition({p.x, m.y, m.z});
      player->SetAnimatorFlag(false);
    }
    if (spawnPrefab && player->isMoving && !player->isJumping && Random::Range(0, 10) == 9)
      Instantiate(spawnPrefab, Vector3(p.x, p.y, p.z - 0.5f), Quaternion::identity);
  }

  void OnCollisionEnter(Collision collision) {
    if (collision.gameObject->name() != names::PlayerObject) return;
    if (moveMarker) player->SetAnimatorFlag(false);
    inContact = true;
  }

  void OnCollisionExit(Collision collision) {
    if (collision.gameObject->name() != names::PlayerObject) return;
    if (moveMarker) player->SetAnimatorFlag(true);
    inContact = false;
  }
};

}  // namespace world

COMPONENT(world::TiltingPlatform, FIELDS(player, offsetX, tiltEnabled));
COMPONENT(world::BouncePad, FIELDS(player, bounceForce, pushFactor, plank, pushEnabled));
COMPONENT(world::PhysicMaterialAssigner, FIELDS(player, movingMaterial, restingMaterial));
COMPONENT(world::SurfaceContactEffect, FIELDS(player, inContact, sinkDepth, spawnPrefab, moveMarker));
