// Platforms that watch the player every frame: a lift that rises under the player's feet, a platform
// solid from above only, one the player can pass while near it, and a raft driven by walking on it.

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

namespace {
using player::FindPlayer;
}  // namespace

/// Rises a unit a second while the player stands on it left of the stop marker; no upper limit.
class StandOnLift : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  Ref<GameObject> stopMarker;

  void Start() { player = FindPlayer(); }

  void Update() {
    if (player->groundObject != gameObject()) return;
    if (player->transform()->position().x >= stopMarker->transform()->position().x) return;
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y + Time::deltaTime(), p.z});
  }
};

/// Solid while the player is above its underside, passable from below.
class OneWayPlatform : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  float feetOffset = 0;  ///< added to the player's y before the comparison

  void Start() { player = FindPlayer(); }

  void Update() {
    const Ref<Collider> collider = GetComponent<Collider>();
    const float underside = collider->bounds().min().y;
    if (player->transform()->position().y + feetOffset > underside &&
        player->lastTriggerObject != gameObject()) {
      collider->SetIsTrigger(false);
      return;
    }
    if (player->groundObject != gameObject()) collider->SetIsTrigger(true);
  }
};

/// Passable once the player's ground sensor has named it, for as long as the player stays within
/// `margin` of it; solid again when the player leaves.
class LatchedPassPlatform : public MonoBehaviour {
 public:
  /// The script name of the player's ground sensor, whose hitObject names what it found.
  static constexpr std::string_view PlayerModeScript = "GroundProbeSensor";

  Ref<player::PlayerController> player;
  float margin = 2;
  Ref<Component> playerMode;
  bool latched = false;

  void Start() {
    const Ref<GameObject> playerObject = GameObject::Find(names::PlayerObject);
    playerMode = playerObject->GetComponent(PlayerModeScript);
    player = playerObject->GetComponent<player::PlayerController>();
  }

  void Update() {
    if (ScriptField(playerMode, "hitObject").AsObject().Get() == gameObject().Get()) {
      latched = true;
    } else if (!latched) {
      return;
    }
    const Vector3 own = transform()->position();
    const Vector3 p = player->transform()->position();
    const bool near =
        own.x < p.x + margin && own.x > p.x - margin && own.y < p.y + margin && own.y > p.y - margin;
    if (near) {
      GetComponent<Collider>()->SetIsTrigger(true);
    } else {
      latched = false;
      GetComponent<Collider>()->SetIsTrigger(false);
    }
  }
};

/// A body the player drives by walking on it: pushed along x by the player's speed, gripping while the
/// player walks and slipping otherwise, and sounding with its own speed.
class WalkPropelledPlatform : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  bool onBoard = false;
  float pushFactor = 0;
  Ref<PhysicMaterial> movingMaterial;
  Ref<PhysicMaterial> restMaterial;

  void Start() {
    GetComponent<AudioSource>()->Stop();
    player = FindPlayer();
    GetComponent<AudioSource>()->Play();
  }

  void Update() {
    const float f = Time::deltaTime() * float(player->normalSmoothing);
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    const Ref<BoxCollider> box = GetComponent<BoxCollider>();
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    if (player->groundObject == gameObject() && player->isGrounded) {
      onBoard = true;
      sound->SetVolume(body->velocity().x / 20);  // signed: moving left leaves it silent
      if (player->moveInput.x != 0) {
        box->SetMaterial(movingMaterial);
        body->AddForce({player->body->velocity().x * pushFactor * f, 0, 0}, ForceMode::Force);
      } else {
        box->SetMaterial(restMaterial);
      }
    } else {
      onBoard = false;
      box->SetMaterial(restMaterial);
      sound->SetVolume(sound->volume() + (0 - sound->volume()) / 20 * f);
    }
  }
};

}  // namespace world

COMPONENT(world::StandOnLift, FIELDS(player, stopMarker));
COMPONENT(world::OneWayPlatform, FIELDS(player, feetOffset));
COMPONENT(world::LatchedPassPlatform, FIELDS(player, margin, playerMode, latched));
COMPONENT(world::WalkPropelledPlatform, FIELDS(player, onBoard, pushFactor, movingMaterial, restMaterial));
