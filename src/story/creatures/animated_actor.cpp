// The hovering opponent: a flying body under a spinning rotor that drifts after the player, blocks the
// thrown props until it lays itself open, calls hazards up next to the player and minions into the
// arena, and breaks apart once its energy is spent. Its long actions are operations that its clips'
// events call; the script itself drives the hover, the approach, the hits and the defeat.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "story/creatures/creature_support.h"
#include "story/creatures/roaming_spawner.h"

namespace story {

namespace {

constexpr std::string_view EngageRemovedObject = "EngageRemovedObject";
constexpr std::string_view ExposureMarkerObject = "ExposureMarkerObject";
constexpr std::string_view MinionTag = "MinionTag";
// This and the next two are parameters of the actor's own Animator. The script writes them and
// leaves the reaction to the animator: a float for seconds exposed, a bool for a guard held too
// long, and a bool for the marker's absence.
constexpr std::string_view ExposedTimeParam = "ExposedTimeParam";
constexpr std::string_view GuardTimeoutParam = "GuardTimeoutParam";
constexpr std::string_view ExposureMarkerGone = "ExposureMarkerGone";
constexpr std::string_view ActorExposedHitState = "ActorExposedHitState";
constexpr std::string_view ActorBlockedHitState = "ActorBlockedHitState";
// The Body states belong to the Animator of `body`, while the two hit states above play on the
// actor's own.
constexpr std::string_view BodyEngageState = "BodyEngageState";
constexpr std::string_view BodyRecoverState = "BodyRecoverState";
constexpr std::string_view BodyDefeatState = "BodyDefeatState";

}  // namespace

// Update has two phases. While `active` is false it runs Approach, which needs Engage and then the
// end of a set piece to switch to the main phase. There the actor alternates between guarded and
// exposed: BeginExposure opens the window, EndExposure closes it and resets both timers. Hits need
// `engaged` as well, and enough exposed ones lead to Defeat, which destroys the object.
class AnimatedActor : public MonoBehaviour {
 public:
  Ref<GameObject> rotor;
  float bob = 0;  ///< ten times the z of the rotor's local rotation
  bool approachAudioStarted = false;
  Ref<player::PlayerController> player;
  Ref<GameObject> body;  ///< its Animator plays the body states
  Ref<GameObject> removeOnEngage;
  Ref<GameObject> arrivalObject;
  Ref<GameObject> ambientAudioObject;
  Ref<GameObject> defeatShowObject;
  Ref<Behaviour> defeatEnableBehaviour;
  bool engaged = false;  ///< hits count only once engaged
  bool exposed = false;  ///< hits cost energy only while exposed
  // While set, it also halts the guard timer and slows the sideways drift almost to nothing.
  bool arrived = false;
  bool active = true;  ///< the main phase; false runs the approach
  Ref<GameObject> engageShowObject;
  // The share of the remaining distance covered per second, for the height in both phases and for
  // x in the main phase.
  float followRate = 0;
  float approachRate = 0;
  float hoverHeight = 0;
  Ref<GameObject> engageShowObjectB;
  Ref<AudioClip> guardedHitClip;
  Ref<AudioClip> engageClip;
  Ref<AudioClip> strikeClip;
  Ref<AudioClip> recoverClip;
  Ref<AudioClip> exposedHitClip;
  float guardTimer = 0;    ///< seconds spent guarded
  float guardTimeout = 5;  ///< seconds
  // Shown by Recover; hidden by Engage and StrikeHazards.
  Ref<GameObject> attackIndicator;
  Ref<GameObject> defeatEffectPrefab;
  /// The hazards, RandomAppearance scripts of the scene.
  Ref<Component> hazard1;
  Ref<Component> hazard2;
  Ref<Component> hazard3;
  Ref<Component> hazard4;
  List<Ref<Component>> hazards;
  // The x the actor slides to once engaged, until the main phase begins.
  float approachX = 0;
  int activeHazards = 1;
  // Must not exceed the four entries of `hazards`: StrikeHazards and ShowHazards index the list up
  // to `activeHazards` without a bounds check.
  int maxHazards = 4;
  float energy = 0;
  float maxEnergy = 100;
  float hitDamage = 5;
  Ref<AudioClip> endExposureClip;
  Ref<GameObject> defeatHideObject;
  Ref<GameObject> hitEffectPrefab;
  Ref<Component> hitHazard;
  Ref<GameObject> engageHideObject;
  Ref<GameObject> minionPrefab;
  int maxMinions = 3;
  Ref<AudioClip> minionClip;
  Ref<GameObject> musicHolder;
  Ref<AudioClip> musicClip;

  void Start() {
    // Overwrites whatever `energy` the scene holds; only `maxEnergy` sets the starting amount.
    energy = maxEnergy;
    player = FindPlayer();
    hazards = {hazard1, hazard2, hazard3, hazard4};
    if (!IsDone(player, names::EncounterFlag)) return;
    const Ref<AudioSource> music = musicHolder->GetComponent<AudioSource>();
    music->SetClip(musicClip);
    music->Play();
  }

  void Update() {
    player->SetStartObjectFlag(true);
    const float dt = Time::deltaTime();
    rotor->transform()->Rotate(Vector3::back * dt * 300, Space::Self);
    // The z of a quaternion is the sine of half the turn, not an angle. For a rotor turning only
    // about its own z axis, half a turn gives z = -1 and bob = -10, which below moves the body at
    // 10 / 50 = 0.2 units per second.
    bob = 10 * rotor->transform()->localRotation().z;
    Vector3 here = transform()->position();
    here.y += followRate * (dt * (hoverHeight - here.y)) + bob * dt / 50;
    transform()->SetPosition(here);
    if (!active) {
      Approach();
      return;
    }
    if (player->health <= 0) Destroy(musicHolder);
    const float px = player->transform()->position().x;
    here = transform()->position();
    // The factor 0.001 all but pins an exposed actor: with the player 5 units away it drifts 0.005
    // units per second. Below 10 energy neither chase applies, exposed or not.
    if (energy >= 10 && exposed) {
      here.x += dt * (px - here.x) * 0.001f;
    } else if (energy >= 10) {
      here.x += followRate * (dt * (px - here.x));
    } else {
      here.x += followRate * (dt * (0 - here.x));  // spent, it drifts back to the middle
    }
    transform()->SetPosition(here);
    if (exposed) {
      Own()->SetFloat(ExposedTimeParam, Own()->GetFloat(ExposedTimeParam) + dt);
    } else {
      // Counts on past the timeout until EndExposure or StrikeHazards sets it back to zero.
      guardTimer += dt;
      if (guardTimer > guardTimeout) Own()->SetBool(GuardTimeoutParam, true);
    }
  }

  void OnCollisionEnter(Collision collision) {
    if (!IsNamed(collision, names::PropContactName) || !engaged) return;
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->SetPitch(Random::Range(0.8f, 1.1f));
    // A guarded hit costs nothing and leaves the prop in the scene; only an exposed hit destroys
    // it.
    if (!exposed) {
      source->PlayOneShot(guardedHitClip);
      Own()->Play(ActorBlockedHitState, 1);
      return;
    }
    CallScript(hitHazard, "Hide");
    // The explicit start time of 0 replays the clip from its beginning even when the previous
    // hit's clip is still running.
    Own()->Play(ActorExposedHitState, 0, 0);
    source->PlayOneShot(exposedHitClip);
    const Vector3 here = transform()->position();
    Instantiate(hitEffectPrefab, Vector3(here.x, here.y + 1.6f, 6), Quaternion::Euler(0, 0, 0));
    energy -= hitDamage;
    // The test is strict. With the defaults of 100 energy and 5 per hit, the twentieth hit leaves
    // 0 and the actor lives on; the twenty-first brings -5 and defeats it.
    if (energy < 0) Defeat();
    Destroy(collision.gameObject);
  }

  void Engage() {
    gameObject()->SetActive(true);
    engageHideObject->SetActive(false);
    attackIndicator->SetActive(false);
    engageShowObjectB->SetActive(true);
    engageShowObject->SetActive(true);
    // This object may be absent, but the music object looked up below must exist, as its result is
    // used unchecked.
    if (const Ref<GameObject> removed = GameObject::Find(EngageRemovedObject)) Destroy(removed);
    Destroy(removeOnEngage);
    const Ref<AudioSource> music = GameObject::Find(names::MusicObjectA)->GetComponent<AudioSource>();
    music->SetClip(nullptr);
    music->Stop();
    BodyAnimator()->Play(BodyEngageState);
    ambientAudioObject->GetComponent<AudioSource>()->SetVolume(0);
    // A trigger collider gets no OnCollisionEnter, so props can strike the actor only from here
    // on.
    GetComponent<Collider>()->SetIsTrigger(false);
    // Ends the approach sound. It has to precede the engage clip, because stopping a source also
    // cuts the one-shots playing on it.
    GetComponent<AudioSource>()->Stop();
    PlayOneShot(*this, engageClip);
    engaged = true;
  }

  void EndExposure() {
    Own()->SetBool(ExposureMarkerGone, !GameObject::Find(ExposureMarkerObject));
    Own()->SetBool(GuardTimeoutParam, false);
    Own()->SetFloat(ExposedTimeParam, 0);
    PlayOneShot(*this, endExposureClip);
    exposed = false;
    guardTimer = 0;
    // With the defaults the count goes from 1 to 4 over three closed windows and then stays there.
    if (activeHazards < maxHazards) activeHazards += 1;  // every window that closes adds a hazard
  }

  void StrikeHazards() {
    PlayOneShot(*this, strikeClip);
    player->Rumble(255, 0.5f);
    BodyAnimator()->Play(BodyEngageState);
    attackIndicator->SetActive(false);
    guardTimer = 0;
    // The reveals are the actor's coroutines: they run on a hidden hazard and end with the actor.
    for (int i = 0; i < activeHazards; ++i) StartCoroutine(hazards[i], "Appear");
  }

  void Recover() {
    BodyAnimator()->Play(BodyRecoverState);
    PlayOneShot(*this, recoverClip);
    attackIndicator->SetActive(true);
    player->Rumble(25, 5);
  }

  void BeginExposure() { exposed = true; }

  // Uses the same count as StrikeHazards, so the hazards placed are the ones revealed, provided no
  // EndExposure raises the count in between.
  void ShowHazards() {
    for (int i = 0; i < activeHazards; ++i) CallScript(hazards[i], "Place");
  }

  Coroutine SpawnMinion() {
    // Minions are counted by tag across the scene, so one that is destroyed frees its place.
    if (GameObject::FindGameObjectsWithTag(MinionTag).Count() >= maxMinions) co_return;
    PlayOneShot(*this, minionClip);
    co_await WaitForSeconds(0.4f);
    // The integer range leaves out its upper bound, so x is a whole number from -4 to 3.
    const int k = Random::Range(-4, 4);
    const Ref<GameObject> minion = Instantiate(
        minionPrefab, Vector3(float(k), transform()->position().y + 0.8f, 12), Quaternion::Euler(0, 0, 0));
    // A copy keeps the active state of its prefab, which may be inactive.
    minion->SetActive(true);
    // The minion prefab's fifth child carries its roaming script; a minion caught is not counted.
    minion->transform()->GetChild(4)->GetComponent<RoamingSpawner>()->notCounted = true;
  }

 private:
  Ref<Animator> Own() const { return GetComponent<Animator>(); }
  Ref<Animator> BodyAnimator() const { return body->GetComponent<Animator>(); }

  void Approach() {
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    const float dt = Time::deltaTime();
    if (InSetPiece(player) && !approachAudioStarted && !engaged) {
      source->SetVolume(0);
      source->Play();
      approachAudioStarted = true;
    }
    // Fades in by a fifth of the missing volume per second, reaching roughly 63 percent after five
    // seconds.
    if (InSetPiece(player)) source->SetVolume(source->volume() + (1 - source->volume()) * dt * 0.2f);
    if (engaged) {
      source->SetVolume(1);
      Vector3 here = transform()->position();
      here.x += approachRate * (dt * (approachX - here.x));
      transform()->SetPosition(here);
      // Arrival needs both `engaged` and a running set piece; the main phase then waits below for
      // that set piece to end.
      if (InSetPiece(player)) arrived = true;
    }
    if (arrived && !InSetPiece(player)) {
      arrivalObject->SetActive(true);
      active = true;
    }
  }

  void Defeat() {
    player->SetStartObjectFlag(false);
    // TextureSwapTrigger reads this key at its start, so a scene loaded later shows its object
    // already swapped.
    Store(player, names::ActorDefeated, 1);
    for (const Ref<GameObject>& minion : GameObject::FindGameObjectsWithTag(MinionTag)) Destroy(minion);
    for (const Ref<GameObject>& thing : GameObject::FindGameObjectsWithTag(names::CaughtCleanupTag))
      Destroy(thing);
    player->Rumble(255, 5);
    const Vector3 here = transform()->position();
    Instantiate(defeatEffectPrefab, Vector3(here.x, here.y + 1.6f, 6), Quaternion::Euler(0, 0, 0));
    BodyAnimator()->Play(BodyDefeatState);
    defeatShowObject->SetActive(true);
    defeatEnableBehaviour->SetEnabled(true);
    defeatHideObject->SetActive(false);
    // Three of the four hazards go with it.
    Destroy(hazard1->gameObject());
    Destroy(hazard2->gameObject());
    Destroy(hazard3->gameObject());
    Destroy(arrivalObject);
    Destroy(engageShowObject);
    Destroy(ambientAudioObject);
    // Ends the actor's coroutines too, so a SpawnMinion still in its wait brings no minion.
    Destroy(gameObject());
  }

  friend Binding<AnimatedActor>;
};

}  // namespace story

COMPONENT(story::AnimatedActor,
          FIELDS(rotor, bob, approachAudioStarted, player, body, removeOnEngage, arrivalObject,
                 ambientAudioObject, defeatShowObject, defeatEnableBehaviour, engaged, exposed, arrived,
                 active, engageShowObject, followRate, approachRate, hoverHeight, engageShowObjectB,
                 guardedHitClip, engageClip, strikeClip, recoverClip, exposedHitClip, guardTimer,
                 guardTimeout, attackIndicator, defeatEffectPrefab, hazard1, hazard2, hazard3, hazard4,
                 hazards, approachX, activeHazards, maxHazards, energy, maxEnergy, hitDamage, endExposureClip,
                 defeatHideObject, hitEffectPrefab, hitHazard, engageHideObject, minionPrefab, maxMinions,
                 minionClip, musicHolder, musicClip),
          OPERATIONS(Engage, EndExposure, StrikeHazards, Recover, BeginExposure, ShowHazards, SpawnMinion));
