#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"
#include "names/objects.h"

namespace player {
class PlayerController;
}

namespace world {

/// A solid prop (pot, crate, lamp) that thrown items knock and shatter. Knocks by collision sound and
/// count; shattering shows its effect, removes or keeps its remains and scatters pieces, with a special
/// piece on one particular break. Its done entry counts breaks, and pickups taken from its pieces; with
/// `restoreBroken` it stays broken on later visits.
class ShatterBreakable : public MonoBehaviour {
 public:
  static constexpr std::string_view ShatterDoneKeyInfix = "ShatterDoneKeyInfix";
  /// The pieces that SpawnPiece names after their prefabs and that carry a pickup.
  static constexpr std::string_view PickupPieceNameA = names::PickupItemName;
  static constexpr std::string_view PickupPieceNameB = "PickupPieceB";
  static constexpr std::string_view PickupPieceNameC = "PickupPieceC";

  Ref<GameObject> remains;
  Ref<GameObject> effectObject;
  Ref<AudioClip> breakSound;
  Ref<GameObject> extraPieceA;  ///< its prefab rotation turns every SpawnPiece clone
  Ref<GameObject> extraPieceB;
  Ref<GameObject> specialPiece;
  int specialBreakCount = 3;  ///< the done entry before the break that yields the special piece
  Ref<AudioClip> specialSound;
  Ref<AudioClip> hitSound;
  bool restoreBroken = false;
  Ref<GameObject> brokenObject;
  bool showBrokenOnRestore = false;
  std::string requiredKey;
  std::string breakKey;
  int pieceLaunchSpeed = 8;
  bool breakByNamedOnly = false;  ///< thrown items only knock it; landing on SurfaceName2 shatters it
  bool keepRemains = false;
  List<Ref<GameObject>> pieces;
  Ref<GameObject> hitObject;
  int hitsBeforeObject = 0;

  int positionId = 0;  ///< |Round(x * 10)|: props mirrored about x = 0 share it
  std::string doneKey;
  bool isBroken = false;
  int hitCount = 0;
  Ref<player::PlayerController> player;

  void Start();
  void HideEffect();
  void OnCollisionEnter(const Collision& collision);
  void OnTriggerEnter(Ref<Collider> other);
  Coroutine Shatter();
  void SpawnPiece(Ref<GameObject> prefab, float x, float y);
  void SpawnPieces();
  /// The done entry raised by one; a pickup taken from one of its pieces calls this.
  void CountBreak();

 private:
  int DoneCount() const;
};

/// A switch that a shatter turns off: what it shows is shown only while it is on.
class ShatterSwitchOff : public MonoBehaviour {
 public:
  bool on = true;
  Ref<GameObject> shownWhileOn;

  void Update() {
    if (shownWhileOn) shownWhileOn->SetActive(on);
  }
};

}  // namespace world
