/*
 * Runs a roaming creature from the check whether it may appear to its catch. Start removes the
 * root when progress rules the creature out; Update then moves the body, sets the hum, drops
 * things and acts on the hits. Collisions only count, so a catch waits for the next Update that
 * neither the screen cover nor the start delay holds back, and SpawnAll then throws out the loot.
 * The caught mark and the loot's positionId both rest on roundedX, which Start has to fix before
 * the creature moves.
 */
#include "story/creatures/roaming_spawner.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/math/format.h"
#include "names/messages.h"
#include "story/collectibles/pickup_item.h"
#include "story/creatures/creature_support.h"

namespace story {

namespace {

constexpr std::string_view RoamerHitState = "RoamerHitState";
constexpr std::string_view HomingCollectibleScript = "HomingCollectible";

}  // namespace

// HomingCollectible builds the same key from its positionId, so the parts and their order have to
// match there. Two creatures in one scene whose starting x rounds to the same number share one
// mark.
std::string RoamingSpawner::CaughtKey() const {
  return std::string(names::CaughtKeyPrefix) + CurrentSceneName(player->store) + FormatFloat(roundedX) +
         std::string(names::DoneKeySuffix);
}

void RoamingSpawner::Start() {
  playerObject = GameObject::Find(names::PlayerObject);
  player = playerObject->GetComponent<player::PlayerController>();
  if (toggleObject) toggleObject->SetActive(toggleObjectActive);
  roundedX = Mathf::Round(transform()->position().x);
  // A head start on the drop timer: with 3 against an interval of 6, about three seconds near the
  // player are left before the first drop.
  dropTimer = firstDropDelay;
  if (randomPresence) presenceRoll = float(Random::Range(-5, 5));
  // The creature stays in one of two ways: roamers are allowed, it is not yet caught and the roll
  // is 0 or less, or its key gate is on and removeKey is not done. The second way overrides an
  // earlier catch and a bad roll, but neither saves a stage-bound creature outside game mode 2.
  if (!ignoreProgress) {
    const bool allowed = IsDone(player, names::RoamersActive) || stageBound;
    if (!(allowed && !IsDone(player, CaughtKey()) && presenceRoll <= 0) &&
        !(keyGated && !IsDone(player, removeKey)))
      Destroy(root);
    if (stageBound && StoredValue(player, names::GameMode) != 2) {
      if (extraObject) Destroy(extraObject);
      Destroy(root);
    }
  }
  root->GetComponent<AudioSource>()->SetVolume(0);
}

void RoamingSpawner::Update() {
  const float dt = Time::deltaTime();
  // The clock runs only in this branch, so time spent under the cover also uses up startDelay.
  // Even a delay of 0 skips the first frame, as 0 <= 0 holds.
  if ((CoverAlpha(player) >= 0.1f && !constantDrift) || elapsed <= startDelay) {
    elapsed += dt;
    return;
  }
  const float f = dt * float(player->normalSmoothing);
  const Vector3 at = body->transform()->position();
  const Vector3 playerAt = playerObject->transform()->position();
  toPlayerX = playerAt.x - at.x;
  toPlayerY = playerAt.y - at.y;
  playerDistance = std::sqrt(toPlayerX * toPlayerX + toPlayerY * toPlayerY);

  const Ref<AudioSource> hum = root->GetComponent<AudioSource>();
  if (constantDrift) {
    hum->SetVolume(0);
  } else {
    // The volume eases toward half of the target set in the previous frame. At distance 3 the
    // target is 1 and the hum nears 0.5; from distance 13 on the target is 0 or less.
    hum->SetVolume(hum->volume() + (0.5f * volumeTarget - hum->volume()) / 10 * f);
    volumeTarget = 1.3f - playerDistance / 10;
  }

  bob += bobDirection * dt * f;
  // The direction changes only beyond a bound and is kept in between, so an overshoot past 0.5
  // cannot make it flicker.
  if (bob > 0.5f || bob < -0.5f) bobDirection = bob < -0.5f ? 1.0f : -1.0f;
  if (!constantDrift) verticalSpeed = bob / 50;

  if (InSetPiece(player)) {
    setPieceSeen = true;
  } else if (setPieceSeen) {
    setPieceOver = true;
  }

  Vector3 moved = body->transform()->position();
  if (roam) {
    moved.x += speed * f;
  } else if (fixedSpeed != 0 && (!waitForSetPiece || setPieceOver)) {
    moved.x += fixedSpeed * f;
  }
  moved.y += verticalSpeed * f;
  body->transform()->SetPosition(moved);

  // Damping against two pushes: past a limit 0.04 a frame unit leads back, while the pull at the
  // end of Update is a thousandth of the distance to the player. At 10 units that pull is 0.01, so
  // the limits win until the player is 40 units away.
  speed += (0 - speed) / 10 * f;
  if (constantDrift) {
    speed = driftSpeed;
  } else {
    if (moved.x > rightLimit->transform()->position().x) speed += -0.04f * f;
    if (moved.x < leftLimit->transform()->position().x) speed += 0.04f * f;
  }

  if (playerDistance <= 12) {
    dropTimer += dt;
    // The random extra is drawn anew each frame, so the drop tends to come soon after the bare
    // interval. A set piece only withholds it: the timer runs on and the drop follows once the
    // piece is over.
    if (dropsEnabled && dropTimer > float(dropInterval + Random::Range(0, 3)) && !InSetPiece(player)) {
      const Ref<GameObject> drop =
          Instantiate(dropPrefab, Vector3(moved.x, moved.y - 1, 9), Quaternion::Euler(0, 0, 0));
      drop->GetComponent<Rigidbody>()->SetVelocity(Vector3(Random::Range(-0.5f, 0.5f), 1, 0));
      if (const Ref<GameObject> sceneRoot = SceneRoot(player->store))
        drop->transform()->SetParent(sceneRoot->transform());
      dropTimer = 0;
    }
  }

  if (hits >= hitsToCatch) Catch();

  if (constantDrift) {
    speed = driftSpeed;
  } else {
    speed += (playerAt.x - body->transform()->position().x) / 1000 * f;
  }
}

// SpawnAll has to run before the parent is destroyed, since it places the loot at this creature's
// position. The tagged objects are gathered before it too, so fresh loot with that tag is spared.
void RoamingSpawner::Catch() {
  const Ref<state::ProgressStore> store = player->store;
  if (!noCaughtMark) Store(player, CaughtKey(), 1);
  Store(player, names::RoamerLoose, 0);
  const Vector3 here = transform()->position();
  Instantiate(caughtPrefab, Vector3(here.x, here.y, 6), Quaternion::Euler(0, 0, 0));
  cleanupTargets = GameObject::FindGameObjectsWithTag(names::CaughtCleanupTag);
  for (const Ref<GameObject>& target : cleanupTargets) Destroy(target);
  SpawnAll();
  Destroy(transform()->parent()->gameObject());
  // Homing loot raises the same counter when it is collected, so with such loot notCounted decides
  // whether the catch itself adds to it. The milestone check comes after the raise and sees the
  // new count.
  if (!ignoreProgress && !notCounted) RaiseCounter(store, names::CaughtCount);
  if (GameObject::Find(names::MilestoneObject) &&
      store->GetInt(std::string(names::CaughtCount)) >= player->controlPrompts->counterTargetA)
    TellMilestone(names::CaughtGoalMessage);
}

void RoamingSpawner::OnCollisionEnter(Collision collision) {
  if (!IsNamed(collision, names::PropContactName)) return;
  const Ref<GameObject> prop = collision.gameObject;
  prop->transform()->SetPosition(transform()->position());
  // Still 0 until Update has measured the distance once; a hit before that counts but gives no
  // spin.
  if (toPlayerX != 0) {
    const Ref<Rigidbody> own = GetComponent<Rigidbody>();
    const Vector3 spinning = own->angularVelocity();
    own->SetAngularVelocity(Vector3(spinning.x, spinning.y, toPlayerX > 0 ? spin : -spin));
  }
  hits += 1;
  const Vector3 here = transform()->position();
  Instantiate(hitEffectPrefab, Vector3(here.x, here.y, 6), Quaternion::Euler(0, 0, 0));
  const Ref<AudioSource> source = GetComponent<AudioSource>();
  source->PlayOneShot(hitClip);
  // The pitch climbs with the hits: for a catch at 3 it goes to about 1.33, 1.67 and 2.
  source->SetPitch(hits / hitsToCatch + 1);
  if (const Ref<Animator> animator = hitAnimObject->GetComponent<Animator>()) animator->Play(RoamerHitState);
}

void RoamingSpawner::SpawnAll() {
  const Vector3 here = transform()->position();
  for (const Ref<GameObject>& prefab : lootPrefabs) {
    const Ref<GameObject> loot = Instantiate(prefab, Vector3(here.x, here.y, 9), Quaternion::identity);
    // Loot without a rigidbody is neither thrown nor released. The three named kinds must have the
    // holder and trigger children, as the chain below does not check for them.
    if (const Ref<Rigidbody> lootBody = loot->GetComponent<Rigidbody>()) {
      lootBody->SetVelocity(Vector3(Random::Range(-2.0f, 2.0f), float(Random::Range(3, 8)), 0));
      const std::string& name = loot->name();
      if (name == names::ItemCloneNameA || name == names::ItemCloneNameB || name == names::ItemCloneNameC)
        loot->transform()
            ->Find(names::ItemHolderName)
            ->Find(names::ItemTriggerName)
            ->GetComponent<PickupItem>()
            ->Release();
    }
    // Written right after creation, so that collecting the loot marks this creature's key and not
    // one for x 0.
    if (const Ref<Component> homing = loot->GetComponent(HomingCollectibleScript))
      SetScriptField(homing, "positionId", roundedX);
    if (const Ref<GameObject> sceneRoot = SceneRoot(player->store))
      loot->transform()->SetParent(sceneRoot->transform());
  }
}

}  // namespace story

COMPONENT(story::RoamingSpawner,
          FIELDS(playerObject, player, speed, hits, hitsToCatch, root, verticalSpeed, bob, bobDirection,
                 dropTimer, dropPrefab, randomPresence, presenceRoll, dropsEnabled, cleanupTargets, roam,
                 fixedSpeed, waitForSetPiece, toggleObject, noCaughtMark, stageBound, hitAnimObject,
                 toPlayerX, toPlayerY, spin, playerDistance, volumeTarget, leftLimit, rightLimit,
                 dropInterval, firstDropDelay, keyGated, removeKey, constantDrift, driftSpeed, extraObject,
                 ignoreProgress, hitEffectPrefab, caughtPrefab, hitClip, body, lootPrefabs,
                 toggleObjectActive, roundedX, notCounted, startDelay, elapsed, setPieceSeen, setPieceOver),
          OPERATIONS(SpawnAll));
