/*
 * Runs a collectible from its appearance to its credit in saved progress. A placed item can be
 * taken at once, while one with a free body keeps its pick-up box shut until Settle opens it and
 * later freezes the body. Touching the player leads to PickUp, which credits, saves the taken
 * mark, informs the source and destroys the item. An item can also be credited when it is
 * disabled, so both ways go through AddToCounter, where `counted` prevents a second credit.
 */
#include "story/collectibles/pickup_item.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/math/format.h"
#include "names/messages.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

constexpr std::string_view ItemKeyPrefix = "ItemKeyPrefix";
constexpr std::string_view ItemKeySuffix = "ItemKeySuffix";
constexpr std::string_view CollectibleSeen = "CollectibleSeen";
constexpr std::string_view CollectibleMilestoneDone = "CollectibleMilestoneDone";
constexpr std::string_view TokenSeen = "TokenSeen";
/// The pop the player's counter indicator plays at every collectible.
constexpr std::string_view CounterPopState = "CounterPopState";
// The breakables a piece came from, which count or record what is taken from them.
constexpr std::string_view ItemSourceCounterScript = "ShatterBreakable";
constexpr std::string_view ItemContainerScript = "BreakableTarget";

Ref<Rigidbody> BodyOf(const Ref<GameObject>& item) { return item->GetComponent<Rigidbody>(); }

}  // namespace

// Only local x and y enter the key, so items of one scene that agree in both share one mark
// whatever their z. The position is read at each call, so an item that has moved yields another
// key.
std::string PickupItem::ItemKey() const {
  const Vector3 at = item->transform()->localPosition();
  return std::string(ItemKeyPrefix) + CurrentSceneName(player->store) + FormatFloat(at.x) +
         FormatFloat(at.y) + std::string(ItemKeySuffix);
}

void PickupItem::Start() {
  player = FindPlayer();
  if (player->store->GetInt(ItemKey()) == 1) {
    if (destroyIfTaken) Destroy(item);
  } else {
    item->transform()->SetRotation(Quaternion::Euler(0, 0, 0));
  }
  // A kinematic body means the item is already at rest; a free one gets its box from Settle
  // instead.
  if (BodyOf(item)->isKinematic()) {
    GetComponent<BoxCollider>()->SetEnabled(true);
  } else {
    player->GetComponent<AudioSource>()->PlayOneShot(spawnClip);
  }
}

void PickupItem::Update() {
  // A run starts in every frame the body is still free; the first one sets the timing.
  if (!BodyOf(item)->isKinematic()) StartCoroutine(Settle());
}

// Counted from the first run, the box opens after 1 s and the body freezes after 3.5 s, which
// stops Update from starting more runs. Later runs only repeat the same settings.
Coroutine PickupItem::Settle() {
  co_await WaitForSeconds(1);
  GetComponent<BoxCollider>()->SetEnabled(true);
  co_await WaitForSeconds(2.5f);
  BodyOf(item)->SetIsKinematic(true);
}

void PickupItem::Release() {
  BodyOf(item)->SetIsKinematic(false);
  GetComponent<BoxCollider>()->SetEnabled(false);
}

void PickupItem::OnTriggerEnter(Ref<Collider> other) {
  if (IsPlayer(other) && !pickupEffect->activeSelf()) PickUp();
}

void PickupItem::PickUp() {
  // Must come before Destroy: it sets `counted`, so the credit tried from OnDisable adds nothing.
  AddToCounter();
  player->store->SetInt(ItemKey(), 1);
  if (source) {
    if (const Ref<Component> counter = source->GetComponent(ItemSourceCounterScript)) {
      CallScript(counter, "CountBreak");
    } else if (const Ref<Component> container = source->GetComponent(ItemContainerScript)) {
      CallScript(container, "SaveDoneAndVanish");
    }
  }
  player->GetComponent<AudioSource>()->PlayOneShot(pickupClip);
  // The effect stays behind under the scene's root, outliving the item.
  const Ref<GameObject> root = SceneRoot(player->store);
  if (root && pickupEffect && pickupEffect->transform()->parent()) {
    pickupEffect->SetActive(true);
    pickupEffect->transform()->SetParent(root->transform());
  }
  Destroy(item);
}

Coroutine PickupItem::BriefPause() { co_await WaitForSeconds(0.01f); }

void PickupItem::AddToCounter() {
  if (counted) return;
  // An item that goes before its Start has run still finds whom to credit.
  if (!player) player = FindPlayer();
  const Ref<state::ProgressStore> store = player->store;
  if (counterKind == 0) {
    store->SetInt(std::string(CollectibleSeen), 1);
    const int count = RaiseCounter(store, names::CollectibleCount, amount);
    // The test is "at least", so a jump from 9 to 12 still meets a target of 10. The done flag is
    // saved only if TellMilestone returns true; otherwise the next credit tries again.
    if (count >= player->controlPrompts->counterTargetB &&
        store->GetInt(std::string(CollectibleMilestoneDone)) != 1 &&
        TellMilestone(names::CollectibleMilestoneMessage))
      store->SetInt(std::string(CollectibleMilestoneDone), 1);
    if (const Ref<GameObject> indicator = player->hudPanelB) {
      indicator->SetActive(true);
      indicator->GetComponent<Animator>()->Play(CounterPopState);
      CallScript(player->counterDisplayObject->GetComponent("CounterDisplay"), "Refresh");
    }
  } else if (counterKind == 1) {
    store->SetInt(std::string(TokenSeen), 1);
    const int tokens = store->GetInt(std::string(names::TokenCount));
    // With a limit of 5, a fourth token becomes the fifth, and a further one leaves the count at 5
    // yet still marks this item as counted.
    if (tokens < player->debugCounterValue) {
      store->SetInt(std::string(names::TokenCount), tokens + 1);
      player->progressValueC = float(store->GetInt(std::string(names::TokenCount)));
    }
  }
  counted = true;
}

void PickupItem::CountIfFromSource() {
  if (source && countFromSource) AddToCounter();
}

}  // namespace story

COMPONENT(story::PickupItem,
          FIELDS(player, pickupEffect, spawnClip, pickupClip, item, source, counterKind, amount,
                 destroyIfTaken, counted, countFromSource),
          OPERATIONS(PickUp, BriefPause, Release, Settle, AddToCounter, CountIfFromSource));
