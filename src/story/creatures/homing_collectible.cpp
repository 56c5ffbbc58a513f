// Loot thrown out by a caught roaming creature: it slides toward the player, slowly and then faster,
// and is collected at the touch or three seconds after it appeared, wherever it is.

#include "engine/math/format.h"
#include "names/messages.h"
#include "story/creatures/creature_support.h"

namespace story {

class HomingCollectible : public MonoBehaviour {
 public:
  Ref<GameObject> playerObject;
  Ref<player::PlayerController> player;
  Ref<GameObject> reward;  ///< inactive inside; left behind under the scene's root
  float age = 0;           ///< seconds
  float lag = 10;          ///< divisor of the approach, easing toward 0.01
  float lagEase = 0.25f;
  float positionId = 0;  ///< the dropping creature's rounded x, written right after creation
  /// Set by the first collection: a touch in the frame the item times out, or a second contact, must not
  /// count it again before it is gone.
  bool collected = false;

  void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
  }

  void Update() {
    lag += (0.01f - lag) / lagEase * Time::deltaTime();
    Vector3 here = transform()->position();
    here.x += Time::deltaTime() * (playerObject->transform()->position().x - here.x) / lag;
    transform()->SetPosition(here);
    age += Time::deltaTime();
    if (age > 3) Collect();
  }

  void Collect() {
    if (collected) return;
    collected = true;
    const Ref<state::ProgressStore> store = player->store;
    const int bag = RaiseCounter(store, names::BagCount);
    RaiseCounter(store, names::CaughtCount);
    store->SetInt(std::string(names::CaughtKeyPrefix) + CurrentSceneName(store) + FormatFloat(positionId) +
                      std::string(names::DoneKeySuffix),
                  1);
    if (bag <= 1) player->controlPrompts->savedItems.Add(1);
    player->inventoryPanel->SendMessage(names::RefreshSlotsMessage);
    reward->SetActive(true);
    if (const Ref<GameObject> root = SceneRoot(store)) reward->transform()->SetParent(root->transform());
    Destroy(gameObject());
  }

  void OnTriggerEnter(Ref<Collider> other) {
    if (IsPlayer(other)) Collect();
  }
};

}  // namespace story

COMPONENT(story::HomingCollectible,
          FIELDS(playerObject, player, reward, age, lag, lagEase, positionId, collected),
          OPERATIONS(Collect));
