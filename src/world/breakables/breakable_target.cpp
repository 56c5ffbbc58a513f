// The breakable target, bounce pad and item receiver, and the props that a special item marks.

#include "world/breakables/breakable_target.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "story/collectibles/pickup_item.h"
#include "world/breakables/pieces.h"
#include "world/items/reactive_physics_prop.h"

namespace world {

// Sets up what the rest relies on: positionId comes first because both store keys are built from
// it, and player must be found before the store can be read. The keys follow the x position, so
// moving a target sideways in the scene cuts it off from its earlier entries.
void BreakableTarget::Awake() {
  // Hundredths of a unit: x = 12.34 gives 1234, and x = 0.125 gives 12.5, which rounds to the even
  // 12.
  positionId = Mathf::Round(transform()->position().x * 100);  // half to even
  player = player::FindPlayer();
  doneKey =
      std::string(TargetDoneKeyPrefix) + state::CurrentSceneName(player->store) + FormatFloat(positionId);
  if (player->store->GetInt(MarkKey()) == 1) marked = true;
  if (burstObject) burstObject->SetActive(false);
  // With saveWhenBroken clear, an existing done entry is not even read, and the target starts
  // whole.
  if (!saveWhenBroken) return;
  if (player->store->GetInt(doneKey) == 1) ApplyDoneState();
}

// The parent must exist, but it may lack a Renderer; then only the material change is left out. An
// unmarked target is forced to be a trigger, since its reactions all start in OnTriggerEnter.
void BreakableTarget::Start() {
  Ref<Renderer> parentRenderer = transform()->parent()->GetComponent<Renderer>();
  if (marked && parentRenderer) {
    gameObject()->SetLayer(kMarkedLayer);
    parentRenderer->SetMaterial(markedMaterial);
  }
  if (!marked) {
    if (parentRenderer) parentRenderer->SetMaterial(normalMaterial);
    GetComponent<Collider>()->SetIsTrigger(true);
  }
  // A marked prop keeps its look and stops reacting: its target goes at every start, unsaved.
  if (marked) ApplyDoneState();
}

// Two kinds of visitor matter: thrown items, which must carry a ReactivePhysicsProp, and the
// player landing from above. The object's own name then picks the reaction.
void BreakableTarget::OnTriggerEnter(Ref<Collider> other) {
  if (other->name() == names::PropContactName) {
    Ref<ReactivePhysicsProp> item = other->gameObject()->GetComponent<ReactivePhysicsProp>();
    if (name() != TargetName) {
      if (item->special) {
        if (!marked) MarkHit();
      } else if (!marked) {
        PlayParent();
      }
      // Tested after the branch above, so a special item that has just marked the prop also passes
      // here if it is falling. A rising item gets no further than that branch.
      if ((marked || !item->special) && item->GetComponent<Rigidbody>()->velocity().y < 0) PlayParent();
    } else {
      // A special item breaks the target at once only when specialOnly is set; otherwise it counts
      // as one ordinary hit. An ordinary item on a specialOnly target plays the reaction but takes
      // nothing off hitsLeft.
      if (specialOnly && item->special) {
        StartCoroutine(Break());
      } else {
        StartCoroutine(HitReaction(false));
      }
      // The position is handed over before SpawnReplacement is called on the item.
      item->impactPosition = transform()->position();
      item->SpawnReplacement(true);
    }
  }

  if (other->name() == names::PlayerObject) {
    const float fallSpeed = player->body->velocity().y;
    // Applies to all three roles below: a fall at 2.9 units a second is ignored, one at 3 or
    // faster counts as a landing.
    if (fallSpeed > -3) return;
    if (name() == TargetName) StartCoroutine(HitReaction(true));
    if (name() == BouncePadName) {
      Ref<Animation> pad = GameObject::Find(names::BouncePadAnimObject)->GetComponent<Animation>();
      // While the pad's animation is still playing, a landing neither bounces the player nor uses
      // up a hit.
      if (!pad->isPlaying() && fallSpeed < 0) {
        pad->Play();
        player->Bounce(float(bounceForce));
        hitsLeft -= 1;
        // The test is below zero, not at zero: with hitsLeft at 20 the twentieth bounce leaves 0,
        // and the twenty-first sends the message, as does each later one.
        if (hitsLeft < 0)
          GameObject::Find(messageTarget)->GetComponent(messageScript)->SendMessage(messageName);
      }
    }
    if (name() == names::ItemReceiverObject) {
      // Switched off first, because activating a burst that is already active would not restart
      // it.
      if (burstObject->activeSelf()) burstObject->SetActive(false);
      ShowBurst();
      if (unlockPlayer != 0) {
        player->SetControlsLocked(false);
      } else {
        player->moveInput.y = 0;
      }
      player->Bounce(float(bounceForce));
    }
  }
}

// The animation and sound are skipped while the overlay's image is enabled, but the mark is stored
// either way. The material is not touched here; Start applies it when the scene is next loaded.
void BreakableTarget::MarkHit() {
  Ref<Image> cover = player->overlay->gameObject()->GetComponent<Image>();
  if (!cover->enabled()) {
    transform()->parent()->GetComponent<Animation>()->Play();
    transform()->parent()->GetComponent<AudioSource>()->PlayOneShot(markSound);
  }
  marked = true;
  player->store->SetInt(MarkKey(), 1);
}

// Shared by thrown items and by the player's landings; only a landing passes bounce as true. The
// landing that uses up the last hit breaks the target and gives no bounce.
Coroutine BreakableTarget::HitReaction(bool bounce) {
  if (Ref<Animation> animation = GetComponent<Animation>()) animation->Play(HitClipName);
  if (Ref<AudioSource> audio = GetComponent<AudioSource>()) audio->Play();
  if (!specialOnly) hitsLeft -= 1;
  if (hitsLeft == 0 && !specialOnly) {
    // Moves the counter past zero, so later hits take it to -2 and below and cannot start Break a
    // second time.
    hitsLeft = -1;
    StartCoroutine(Break());
  } else if (bounce && (hitsLeft > 0 || specialOnly)) {
    player->Bounce(10);
  }
  co_await WaitForSeconds(0.5f);
}

// Hides the target by its sprite and collider and keeps the object active, because this coroutine
// has to go on and a reward pickup may still refer to it as its source.
Coroutine BreakableTarget::Break() {
  burstObject->SetActive(true);
  GetComponent<SpriteRenderer>()->SetEnabled(false);
  GetComponent<BoxCollider>()->SetEnabled(false);
  if (removeWhenDone) removeWhenDone->SetActive(false);
  if (showWhenDone) showWhenDone->SetActive(true);
  if (hideWhenDone) hideWhenDone->SetActive(false);
  SpawnReward();
  SpawnRewardPieces();  // a released pickup there clears saveWhenBroken
  co_await WaitForSeconds(2);
  // Read only after the rewards are out: if SpawnReward has cleared the flag, the hidden target
  // stays in the scene until its pickup calls SaveDoneAndVanish.
  if (saveWhenBroken) SaveDoneAndVanish();
}

void BreakableTarget::SaveDoneAndVanish() {
  // Awake reads this entry at the next load and goes straight to ApplyDoneState.
  player->store->SetInt(doneKey, 1);
  Destroy(gameObject());
}

void BreakableTarget::SpawnReward() {
  // Without this entry no reward appears and saveWhenBroken stays as it was, so Break itself
  // records the target as done.
  if (player->store->GetInt(std::string(names::ItemStage1Key)) != 1) return;
  const Vector3 at = transform()->position();
  Ref<GameObject> reward =
      Instantiate(rewardPrefab, Vector3(at.x, at.y, scatter::kDepth), transform()->rotation());
  if (Ref<Rigidbody> body = reward->GetComponent<Rigidbody>()) {
    Vector3 velocity = body->velocity();
    // Only the upward speed is replaced; the body's other components are kept.
    velocity.y = 8;
    body->SetVelocity(velocity);
    if (scatter::IsOneOf(reward->name(), scatter::PickupDebrisNames)) {
      scatter::LinkPickup(reward, gameObject(), false);
      saveWhenBroken = false;  // the pickup records the target when it is taken
    }
  }
  scatter::ParentToSceneRoot(reward, player);
}

void BreakableTarget::SpawnRewardPieces() {
  const Vector3 at = transform()->position();
  for (int i = 0; i < rewardPieces.Count(); ++i) {
    if (!rewardPieces[i]) continue;
    // Uses the same condition as SpawnReward, so either both kinds of reward can appear or neither
    // does.
    if (player->store->GetInt(std::string(names::ItemStage1Key)) != 1) continue;
    scatter::ScatterPiece(rewardPieces[i], at, gameObject(), false, player);
  }
}

void BreakableTarget::ShowBurst() {
  burstObject->SetActive(true);
  PlayParent();
}

// Restarts the burst by switching it off and on. Unlike ShowBurst it plays no sound and accepts a
// parent without an Animation; with no burstObject it does nothing, not even to the done objects.
void BreakableTarget::ReplayBurst() {
  if (!burstObject) return;
  if (burstObject->activeSelf()) burstObject->SetActive(false);
  if (showWhenDone) showWhenDone->SetActive(true);
  if (hideWhenDone) hideWhenDone->SetActive(false);
  burstObject->SetActive(true);
  if (Ref<Animation> animation = transform()->parent()->GetComponent<Animation>()) animation->Play();
}

std::string BreakableTarget::MarkKey() const {
  return std::string(TargetMarkKeyPrefix) + FormatFloat(positionId) + std::string(TargetMarkKeySuffix);
}

// Brings about the end state of Break without burst, reward or store entry. Awake uses it for a
// broken target and Start for a marked one.
void BreakableTarget::ApplyDoneState() {
  if (removeWhenDone) Destroy(removeWhenDone);
  if (showWhenDone) showWhenDone->SetActive(true);
  if (hideWhenDone) hideWhenDone->SetActive(false);
  Destroy(gameObject());
}

// The parent needs both an Animation and an AudioSource; neither is checked.
void BreakableTarget::PlayParent() {
  Ref<Transform> parent = transform()->parent();
  parent->GetComponent<Animation>()->Play();
  parent->GetComponent<AudioSource>()->Play();
}

}  // namespace world

COMPONENT(world::BreakableTarget,
          FIELDS(burstObject, bounceForce, unlockPlayer, normalMaterial, markedMaterial, markSound, hitsLeft,
                 rewardPrefab, saveWhenBroken, specialOnly, removeWhenDone, showWhenDone, hideWhenDone,
                 messageTarget, messageScript, messageName, rewardPieces, player, positionId, doneKey,
                 marked),
          OPERATIONS(ReplayBurst, MarkHit, HitReaction, Break, SaveDoneAndVanish, SpawnReward,
                     SpawnRewardPieces, ShowBurst));
