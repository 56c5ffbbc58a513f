// A timed encounter with a creature: while the player stands in its trigger a prompt shows, and a press
// of the action button (or a tap of the prompt) succeeds or fails by what can be seen of the creature,
// where the follower is headed and a gate key. Success plays the creature out and closes the encounter;
// failure flashes a warning and lets the player try again a moment later.

#include "engine/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "names/animation.h"
#include "player/camera/camera_takeover.h"
#include "story/creatures/creature_support.h"
#include "story/prompts/component_state_check.h"

namespace story {

namespace {

constexpr std::string_view CreatureStartFlag = "CreatureStartFlag";
constexpr std::string_view CreatureAltDoneState = "CreatureAltDoneState";
constexpr std::string_view CreatureFailState = "CreatureFailState";
constexpr std::string_view CreatureRearmState = "CreatureRearmState";
constexpr std::string_view MarkerActiveState = "MarkerActiveState";
constexpr std::string_view FailKeySuffix = "FailKeySuffix";
constexpr std::string_view FollowerLuredLog = "The follower goes to the partner creature.";
constexpr std::string_view FollowerScript = "PlayerControllerA";

}  // namespace

class CreatureSequence : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;
  Ref<AudioClip> successClip;
  Ref<AudioClip> failClip;
  Ref<AudioClip> contactClipA;
  Ref<AudioClip> contactClipB;
  Ref<AudioClip> followUpClip;
  Ref<AudioClip> companionClip;  ///< on the partner, at the end of success
  Ref<AudioClip> lureClip;       ///< on the partner, when the follower is sent to it
  Ref<GameObject> cueSprite;     ///< its sprite's alpha decides the attempt
  bool done = false;             ///< the encounter is closed
  Vector3 savedColliderCentre;
  Ref<GameObject> flashObject;
  /// The partner creature: an Animator, an AudioSource and a sprite; its parent carries a CameraTakeover.
  Ref<GameObject> partner;
  Ref<GameObject> partnerFlashObject;
  Ref<GameObject> followUpObject;
  Ref<Animator> animator;
  float playbackSpeed = 1;
  bool alwaysPlayContactSounds = false;
  std::string hudTargetName;
  Ref<Component> follower;  ///< the PlayerControllerA on FollowerObject, when there is one
  float visibleAlpha = 0.5f;
  bool startFlagValue = false;
  Ref<GameObject> prompt;  ///< the prompt icon with its legacy clips; its parent holds the tap relay
  bool promptShown = false;
  std::string gateKey;    ///< must be 1 for success without a partner; empty gates nothing
  std::string removeKey;  ///< 1 at start removes the creature's parent
  std::string doneKey;
  bool useAltDoneState = false;
  /// Another sequence whose operation `nextOperation` runs at the end of the plain success.
  Ref<Component> nextSequence;
  std::string markerBool;  ///< when set, success lights the numbered markers instead
  std::string markerPrefix;
  int markerIndex = 0;  ///< 1, 2, 3, 1, ...
  Ref<GameObject> takeoverObject;
  Ref<GameObject> promptHolder;
  Ref<ComponentStateCheck> promptLink;
  bool tapRequested = false;  ///< set by the prompt's tap relay; counts as the action button
  /// The follow-up sequence on `followUpObject`: its script and the coroutine started from it.
  std::string followUpScript;
  std::string followUpOperation;
  std::string nextOperation;

  virtual void Start() {
    animator = GetComponent<Animator>();
    player = FindPlayer();
    savedColliderCentre = GetComponent<BoxCollider>()->center();
    animator->SetBool(CreatureStartFlag, startFlagValue);
    if (const Ref<GameObject> followerObject = GameObject::Find(names::FollowerObject))
      follower = followerObject->GetComponent(FollowerScript);
    RemoveIfKeySet();
    RestoreFromProgress();
    LinkPrompt();
  }

  virtual void LinkPrompt() {
    promptHolder = prompt->transform()->parent()->gameObject();
    promptLink = promptHolder->GetComponent<ComponentStateCheck>();
    promptLink->owner = gameObject();
    promptLink->mode = 2;
  }

  virtual void Update() {
    animator->SetSpeed(playbackSpeed);
    GetComponent<AudioSource>()->SetPitch(playbackSpeed);
    if (InSetPiece(player) && player->linkedScript->entryName == hudTargetName &&
        player->linkedScript->turnedBack && FollowsPlayer())
      LureFollower();
    if (follower && !player->overlay->fadingIn && !FollowsPlayer()) CallScript(follower, "ResetTarget");
  }

  virtual void RestoreFromProgress() {
    if (doneKey.empty() || !IsDone(player, doneKey)) return;
    animator->Play(DoneState());
    if (partner) {
      if (takeoverObject) takeoverObject->GetComponent<player::CameraTakeover>()->DisableCollider();
      partner->GetComponent<Animator>()->Play(names::CreatureDoneState);
    }
    CloseTriggers();
  }

  virtual void RemoveIfKeySet() {
    if (!removeKey.empty() && IsDone(player, removeKey)) Destroy(transform()->parent()->gameObject());
  }

  virtual Coroutine FlashFailure() {
    co_await WaitForSeconds(0.1f);
    flashObject->SetActive(true);
    if (partner) partnerFlashObject->SetActive(true);
    co_await WaitForSeconds(3.0f);
    flashObject->SetActive(false);
    co_await WaitForSeconds(0.2f);
    if (partner) partnerFlashObject->SetActive(false);
  }

  virtual void PlayContactSoundA() {
    if (TouchesPlayer() || alwaysPlayContactSounds) PlayOneShot(*this, contactClipA);
  }
  virtual void PlayContactSoundB() {
    if (TouchesPlayer() || alwaysPlayContactSounds) PlayOneShot(*this, contactClipB);
  }

  virtual Coroutine RearmTrigger() {
    co_await WaitForSeconds(0.1f);
    const Ref<BoxCollider> box = GetComponent<BoxCollider>();
    Vector3 centre = box->center();
    centre.x = 100000;  // out of the player's reach
    box->SetCenter(centre);
    co_await WaitForSeconds(0.5f);
    box->SetCenter(savedColliderCentre);
    done = false;
  }

  virtual Coroutine Succeed() {
    if (markerBool.empty()) {
      animator->SetSpeed(1);
      PlayOneShot(*this, successClip);
      animator->Play(DoneState());
      Store(player, doneKey, 1);
      HidePrompt();
      done = true;
      if (partner) {
        co_await WaitForSeconds(0.2f);
        PlayOneShot(*this, successClip);
        partner->GetComponent<Animator>()->Play(names::CreatureDoneState);
      }
      if (followUpObject) {
        co_await WaitForSeconds(0.2f);
        PlayOneShot(*this, followUpClip);
        StartCoroutine(followUpObject->GetComponent(followUpScript), followUpOperation);
      }
      co_await WaitForSeconds(0.5f);
      if (GameObject::Find(names::FollowerObject) && partner) {
        CallScript(follower, "ResetTarget");
        partner->GetComponent<AudioSource>()->PlayOneShot(companionClip);
      }
      CloseTriggers();
      if (nextSequence) CallScript(nextSequence, nextOperation);
      co_return;
    }
    if (done) co_return;
    done = true;
    ++markerIndex;
    PlayOneShot(*this, successClip);
    if (markerIndex >= 4) markerIndex = 1;
    animator->Play(names::CreatureDoneState);
    const Ref<GameObject> marker = GameObject::Find(markerPrefix + std::to_string(markerIndex));
    if (const Ref<Animator> markerAnimator = marker->GetComponent<Animator>()) {
      markerAnimator->SetBool(markerBool, true);
      markerAnimator->Play(MarkerActiveState);
    }
    HidePrompt();
    co_await WaitForSeconds(0.5f);
    CloseTriggers();
    Reopen();
  }

  virtual void CloseTriggers() {
    GetComponent<BoxCollider>()->SetEnabled(false);
    if (partner) partner->transform()->parent()->GetComponent<player::CameraTakeover>()->SetEnabled(false);
  }

  virtual void Fail() {
    Store(player, doneKey + std::string(FailKeySuffix), 1);
    PlayOneShot(*this, failClip);
    animator->Play(CreatureFailState);
    Store(player, doneKey, 0);
    done = true;
    StartCoroutine(FlashFailure());
    StartCoroutine(RearmTrigger());
    tapRequested = false;
  }

  virtual void ShowPrompt() {
    if (promptShown) return;
    prompt->transform()->parent()->gameObject()->SetActive(true);
    prompt->GetComponent<Animation>()->Play(names::PromptShowClip);
    promptShown = true;
  }

  virtual void HidePrompt() {
    if (!promptShown) return;
    prompt->GetComponent<Animation>()->Play(names::PromptHideClip);
    promptShown = false;
  }

  virtual void Reopen() {
    StartCoroutine(RearmTrigger());
    animator->Play(CreatureRearmState);
    GetComponent<BoxCollider>()->SetEnabled(true);
  }

  virtual void OnTriggerStay(Ref<Collider> other) {
    if (!player || !IsPlayer(other) || done || InSetPiece(player)) return;
    ShowPrompt();
    if (!player->inputState->interact && !tapRequested) return;
    if (AlphaOf(cueSprite) <= visibleAlpha) {
      if (partner && !FollowsPlayer()) HopFollower();
      Fail();
      return;
    }
    if (partner) {
      if (AlphaOf(partner) <= visibleAlpha || FollowsPlayer()) {
        Fail();
        tapRequested = false;
        return;
      }
      if (takeoverObject) {
        const Ref<player::CameraTakeover> takeover = takeoverObject->GetComponent<player::CameraTakeover>();
        takeover->DisableCollider();
        takeover->SetEnabled(false);
      }
      StartCoroutine(Succeed());
      tapRequested = false;
      HopFollower();
      return;
    }
    if (gateKey.empty() || IsDone(player, gateKey)) {
      StartCoroutine(Succeed());
    } else {
      Fail();
    }
    tapRequested = false;
  }

  virtual void OnTriggerExit(Ref<Collider>) { HidePrompt(); }

 private:
  std::string_view DoneState() const {
    return useAltDoneState ? CreatureAltDoneState : names::CreatureDoneState;
  }
  static float AlphaOf(const Ref<GameObject>& object) {
    return object->GetComponent<SpriteRenderer>()->color().a;
  }
  bool TouchesPlayer() const {
    return player->lastTriggerObject && player->lastTriggerObject == gameObject();
  }
  /// Whether the follower still walks after the player; a missing follower raises the null-reference error.
  bool FollowsPlayer() const {
    return ScriptField(follower, "target").AsObject().Get() == player->gameObject().Get();
  }
  void LureFollower() {
    SetScriptField(follower, "target", partner);
    Debug::Log(FollowerLuredLog);
    SetScriptField(follower, "brakeDistance", 0.2f);
    partner->GetComponent<AudioSource>()->PlayOneShot(lureClip);
  }
  /// The follower's hop, run as this encounter's coroutine: it ends when the creature goes.
  void HopFollower() { StartCoroutine(follower, "Hop"); }
};

}  // namespace story

COMPONENT(story::CreatureSequence,
          FIELDS(player, successClip, failClip, contactClipA, contactClipB, followUpClip, companionClip,
                 lureClip, cueSprite, done, savedColliderCentre, flashObject, partner, partnerFlashObject,
                 followUpObject, animator, playbackSpeed, alwaysPlayContactSounds, hudTargetName, follower,
                 visibleAlpha, startFlagValue, prompt, promptShown, gateKey, removeKey, doneKey,
                 useAltDoneState, nextSequence, markerBool, markerPrefix, markerIndex, takeoverObject,
                 promptHolder, promptLink, tapRequested, followUpScript, followUpOperation, nextOperation),
          OPERATIONS(LinkPrompt, RestoreFromProgress, RemoveIfKeySet, FlashFailure, PlayContactSoundA,
                     PlayContactSoundB, RearmTrigger, Succeed, CloseTriggers, Fail, ShowPrompt, HidePrompt,
                     Reopen));
