#pragma once

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace world {

/// The item the character throws. How it flies follows the player's item stage: at stage 1 it falls
/// and lives up to 10 seconds, from stage 2 on it keeps the prefab's gravity and is gone after a second.
/// It strikes, splashes and is replaced by a clone of another prefab; breakables, wheels and the
/// companion know it by its clone name (names::PropContactName).
class ReactivePhysicsProp : public MonoBehaviour {
 public:
  // Names of the scene objects it reacts to.
  static constexpr std::string_view ReplaceOnContactName =
      "ReplaceOnContactName";                                             ///< turns it into its replacement
  static constexpr std::string_view HitSurfaceNameA = "HitSurfaceNameA";  ///< sounds when struck fast
  static constexpr std::string_view HitSurfaceNameB = "HitSurfaceNameB";
  static constexpr std::string_view SplashZoneName = "SplashZoneName";  ///< a trigger that splashes

  Ref<AudioClip> hitSound;
  Ref<GameObject> carried;  ///< kept on the item's origin, every frame
  bool special = false;     ///< lives 5 seconds; breakable targets take it for a marker
  Ref<GameObject> splashPrefab;
  Ref<GameObject> replacementPrefab;
  Ref<AudioClip> bounceSound;
  Ref<GameObject> impactEffectPrefab;  ///< its own AudioSource plays at every impact

  float speed = 0;     ///< over x and y, units a second, refreshed every frame
  float lifeTime = 0;  ///< seconds
  Ref<player::PlayerController> player;
  Vector3 impactPosition;  ///< where SpawnReplacement puts the replacement; callers write it first

  void Start();
  void Update();
  void OnCollisionEnter(const Collision& collision);
  void OnTriggerEnter(Ref<Collider> other);

  /// The replacement at the item's own place and rotation, and the item gone.
  void SpawnAndDestroy();
  /// Turns the flight back at 1/1.4 of its speed.
  void BounceBack();
  /// A random jolt of -2 to 1 units a second in x and y and as much spin about z.
  void RandomKick();
  /// The replacement at impactPosition (at the thrown-item depth).
  void SpawnReplacement(bool destroySelf);
  /// Slows the item to a third and lets it fall.
  Coroutine DelayedDrop();

 private:
  void PlaceReplacement(Vector3 position, Quaternion rotation);
};

/// On a replacement prefab: the clip its AudioSource plays once when the replacement appears.
class ReplacementSound : public MonoBehaviour {
 public:
  Ref<AudioClip> clip;
};

}  // namespace world
