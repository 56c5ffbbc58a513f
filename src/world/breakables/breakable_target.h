#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"

namespace engine {
class Material;
}

namespace player {
class PlayerController;
}

namespace world {

/// On a trigger child of a scene prop (the parent carries the prop's Renderer, Animation and
/// AudioSource): makes the prop react to thrown items and to the player landing on it. The role goes by
/// the name of its own object: TargetName swallows items, counts hits and breaks into rewards;
/// BouncePadName bounces the player and messages a named object after some bounces; the item receiver
/// (names::ItemReceiverObject) bounces the player with a burst; any other prop wobbles, and a special
/// item marks it for good. The done entry is written when it breaks or when a reward taken from it says so.
class BreakableTarget : public MonoBehaviour {
 public:
  static constexpr std::string_view TargetName = "TargetName";
  static constexpr std::string_view BouncePadName = "BouncePadName";
  static constexpr std::string_view HitClipName = "HitClipName";
  static constexpr std::string_view TargetDoneKeyPrefix = "TargetDoneKeyPrefix";
  static constexpr std::string_view TargetMarkKeyPrefix = "TargetMarkKeyPrefix";
  static constexpr std::string_view TargetMarkKeySuffix = "TargetMarkKeySuffix";
  static constexpr int kMarkedLayer = 20;

  Ref<GameObject> burstObject;  ///< hidden at start
  int bounceForce = 15;
  int unlockPlayer = 0;  ///< the receiver: not 0 frees the player's controls on landing
  Ref<Material> normalMaterial;
  Ref<Material> markedMaterial;
  Ref<AudioClip> markSound;
  int hitsLeft = 20;
  Ref<GameObject> rewardPrefab;
  bool saveWhenBroken = true;
  bool specialOnly = false;  ///< only a special item breaks it, at once
  Ref<GameObject> removeWhenDone;
  Ref<GameObject> showWhenDone;
  Ref<GameObject> hideWhenDone;
  std::string messageTarget;  ///< object name
  std::string messageScript;
  std::string messageName;
  List<Ref<GameObject>> rewardPieces;

  Ref<player::PlayerController> player;
  float positionId = 0;  ///< Round(x * 100) of the start position
  std::string doneKey;
  bool marked = false;

  void Awake();
  void Start();
  void OnTriggerEnter(Ref<Collider> other);
  void ReplayBurst();
  void MarkHit();
  Coroutine HitReaction(bool bounce);
  Coroutine Break();
  /// The done entry set and the target gone; a reward taken from it calls this.
  void SaveDoneAndVanish();
  void SpawnReward();
  void SpawnRewardPieces();
  void ShowBurst();

 private:
  std::string MarkKey() const;
  void ApplyDoneState();
  void PlayParent();
};

}  // namespace world
