// Physics props driven by the scene or by contacts: a spawner that throws out its prefabs once, a body
// that a thrown item sets spinning, a hinged body kept swinging by random pushes, and a hopper that
// counts what is dropped into it.

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics2d.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "story/collectibles/pickup_item.h"
#include "world/items/reactive_physics_prop.h"

namespace world {

namespace {
using player::FindPlayer;
}  // namespace

/// Throws out each of its prefabs once, at the start of the scene, and releases the collectibles among
/// them.
class RandomSpawner : public MonoBehaviour {
 public:
  List<Ref<GameObject>> prefabs;

  void Start() {
    player = FindPlayer();
    SpawnAll();
  }

  void SpawnAll() {
    const Ref<GameObject> root = state::SceneRoot(player->store);
    const Vector3 own = transform()->position();
    for (const Ref<GameObject>& prefab : prefabs) {
      const Ref<GameObject> made = Instantiate(prefab, Vector3(own.x, own.y, 9), Quaternion::identity);
      if (const Ref<Rigidbody> body = made->GetComponent<Rigidbody>()) {
        body->SetVelocity({Random::Range(-2.0f, 2.0f), float(Random::Range(3, 8)), 0});
        if (made->name() == names::ItemCloneNameA || made->name() == names::ItemCloneNameB) {
          const Ref<Transform> holder = made->transform()->Find(names::ItemHolderName);
          const Ref<Transform> trigger = holder->Find(names::ItemTriggerName);
          trigger->GetComponent<story::PickupItem>()->Release();
        }
      }
      made->transform()->SetParent(root->transform());
    }
  }

 private:
  Ref<player::PlayerController> player;

  friend Binding<RandomSpawner>;
};

/// A thrown item that touches it bursts into its effect and sets the body spinning.
class SpinOnContact : public MonoBehaviour {
 public:
  float spinSpeed = 4;  ///< radians a second about z

  void OnTriggerEnter(Ref<Collider> other) {
    if (other->gameObject()->name() != names::PropContactName) return;
    other->GetComponent<ReactivePhysicsProp>()->SpawnAndDestroy();
    const Ref<Rigidbody> body = GetComponent<Rigidbody>();
    const Vector3 spin = body->angularVelocity();
    body->SetAngularVelocity({spin.x, spin.y, spinSpeed});
  }
};

/// Keeps a hinged body swinging with random pushes about z.
class RandomTorqueSwinger : public MonoBehaviour {
 public:
  float torqueStep = -2;  ///< its sign sets the direction of the pushes
  bool flattenRotation = false;

  void Start() {
    player = FindPlayer();
    if (const Ref<HingeJoint> hinge = GetComponent<HingeJoint>()) hinge->SetUseMotor(false);
    if (const Ref<HingeJoint2D> hinge = GetComponent<HingeJoint2D>()) hinge->SetUseMotor(false);
  }

  void Update() {
    if (flattenRotation) {
      Vector3 e = transform()->eulerAngles();
      transform()->SetEulerAngles({0, e.y, e.z});
      e = transform()->eulerAngles();
      transform()->SetEulerAngles({e.x, 0, e.z});
    }
    const float unit = Time::deltaTime() * float(player->normalSmoothing);
    if (const Ref<Rigidbody> body = GetComponent<Rigidbody>())
      body->AddTorque({0, 0, torqueStep * 0.5f * unit * float(Random::Range(0, 3))}, ForceMode::Force);
    if (const Ref<Rigidbody2D> body = GetComponent<Rigidbody2D>())
      body->AddTorque(torqueStep * 0.5f * unit * float(Random::Range(0, 3)));
  }

 private:
  Ref<player::PlayerController> player;

  friend Binding<RandomTorqueSwinger>;
};

/// Counts the chimes dropped into its trigger, lowers its target half a unit for each, and reports once
/// enough have arrived.
class DropInCounter : public MonoBehaviour {
 public:
  static constexpr std::string_view DropReactState = "DropReactState";
  static constexpr float CompletedHeight = -0.02f;

  float dropCount = 0;
  float smoothing = 20;
  Ref<GameObject> reactObject;
  float startHeight = 0;
  float stepPerDrop = 0.5f;
  Ref<GameObject> target;
  Ref<GameObject> messageObject;
  int requiredDrops = 8;

  void Start() {
    player = FindPlayer();
    if (player->store->GetInt(std::string(names::BouncerPassedKey)) == 1) {
      const Vector3 p = target->transform()->position();
      target->transform()->SetPosition({p.x, CompletedHeight, p.z});
      SetEnabled(false);
    }
    startHeight = target->transform()->position().y;
  }

  void Update() {
    const Vector3 p = target->transform()->position();
    const float goal = startHeight - dropCount * stepPerDrop;
    target->transform()->SetPosition({p.x, p.y + Time::deltaTime() * ((goal - p.y) / smoothing), p.z});
  }

  void OnTriggerEnter(Ref<Collider> other) {
    const Ref<GameObject> dropped = other->gameObject();
    if (dropped->name() != names::ChimeContactName) return;
    dropCount += 1;
    reactObject->GetComponent<Animator>()->Play(DropReactState);
    if (dropCount >= float(requiredDrops)) {
      player->store->SetInt(std::string(names::BouncerPassedKey), 1);
      messageObject->GetComponent(names::HeightTargetScript)->SendMessage(names::HeightMessage);
    }
    Destroy(dropped);
  }

 private:
  Ref<player::PlayerController> player;

  friend Binding<DropInCounter>;
};

}  // namespace world

COMPONENT(world::RandomSpawner, FIELDS(prefabs, player), OPERATIONS(SpawnAll));
COMPONENT(world::SpinOnContact, FIELDS(spinSpeed));
COMPONENT(world::RandomTorqueSwinger, FIELDS(torqueStep, flattenRotation, player));
COMPONENT(world::DropInCounter, FIELDS(dropCount, smoothing, reactObject, startHeight, stepPerDrop, target,
                                       messageObject, requiredDrops, player));
