// The companion and the encounter creature: one follower on a CharacterController, in two roles.

#include "player/followers/player_controller_b.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/followers/chase_law.h"
#include "player/player_controller.h"

namespace engine {

/// A trail entry: a number, or none while it has never been written.
template <>
struct Codec<std::optional<float>> {
  // An unwritten entry is stored as a null value and read back as none, so a partly filled trail
  // keeps its gaps instead of gaining zeros.
  static Value ToValue(const std::optional<float>& v) { return v ? Value(*v) : Value(); }
  static void FromValue(const Value& v, std::optional<float>& out) {
    out = v.IsNull() ? std::nullopt : std::optional<float>(v.AsFloat());
  }
  static void Load(const DataNode& n, std::optional<float>& out, LoadContext& c) {
    FromValue(c.ReadAny(n), out);
  }
};

}  // namespace engine

namespace player {

namespace {

/// Set to 1, with the CurrentScene text after it, once the scene's creature has left for good.
constexpr std::string_view EncounterDoneKeyPrefix = "EncounterDoneKeyPrefix";
/// Removed when a launched companion lands its item.
constexpr std::string_view LaunchBlockerObject = "LaunchBlockerObject";
/// A swing the companion pushes as it walks through it.
constexpr std::string_view SwingObjectName = "SwingObjectName";
/// Grounds on which a companion left behind does not call out: the player is being carried.
constexpr std::array<std::string_view, 5> CallOutExemptGrounds = {"LiftPlatform", "SwingBoard", "DrumTop",
                                                                  "CarrierDeck", "RopeBridge"};
/// The item receiver's target script and the two messages a delivered item sends it.
constexpr std::string_view ItemReceiverScript = "BreakableTarget";
constexpr std::string_view ItemReceiverMessageA = "ReplayBurst";
constexpr std::string_view ItemReceiverMessageB = "ShowBurst";
/// Played by every child of the holder as the creature leaves.
constexpr std::string_view LeaveAnimState = "LeaveAnimState";

/// Writes a trail entry; one index past the end appends.
void WriteTrail(List<std::optional<float>>& trail, int index, float value) {
  // Rounding the trail clock can give the count itself: with 48 entries a clock of 47.6 rounds to
  // 48, so the value is appended and the list then holds 49.
  if (index == trail.Count()) {
    trail.Add(value);
  } else {
    trail[index] = value;
  }
}

/// The entry `d` places behind the start, taken from the end when negative.
int ReadBackIndex(const List<std::optional<float>>& trail, int d) { return d < 0 ? trail.Count() + d : d; }

}  // namespace

// Start-up.

void PlayerControllerB::Awake() {
  playerObject = GameObject::Find(names::PlayerObject);
  player = playerObject->GetComponent<PlayerController>();
  // A companion is kept across scene loads; an encounter creature stays an ordinary object of its
  // scene.
  if (mode != CompanionMode::Encounter) DontDestroyOnLoad(gameObject());
  // Kept because play changes the working values: ProduceItem overwrites brakeDistance, and the
  // placing operations restore from these copies.
  savedGravity = gravity;
  savedBrakeDistance = brakeDistance;
  visualScaleX = visual->transform()->localScale().x;
  controller = GetComponent<CharacterController>();
  startZ = transform()->position().z;
  target = playerObject;
}

void PlayerControllerB::Start() {
  if (mode == CompanionMode::Companion) {
    // The flag may already be 1 when the player spawns the companion, so spawnedByPlayer exempts
    // that one from the duplicate test.
    if (player->store->GetInt(std::string(names::CompanionPresent)) == 1 && !spawnedByPlayer) {
      Destroy(gameObject());  // a copy of the companion the player already has
      return;
    }
    player->store->SetInt(std::string(names::CompanionPresent), 1);
    transform()->SetParent(GameObject::Find(names::PersistentRoot)->transform());
    // ProduceItem looks the companion up by this name, so the rename has to happen before an item
    // is produced.
    gameObject()->SetName(names::CompanionObject);
  } else if (mode == CompanionMode::Encounter) {
    // The creature goes if it has already left this scene for good, or if a non-empty unlock key
    // does not hold 1. An empty key skips the second test.
    if (player->store->GetInt(DoneKey()) == 1 ||
        (!unlockKey.empty() && player->store->GetInt(unlockKey) != 1)) {
      Destroy(gameObject());
      return;
    }
    // Set only once the creature is known to stay; Leave clears it again.
    player->SetStartObjectFlag(true);
  }
}

// The frame.

void PlayerControllerB::Update() {
  KeepUpright();
  if (visual->transform()->localRotation() != Quaternion::identity)
    visual->transform()->SetLocalRotation(Quaternion::identity);
  // Read before any steering, because Stand, Chase and the chase law all work from this frame's
  // target position.
  targetPosition = target->transform()->position();
  const Vector3 p = playerObject->transform()->position();
  const Vector3 own = transform()->position();
  distanceToPlayer = Mathf::Sqrt((own.x - p.x) * (own.x - p.x) + (own.y - p.y) * (own.y - p.y));
  if (mode == CompanionMode::Companion) CallOutWhenLeftBehind(p);

  // Frame time scaled by the player's smoothing factor; the easing steps below take it as their
  // step size.
  const float k = Time::deltaTime() * float(player->normalSmoothing);
  bool chases = false;
  if (active) {
    // An active companion chases regardless of the player's input. An active creature needs the
    // level input unblocked and either the player's controls enabled or its own hold set;
    // otherwise it stands.
    chases =
        mode != CompanionMode::Encounter || (!player->levelInputBlock && (player->controlsEnabled || hold));
  }
  if (chases) {
    // False comes from a trail sample not yet written, and then the step timer, the fall and the
    // ground alignment are skipped for this frame as well.
    if (!Chase(k)) return;
  } else {
    Stand();
  }
  TimeSteps();
  FallAndMove();
  AlignToGround(k);
}

void PlayerControllerB::KeepUpright() {
  const Vector3 euler = transform()->eulerAngles();
  if (alignToGround && euler.z > 100) transform()->SetEulerAngles({euler.x, euler.y, 0});
}

// With the default leash of 10 by 5, being 11 units away sideways or 6 units away vertically
// counts as left behind; exactly 10 or 5 does not.
void PlayerControllerB::CallOutWhenLeftBehind(Vector3 p) {
  const Vector3 own = transform()->position();
  const bool leftBehind =
      Mathf::Abs(own.y - p.y) > leashExtents.y || Mathf::Abs(own.x - p.x) > leashExtents.x;
  // The ground test also guards the name read below. calledOut limits this to one call until
  // PlaceAtPlayer clears it, which the figure's warp event brings about.
  if (!player->groundObject || player->scriptedControl || !leftBehind || calledOut || player->isJumping)
    return;
  const std::string& ground = player->groundObject->name();
  for (std::string_view exempt : CallOutExemptGrounds)
    if (ground == exempt) return;
  calledOut = true;
  SendToFigure(names::CompanionCallMessage);
}

void PlayerControllerB::Stand() {
  // Runs on each standing frame, so the lock is renewed until the figure's release event clears
  // hold and makes the creature active.
  if (hold) {
    player->SetControlsLocked(true);
    if (mode == CompanionMode::Encounter && !noFocus && !player->overlayGraphic->enabled())
      StartCoroutine(FocusCameraAndMusic());
  }
  // The heading is the opposite sign of the offset: at x 7 with the target at x 4 the offset is 3
  // and the direction -1.
  offsetX = transform()->position().x - targetPosition.x;
  // Standing exactly at the target's x, where the placing operations put it, keeps the last heading.
  if (offsetX != 0) direction = Mathf::RoundToInt(-offsetX / Mathf::Abs(offsetX));
  speedX = 0;
}

bool PlayerControllerB::Chase(float k) {
  const Vector3 own = transform()->position();
  if (launched) {
    // At the default smoothing of 20 and a k of 1 a tenth of the speed goes each frame, so 5
    // becomes 4.5.
    speedX += (0 - speedX) / smoothing * 2 * k;
    // The first launched frame makes the puff, the next starts FinishLaunch, and later ones only
    // slow down. puffSpawned also switches the figure to its launch loop, and finishStarted keeps
    // the coroutine from being started again each frame.
    if (!puffSpawned) {
      Instantiate(puffPrefab, {own.x, own.y, 12}, puffPrefab->transform()->rotation());
      puffSpawned = true;
    } else if (!finishStarted) {
      StartCoroutine(FinishLaunch());
      finishStarted = true;
    }
    return true;
  }
  puffSpawned = false;
  offsetX = own.x - targetPosition.x;
  // Within one unit of the target the heading is kept, so the figure, which flips by direction,
  // does not flicker as the follower crosses the target.
  if (Mathf::Abs(offsetX) > 1) direction = Mathf::RoundToInt(-offsetX / Mathf::Abs(offsetX));
  UpdateBelowPlayer();
  // Started afresh each chasing frame. A run ends at its lives test until the lives are used up;
  // it then clears active, which stops Chase from starting more.
  if (mode == CompanionMode::Encounter) StartCoroutine(EncounterStep());
  if (moveMode == 1) return FollowTrail();
  if (moveMode == 0) ChaseLaw(k);
  return true;
}

void PlayerControllerB::ChaseLaw(float k) {
  ChaseTarget(*this, transform()->position().x, targetPosition.x, k);
}

void PlayerControllerB::TimeSteps() {
  // On these grounds, in the air or during a launch, walking keeps its last value. The ground
  // tested is the player's, not the follower's.
  if (!player->groundObject || player->groundObject->name() == names::NoWalkGroundName || launched) return;
  const Vector3 moved = controller->velocity();
  // Only x and z count, so a plain fall is not taken for walking.
  if (Vector2(moved.x, moved.z).magnitude() > 0.5f) {
    walking = true;
    stepTimer += Time::deltaTime();
    // The step period shrinks with speed: 1 second at speed 0, about 0.45 at 3, and from 5.5
    // upward the timer is reset each frame.
    if (stepTimer > (5.5f - Mathf::Abs(speedX)) / 5.5f) stepTimer = 0;
  } else {
    walking = false;
  }
}

void PlayerControllerB::FallAndMove() {
  // Overwritten from speedX each frame, so a sideways push must be put into speedX to last.
  // Gravity below is suspended while the player is under scripted control.
  velocity.x = speedX;
  // The fall stops speeding up once it has reached -20; a faster one set from outside stays.
  if (velocity.y > -20 && !player->scriptedControl) velocity.y -= gravity * Time::deltaTime();
  controller->Move(velocity * Time::deltaTime());
  // Tested after the move, so that a landing in this frame clears the fall speed before the next
  // one adds to it.
  if (controller->isGrounded()) velocity.y = 0;
}

void PlayerControllerB::AlignToGround(float k) {
  RaycastHit hit;
  // The ray follows the follower's own down, so on a slope it points into the slope once the
  // follower has tilted.
  const Vector3 down = transform()->TransformDirection(Vector3::down);
  if (!Physics::Raycast(transform()->position(), down, hit, Physics::Infinity, Physics::DefaultRaycastLayers))
    return;
  // A normal with an x part of 0.8 or more belongs to a surface about 53 degrees or steeper, which
  // the follower does not lean to.
  if (!alignToGround || Mathf::Abs(hit.normal.x) >= 0.8f) return;
  // Covers a fifth of the remaining difference at a k of 1, which smooths the tilt across edges
  // between slopes.
  groundNormal += (hit.normal - groundNormal) / 7 * (k * 1.4f);
  transform()->SetRotation(Quaternion::FromToRotation(Vector3::up, groundNormal));
}

bool PlayerControllerB::FollowTrail() {
  const Vector3 p = playerObject->transform()->position();
  // At the default rate of 2 samples a second, a delay of 24 samples puts the follower 12 seconds
  // behind the player.
  trailClock += trailRate * Time::deltaTime();
  if (trailClock >= float(trailX.Count())) trailClock = 0;
  trailIndex = Mathf::RoundToInt(trailClock);
  // The same entry is rewritten while the clock rounds to its index, so it ends up with the
  // player's last position in that span.
  WriteTrail(trailX, trailIndex, p.x);
  WriteTrail(trailY, trailIndex, p.y - 0.4f);
  // With 48 entries and a delay of 24, index 30 reads entry 6, while index 10 gives -14 and reads
  // entry 34 from the previous lap.
  const int d = trailIndex - trailDelay;
  const std::optional<float> sampleX = trailX[ReadBackIndex(trailX, d)];
  const std::optional<float> sampleY = trailY[ReadBackIndex(trailY, d)];
  // Until the buffer has filled this far behind the newest sample there is nothing to walk to.
  if (!sampleX || !sampleY) return false;
  trailTarget = {*sampleX, *sampleY, 10};
  const float dt = Time::deltaTime();
  Vector3 own = transform()->position();
  own.x += dt * (trailTarget.x - own.x) * (10 - distanceToPlayer);
  // The position is set directly, not through the controller; FallAndMove still adds speedX and
  // the fall afterwards in the same frame.
  transform()->SetPosition(own);
  own.y += dt * (trailTarget.y - own.y) * (10 - distanceToPlayer);
  transform()->SetPosition(own);
  return true;
}

// Contacts.

void PlayerControllerB::OnTriggerEnter(Ref<Collider> other) {
  if (other->gameObject()->name() != names::PropContactName) return;
  SendToFigure(names::BumpMessage);
  other->gameObject()->GetComponent("ReactivePhysicsProp")->SendMessage("BounceBack");
}

namespace {

/// The swing's wheel sound, when the contact is a swing that the companion pushes.
Ref<Component> SwingWheel(const Ref<Collider>& other) {
  const Ref<GameObject> object = other->gameObject();
  // An empty result tells both callers that the contact is not a swing, and they then do nothing.
  if (!object->GetComponent<HingeJoint>() || object->name() != SwingObjectName) return {};
  return object->GetComponent("MotorWheelSound");
}

}  // namespace

void PlayerControllerB::OnTriggerStay(Ref<Collider> other) {
  const Ref<Component> wheel = SwingWheel(other);
  if (!wheel) return;
  // The push opposes the sign of the walking speed: at speed 3 the wheel gets -30. It is refreshed
  // while contact lasts and set to -2 on leaving.
  SetScriptField(wheel, "accel", speedX * -10);
  const Ref<GameObject> particles = ScriptField(wheel, "particleObject").AsObject().As<GameObject>();
  if (particles) particles->GetComponent<ParticleSystem>()->Emit(Mathf::ToInt(Mathf::Abs(speedX)));
}

void PlayerControllerB::OnTriggerExit(Ref<Collider> other) {
  if (const Ref<Component> wheel = SwingWheel(other)) SetScriptField(wheel, "accel", -2.0f);
}

// Operations.

void PlayerControllerB::UpdateBelowPlayer() {
  if (mode != CompanionMode::Companion) return;
  const float y = transform()->position().y, py = playerObject->transform()->position().y;
  // The gap between the two limits keeps the flag steady: with the player at height 10 it turns on
  // below 7, turns off from 9.99 up, and holds its value in between.
  if (y < py - 3) {
    belowPlayer = true;
  } else if (y >= py - 0.01f) {
    belowPlayer = false;
  }
}

Coroutine PlayerControllerB::FinishLaunch() {
  // During this wait Chase is still slowing the follower down, since launched stays set until
  // TimedLaunch clears it.
  co_await WaitForSeconds(2.5f);
  player->UnlockControls();
  if (Ref<GameObject> blocker = GameObject::Find(LaunchBlockerObject)) Destroy(blocker);
  ProduceItem(7);
  StartCoroutine(TimedLaunch());
}

// Unlike PlaceAtPlayer this also stops the follower, restores its braking zone and returns it to
// its starting depth, but it leaves calledOut as it is.
void PlayerControllerB::SnapToPlayer() {
  speedX = 0;
  brakeDistance = savedBrakeDistance;
  active = true;
  gravity = savedGravity;
  const Vector3 p = playerObject->transform()->position();
  transform()->SetPosition({p.x, p.y + heightOffset, startZ});
}

void PlayerControllerB::PlaceAtPlayer() {
  // Lets the companion call out again the next time it is left behind.
  calledOut = false;
  active = true;
  gravity = savedGravity;
  const Vector3 p = playerObject->transform()->position();
  transform()->SetPosition({p.x, p.y + heightOffset, transform()->position().z});
}

void PlayerControllerB::ProduceItem(float verticalSpeed) {
  const Vector3 own = transform()->position();
  Instantiate(puffPrefab, {own.x, own.y, 12}, puffPrefab->transform()->rotation());
  Ref<GameObject> item =
      Instantiate(itemPrefab, {itemSpawnPoint.x, itemSpawnPoint.y, 9}, itemPrefab->transform()->rotation());
  // The clone takes the prefab's exact name, because the pickup test below compares names.
  item->SetName(itemPrefab->name());
  item->transform()->SetParent(SceneRoot());
  // Needs an object with the companion's name to exist. The value stays until SnapToPlayer
  // restores the saved one.
  GameObject::Find(names::CompanionObject)->GetComponent<PlayerControllerB>()->brakeDistance = 3;
  if (item->name() == names::PickupItemName) item->GetComponent("PickupItem")->SendMessage("Release");
  if (Ref<Rigidbody> body = item->GetComponent<Rigidbody>()) {
    Vector3 v = body->velocity();
    v.y = verticalSpeed;
    body->SetVelocity(v);
  }
  if (Ref<GameObject> receiver = GameObject::Find(names::ItemReceiverObject)) {
    const Ref<Component> script = receiver->GetComponent(ItemReceiverScript);
    script->SendMessage(ItemReceiverMessageA);
    script->SendMessage(ItemReceiverMessageB);
    SetScriptField(receiver->GetComponent("BreakableTarget"), "bounceForce", 16);
  }
}

Coroutine PlayerControllerB::TimedLaunch() {
  // A camera takeover may have pointed the chase at something else; from here it follows the
  // player again.
  target = playerObject;
  launching = true;
  velocity.y = 8;
  // No saved copy of these two is kept, so the faster chase goes on after the jump.
  acceleration = 0.14f;
  maxSpeed = 5;
  // A jump and a run away from the target it had reached.
  speedX = velocity.x = float(-10 * direction);
  // Ends the launch branch of Chase, so normal steering resumes with the jump's speed.
  // finishStarted is reset only after the wait, ready for another launch.
  launched = false;
  puffSpawned = false;
  co_await WaitForSeconds(1);
  launching = false;
  finishStarted = false;
}

void PlayerControllerB::HitPlayer() {
  if (!player->controlsEnabled) return;
  hurting = true;
  player->TakeHitIfInState(gameObject(), 1.0f);
  if (player->health <= 1) GetComponent<AudioSource>()->Stop();
  hurting = false;
}

Coroutine PlayerControllerB::EncounterStep() {
  const Ref<AudioSource> sound = GetComponent<AudioSource>();
  sound->SetVolume(sound->volume() + (targetVolume - sound->volume()) * 4 * Time::deltaTime());
  // While stunned the target volume stays at the 1 that Stomped set; otherwise it follows the
  // movement, so 1.5 at a maxSpeed of 3 gives 0.5.
  if (!stunned) {
    const Vector3 moved = controller->velocity();
    targetVolume = Vector2(moved.x, moved.z).magnitude() / maxSpeed;
    sound->SetLoop(true);
  }

  if (player->lastTriggerObject == gameObject()) {
    // A stomp needs the player jumping and falling faster than 2. Stomped sets hurting, which
    // stays set until contact ends, so one landing costs one life and does not also hurt the
    // player.
    if (player->body->velocity().y < -2 && player->isJumping && !hurting) {
      StartCoroutine(Stomped());
    } else if (!hurting && player->controlsEnabled) {
      HitPlayer();
    }
  } else {
    hurting = false;
  }
  // With 5 lives the sixth stomp brings the count to -1 and lets the break-up begin.
  if (lives >= 0) co_return;

  // Broken up: the wreck at once, then the debris a tenth of a second apart, then away.
  active = false;
  visual->SetActive(false);
  sound->Stop();
  player->musicA->StopAndClear();
  // Taken once, so that the wreck and the later debris share one spot across the waits.
  const Vector3 at = transform()->position();
  Instantiate(wreckPrefab, {at.x, at.y, 9}, Quaternion::identity);
  for (int i = 0; i < debrisPrefabs.Count(); ++i) {
    co_await WaitForSeconds(0.1f);
    const Ref<GameObject> piece = Instantiate(debrisPrefabs[i], {at.x, at.y + 1.5f, 9}, Quaternion::identity);
    if (Ref<Rigidbody> body = piece->GetComponent<Rigidbody>())
      body->SetVelocity({Random::Range(-2.0f, 2.0f), float(Random::Range(6, 10)), 0});
    for (std::string_view pickup : names::PickupDebrisNames) {
      if (piece->name() != pickup) continue;
      const Ref<Component> item =
          piece->transform()
              ->Find(std::string(names::ItemHolderName) + "/" + std::string(names::ItemTriggerName))
              ->GetComponent("PickupItem");
      item->SendMessage("Release");
      SetScriptField(item, "source", gameObject());
    }
    piece->transform()->SetParent(SceneRoot());
  }
  StartCoroutine(Leave());
}

Coroutine PlayerControllerB::Stomped() {
  player->Bounce(10);
  hurting = true;
  lives -= 1;
  SendToFigure(names::StompedMessage);
  stunned = true;
  GetComponent<AudioSource>()->SetVolume(1);
  targetVolume = 1;
  co_await WaitForSeconds(0.5f);
  stunned = false;
}

Coroutine PlayerControllerB::Leave() {
  // Written before the wait, so the creature counts as gone even if the scene changes during those
  // 2 seconds.
  player->store->SetInt(DoneKey(), 1);
  player->SetStartObjectFlag(false);
  co_await WaitForSeconds(2);
  const Ref<Transform> children = holder->transform();
  for (int i = 0; i < children->childCount(); ++i)
    children->GetChild(i)->GetComponent<Animator>()->Play(LeaveAnimState);
  Destroy(gameObject());
}

Coroutine PlayerControllerB::FocusCameraAndMusic() {
  if (!musicStarted) {
    // Steps started before the flag is set each make the request after their own wait.
    co_await WaitForSeconds(2);
    player->musicA->PlayClip(musicClip, true, true);
    musicStarted = true;
  }
  // With a holder assigned, the camera stays put until the figure's holder event has shown it; the
  // music request above does not wait for that.
  if (holder && !holder->activeSelf()) co_return;
  const Ref<Camera> main = Camera::main();
  const float k = Time::deltaTime() * float(player->normalSmoothing);
  // One easing step per call, repeated by Stand each frame: at a k of 1 a size of 9 becomes 8.9 on
  // its way to 4.
  main->SetOrthographicSize(main->orthographicSize() + (4 - main->orthographicSize()) / 50 * k);
  const Vector3 own = transform()->position();
  const Vector3 view = main->transform()->position();
  // Heads for the creature's x and half its height, keeping the camera's own depth.
  main->transform()->SetPosition(view + (Vector3(own.x, own.y * 0.5f, view.z) - view) / 50 * k);
}

void PlayerControllerB::MatchPlayerDepth() {
  Vector3 own = transform()->position();
  own.z = player->visualObject->transform()->position().z;
  transform()->SetPosition(own);
}

void PlayerControllerB::SendToFigure(std::string_view message) {
  visual->GetComponent(names::CompanionFigureScript)->SendMessage(message);
}

Ref<Transform> PlayerControllerB::SceneRoot() { return state::SceneRoot(player->store)->transform(); }

std::string PlayerControllerB::DoneKey() {
  // One key per scene: two creatures in the same scene would share it, and one leaving would bar
  // both at the next Start.
  return std::string(EncounterDoneKeyPrefix) + state::CurrentSceneName(player->store);
}

}  // namespace player

// The figure's driver picks its animation branch by these names as text, so a renamed role must be
// renamed there too.
ENUM(player::CompanionMode, Companion, Encounter);
COMPONENT(player::PlayerControllerB,
          FIELDS(mode, moveMode, trailRate, trailDelay, leashExtents, visual, heightOffset, gravity,
                 brakeDistance, active, alignToGround, smoothing, acceleration, maxSpeed, puffPrefab,
                 itemPrefab, target, itemSpawnPoint, lives, wreckPrefab, debrisPrefabs, targetVolume, noFocus,
                 hold, holder, unlockKey, musicClip, playerObject, player, controller, targetPosition,
                 distanceToPlayer, speedX, offsetX, direction, velocity, groundNormal, visualScaleX, startZ,
                 savedGravity, savedBrakeDistance, trailX, trailY, trailClock, trailIndex, trailTarget,
                 stepTimer, walking, braking, launching, launched, puffSpawned, finishStarted, calledOut,
                 belowPlayer, spawnedByPlayer, hurting, stunned, musicStarted),
          OPERATIONS(UpdateBelowPlayer, FinishLaunch, SnapToPlayer, PlaceAtPlayer, ProduceItem, TimedLaunch,
                     HitPlayer, EncounterStep, Stomped, FollowTrail, Leave, FocusCameraAndMusic,
                     MatchPlayerDepth));
