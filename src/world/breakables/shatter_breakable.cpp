// The shatter breakable: knocks, shattering, pieces and its break count across visits.

#include "world/breakables/shatter_breakable.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/followers/player_controller_b.h"
#include "player/player_controller.h"
#include "story/collectibles/pickup_item.h"
#include "world/breakables/pieces.h"

namespace world {

namespace {

// SpawnPiece checks these against the clone's name, which it has first set to the prefab's.
constexpr std::array<std::string_view, 3> kPickupPieceNames = {ShatterBreakable::PickupPieceNameA,
                                                               ShatterBreakable::PickupPieceNameB,
                                                               ShatterBreakable::PickupPieceNameC};

}  // namespace

void ShatterBreakable::Start() {
  player = player::FindPlayer();
  // Tenths of a unit with the sign dropped: x = -12.34 gives -123 and so 123. Breakables in one
  // scene that arrive at the same number share one count.
  positionId = Mathf::Abs(Mathf::RoundToInt(transform()->position().x * 10));
  doneKey =
      state::CurrentSceneName(player->store) + std::string(ShatterDoneKeyInfix) + std::to_string(positionId);
  // Each early return leaves the breakable whole: when it is not meant to be restored, when its
  // required key is named but not 1, or when no break is stored yet.
  if (!restoreBroken) return;
  if (!requiredKey.empty() && player->store->GetInt(requiredKey) != 1) return;
  if (DoneCount() < 1) return;
  if (brokenObject && showBrokenOnRestore) brokenObject->SetActive(true);
  if (!keepRemains) {
    Destroy(gameObject());
    return;
  }
  remains->SetActive(true);
  // With the collider off, the restored remains cannot be hit and shattered again.
  GetComponent<Collider>()->SetEnabled(false);
  SetEnabled(false);
}

void ShatterBreakable::HideEffect() { effectObject->SetActive(false); }

// With breakByNamedOnly set, thrown items still sound and count but do not break it; only
// SurfaceName2 does. With it clear, the first thrown item shatters it.
void ShatterBreakable::OnCollisionEnter(const Collision& collision) {
  if (isBroken) return;
  const std::string& other = collision.gameObject->name();
  const bool thrown = other == names::PropContactName;
  if (thrown) {
    hitCount += 1;
    GetComponent<AudioSource>()->PlayOneShot(hitSound);
    // Greater than, so with hitsBeforeObject at 2 the object appears on the third hit.
    if (hitObject && hitCount > hitsBeforeObject) hitObject->SetActive(true);
  }
  if ((thrown && !breakByNamedOnly) || (other == names::SurfaceName2 && breakByNamedOnly))
    StartCoroutine(Shatter());
}

// The trigger route breaks without a hit sound or hit count, and SurfaceName2 has no effect here.
void ShatterBreakable::OnTriggerEnter(Ref<Collider> other) {
  if (isBroken) return;
  if (other->name() == names::PropContactName && !breakByNamedOnly) StartCoroutine(Shatter());
}

Coroutine ShatterBreakable::Shatter() {
  // Set before anything else, so both contact handlers turn away whatever touches it from now on.
  isBroken = true;
  if (Ref<ShatterSwitchOff> switchOff = GetComponent<ShatterSwitchOff>()) switchOff->on = false;
  if (!breakKey.empty()) player->store->SetInt(breakKey, 1);
  if (brokenObject) brokenObject->SetActive(true);
  GetComponent<AudioSource>()->PlayOneShot(breakSound);
  effectObject->SetActive(true);
  GetComponent<Collider>()->SetEnabled(false);
  if (keepRemains) {
    remains->SetActive(true);
  } else {
    // Only the remains go; this object stays, since the pieces take it as their source and the
    // count is still to be written.
    Destroy(remains);
  }
  SpawnPieces();
  const Vector3 at = transform()->position();
  // Reads the count before this break is added: with specialBreakCount at 3, the special piece
  // comes when 3 is already stored. It replaces the two extra pieces, and this path counts the
  // break itself before returning.
  if (specialPiece && DoneCount() == specialBreakCount) {
    SpawnPiece(specialPiece, at.x, at.y);
    co_await WaitForSeconds(0.5f);
    GetComponent<AudioSource>()->PlayOneShot(specialSound);
    CountBreak();
    co_return;
  }
  if (extraPieceA) SpawnPiece(extraPieceA, at.x, at.y);
  if (extraPieceB) SpawnPiece(extraPieceB, at.x, at.y);
  CountBreak();
}

void ShatterBreakable::SpawnPiece(Ref<GameObject> prefab, float x, float y) {
  // The rotation comes from extraPieceA whichever prefab is spawned, so that field must be set
  // even when only another piece is used.
  const Quaternion rotation = extraPieceA->transform()->rotation();
  Ref<GameObject> piece = Instantiate(prefab, Vector3(x, y, scatter::kDepth), rotation);
  // Must come before the name test below, which reads the clone's name.
  piece->SetName(prefab->name());
  if (Ref<Rigidbody> body = piece->GetComponent<Rigidbody>()) {
    Vector3 velocity = body->velocity();
    // Replaces only the upward speed, unlike ScatterPiece, which draws a whole new velocity.
    velocity.y = float(pieceLaunchSpeed);
    body->SetVelocity(velocity);
    if (scatter::IsOneOf(piece->name(), kPickupPieceNames)) scatter::LinkPickup(piece, gameObject(), true);
  }
  scatter::ParentToSceneRoot(piece, player);
  if (Ref<player::PlayerControllerB> follower = piece->GetComponent<player::PlayerControllerB>())
    StartCoroutine(follower->TimedLaunch());
}

// Passes true for countFromSource, where BreakableTarget passes false, and asks for no store entry
// before spawning.
void ShatterBreakable::SpawnPieces() {
  const Vector3 at = transform()->position();
  for (int i = 0; i < pieces.Count(); ++i) scatter::ScatterPiece(pieces[i], at, gameObject(), true, player);
}

// Adds to the stored count, so it builds up across visits; a single break is enough for Start to
// restore the broken state.
void ShatterBreakable::CountBreak() { player->store->SetInt(doneKey, DoneCount() + 1); }

int ShatterBreakable::DoneCount() const { return player->store->GetInt(doneKey); }

}  // namespace world

COMPONENT(world::ShatterBreakable,
          FIELDS(remains, effectObject, breakSound, extraPieceA, extraPieceB, specialPiece, specialBreakCount,
                 specialSound, hitSound, restoreBroken, brokenObject, showBrokenOnRestore, requiredKey,
                 breakKey, pieceLaunchSpeed, breakByNamedOnly, keepRemains, pieces, hitObject,
                 hitsBeforeObject, positionId, doneKey, isBroken, hitCount, player),
          OPERATIONS(HideEffect, Shatter, SpawnPieces, CountBreak));
COMPONENT(world::ShatterSwitchOff, FIELDS(on, shownWhileOn));
