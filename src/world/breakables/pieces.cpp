/*
 * Spawns the pieces of a breakable and ties the collectables they carry back to it. ScatterPiece
 * clones a prefab, throws it if it has a body, passes pickup debris to LinkPickup and hangs the
 * clone under the scene's root. Breakables that launch a piece themselves call the smaller helpers
 * directly.
 */
#include "world/breakables/pieces.h"

#include "names/keys.h"
#include "player/player_controller.h"
#include "story/collectibles/pickup_item.h"

namespace world::scatter {

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
  for (std::string_view candidate : names)
    if (name == candidate) return true;
  return false;
}

Vector3 ScatterVelocity() {
  const float sideways = Random::Range(-2.0f, 2.0f);
  // The whole-number Range leaves out its upper bound, so 8 is never drawn.
  const int upward = Random::Range(3, 8);
  return Vector3(sideways, float(upward), 0);
}

Ref<story::PickupItem> PickupOf(const Ref<GameObject>& piece) {
  return piece->transform()
      ->Find(names::ItemHolderName)
      ->Find(names::ItemTriggerName)
      ->GetComponent<story::PickupItem>();
}

void ParentToSceneRoot(const Ref<GameObject>& piece, const Ref<player::PlayerController>& player) {
  piece->transform()->SetParent(state::SceneRoot(player->store)->transform());
}

void LinkPickup(const Ref<GameObject>& piece, const Ref<GameObject>& source, bool countFromSource) {
  Ref<story::PickupItem> pickup = PickupOf(piece);
  pickup->destroyIfTaken = false;
  pickup->Release();
  pickup->source = source;
  if (countFromSource) pickup->countFromSource = true;
}

Ref<GameObject> ScatterPiece(const Ref<GameObject>& prefab, Vector3 at, const Ref<GameObject>& source,
                             bool countFromSource, const Ref<player::PlayerController>& player) {
  Ref<GameObject> piece = Instantiate(prefab, Vector3(at.x, at.y, kDepth), Quaternion::identity);
  if (Ref<Rigidbody> body = piece->GetComponent<Rigidbody>()) {
    body->SetVelocity(ScatterVelocity());
    // Inside the body check on purpose to note: a piece without a Rigidbody is neither thrown nor
    // linked, whatever its name.
    if (IsOneOf(piece->name(), PickupDebrisNames)) LinkPickup(piece, source, countFromSource);
  }
  ParentToSceneRoot(piece, player);
  return piece;
}

}  // namespace world::scatter
