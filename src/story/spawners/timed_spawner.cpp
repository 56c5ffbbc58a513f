// A spot that appears once the story allows it and then dresses the thrown props that pass through it.

#include "engine/physics/collider.h"
#include "names/keys.h"
#include "names/objects.h"
#include "story/story_links.h"
#include "world/items/reactive_physics_prop.h"

namespace story {

/// Hidden until SpawnerEnableFlag is set, then revealed after a random moment, with a pop when the player
/// is near; the reveal is saved per scene, so later visits show the spot at once. A revealed spot pops
/// again for each thrown prop that enters it, hangs an object on the prop, drops it, and makes it a
/// short-lived prop that leaves `propSpawnPrefab` behind.
class TimedSpawner : public MonoBehaviour {
 public:
  static constexpr std::string_view SpawnerEnableFlag = "SpawnerEnableFlag";
  static constexpr std::string_view SpawnerKeyPrefix = "SpawnerKeyPrefix";
  static constexpr std::string_view SpawnerKeySuffix = "SpawnerKeySuffix";
  static constexpr float PopDepth = 8;
  static constexpr float PopRange = 10;  ///< the most the player may be above or below for the pop

  Ref<GameObject> popPrefab;
  Ref<GameObject> attachPrefab;
  Ref<GameObject> propSpawnPrefab;
  Ref<GameObject> revealObject;
  Ref<player::PlayerController> player;

  void Start() {
    player = FindPlayer();
    if (player->store->GetInt(std::string(SpawnerEnableFlag)) != 1) return;
    StartCoroutine(RevealSpot());
  }

  Coroutine RevealSpot() {
    const std::string key = std::string(SpawnerKeyPrefix) + state::CurrentSceneName(player->store) +
                            std::string(SpawnerKeySuffix);
    if (player->store->GetInt(key) == 1) {
      Reveal();
      co_return;
    }
    co_await WaitForSeconds(Random::Range(1.0f, 1.5f));
    Reveal();
    const float playerY = GameObject::Find(names::PlayerObject)->transform()->position().y;
    if (Mathf::Abs(transform()->position().y - playerY) <= PopRange) Pop();
    player->store->SetInt(key, 1);
  }

  void OnTriggerEnter(Ref<Collider> other) {
    if (other->gameObject()->name() != names::PropContactName) return;
    Pop();
    const Ref<world::ReactivePhysicsProp> prop = other->GetComponent<world::ReactivePhysicsProp>();
    StartCoroutine(prop->DelayedDrop());
    const Ref<GameObject> attached =
        Instantiate(attachPrefab, other->transform()->position(), Quaternion::identity);
    attached->transform()->SetParent(other->transform());
    prop->special = true;  // gone 5 seconds after it was made
    prop->replacementPrefab = propSpawnPrefab;
  }

 private:
  void Reveal() {
    revealObject->SetActive(true);
    GetComponent<Collider>()->SetEnabled(true);
  }
  void Pop() {
    const Vector3 at = transform()->position();
    Instantiate(popPrefab, Vector3(at.x, at.y, PopDepth), Quaternion::identity);
  }

  friend Binding<TimedSpawner>;
};

}  // namespace story

COMPONENT(story::TimedSpawner, FIELDS(popPrefab, attachPrefab, propSpawnPrefab, revealObject, player),
          OPERATIONS(RevealSpot));
