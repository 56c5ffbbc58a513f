#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace story {

/// The game's collectible. It stands in the scene or is thrown out by a dispenser; walking into its
/// pick-up box credits it to a counter, marks it taken in progress, plays a sound and leaves its effect
/// behind. A placed item taken once stays gone on later visits. The script sits on a small trigger object
/// inside the item; `item` is the item's root, which carries the body.
class PickupItem : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  Ref<GameObject> pickupEffect;  ///< inactive inside the item; while shown, nothing more is picked up
  Ref<AudioClip> spawnClip;
  Ref<AudioClip> pickupClip;
  Ref<GameObject> item;    ///< the root with the Rigidbody; its local position names the item in progress
  Ref<GameObject> source;  ///< the dispenser, set by it right after it creates the item
  int counterKind = 0;     ///< 0: `amount` to CollectibleCount; 1: one token; else nothing
  int amount = 1;
  bool destroyIfTaken = true;  ///< dispensers clear it on the items they create
  bool counted = false;        ///< credited already; credit comes once per item object
  bool countFromSource = false;

  void Start();
  void Update();
  void OnTriggerEnter(Ref<Collider> other);
  void PickUp();
  Coroutine BriefPause();
  /// Makes the item a free body and closes its pick-up box; dispensers call it right after creating it.
  void Release();
  Coroutine Settle();
  void AddToCounter();
  /// An item of a counting source is credited when it goes, picked up or not.
  void CountIfFromSource();
  void OnDisable() { CountIfFromSource(); }

  /// The key under which the item is marked taken, from where it stands now.
  std::string ItemKey() const;
};

}  // namespace story
