// Scripts driven by their own object's animation: most of their operations are called by the clips'
// animation events or by messages.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "names/animation.h"
#include "names/keys.h"
#include "story/story_links.h"

namespace story {

/// A launcher platform: it tells its animator whether the player stands on it and on which side, and
/// its clip's event launches a player standing left of its middle.
class AnimatorSoundReaction : public MonoBehaviour {
 public:
  static constexpr std::string_view LaunchDoneBool = "LaunchDoneBool";
  static constexpr std::string_view StandingBool = "StandingBool";
  static constexpr std::string_view LeftSideBool = "LeftSideBool";

  Ref<player::PlayerController> player;
  Ref<GameObject> platform;
  bool done = false;  ///< the launcher's key was 1 at start
  int keyIndex = 0;
  float launchForce = 0;
  Ref<AudioClip> launchClip;

  void Start() {
    player = FindPlayer();
    if (player->store->GetInt(DoneKey()) != 1) return;
    done = true;
    GetComponent<Animator>()->SetBool(LaunchDoneBool, true);
  }

  void Update() {
    if (done) return;
    const Ref<Animator> animator = GetComponent<Animator>();
    if (player->groundObject == platform) {
      animator->SetBool(StandingBool, true);
      animator->SetBool(LeftSideBool, PlayerX() <= platform->transform()->position().x);
    } else {
      animator->SetBool(StandingBool, false);
    }
  }

  void Launch() {
    if (player->groundObject == platform && PlayerX() < platform->transform()->position().x)
      player->Bounce(launchForce);
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->SetPitch(Random::Range(0.9f, 1.3f));
    source->PlayOneShot(launchClip);
  }

 private:
  std::string DoneKey() const {
    return std::string(names::LaunchKeyPrefix) + std::to_string(keyIndex) +
           std::string(names::LaunchKeySuffix);
  }
  float PlayerX() const { return player->transform()->position().x; }

  friend Binding<AnimatorSoundReaction>;
};

/// One member of a group that must line up with a touch-aimed object: it takes over the aimed object's
/// turning state, counts itself in and out, and completes the puzzle when enough members are in.
class AnimatorStateRelay : public MonoBehaviour {
 public:
  Ref<Component> rotator;  ///< the TouchAimRotator this member lines up with
  bool latched = false;

  void Start() {
    if (!Solved()) return;
    GetComponent<Animator>()->SetBool(names::SolvedParam, true);
    SetEnabled(false);
  }

  void Observe() {
    if (Solved()) return;
    if (RotatorAnimator()->GetBool(names::TurnParam)) latched = true;
  }

  void SyncOn() {
    if (Solved()) return;
    if (!RotatorAnimator()->GetBool(names::TurnParam) || latched) return;
    GetComponent<Animator>()->SetBool(names::TurnParam, true);
    latched = true;
  }

  void RestoreSpeed() {
    if (Solved()) return;
    GetComponent<Animator>()->SetSpeed(1.0f);
    latched = false;
  }

  void Idle() {}

  /// Counts in; the group completes once, so a member counted in after that only counts.
  void CountIn() {
    const int count = ScriptField(rotator, "count").AsInt() + 1;
    SetScriptField(rotator, "count", count);
    if (count >= ScriptField(rotator, "needed").AsInt() && !Solved()) CallScript(rotator, "Solve");
  }

  void CountOut() { SetScriptField(rotator, "count", ScriptField(rotator, "count").AsInt() - 1); }

  void SyncOff() {
    latched = false;
    GetComponent<Animator>()->SetBool(names::TurnParam, false);
  }

 private:
  bool Solved() const { return ScriptField(rotator, "solved").AsBool(); }
  Ref<Animator> RotatorAnimator() const { return rotator->GetComponent<Animator>(); }

  friend Binding<AnimatorStateRelay>;
};

/// Freezes and resumes its own animator; the resume ends a pause with a sound and hands a value to a
/// field of another script that the scene names.
class AudioListenerVolumeSwitch : public MonoBehaviour {
 public:
  static constexpr std::string_view ResumeLog = "Resuming after the pause";

  bool pausedFlag = false;
  bool markedFlag = false;
  Ref<AudioClip> resumeClip;
  Ref<GameObject> hideOnResume;
  Ref<Component> resumeTarget;
  std::string resumeField;  ///< the object field of resumeTarget that receives Resume's argument

  void Start() { AudioListener::SetVolume(1.0f); }  // undoes a mute left by an earlier scene

  void Freeze() { GetComponent<Animator>()->SetSpeed(0); }

  void Mark() { markedFlag = true; }

  void Resume(ObjectRef value) {
    Debug::Log(ResumeLog);
    hideOnResume->SetActive(false);
    const Ref<AudioSource> source = GetComponent<AudioSource>();
    source->Stop();
    source->PlayOneShot(resumeClip);
    GetComponent<Animator>()->SetSpeed(1.0f);
    pausedFlag = false;
    markedFlag = false;
    SetScriptField(resumeTarget, resumeField, value);
  }
};

}  // namespace story

COMPONENT(story::AnimatorSoundReaction, FIELDS(player, platform, done, keyIndex, launchForce, launchClip),
          OPERATIONS(Launch));
COMPONENT(story::AnimatorStateRelay, FIELDS(rotator, latched),
          OPERATIONS(Observe, SyncOn, RestoreSpeed, Idle, CountIn, CountOut, SyncOff));
COMPONENT(story::AudioListenerVolumeSwitch,
          FIELDS(pausedFlag, markedFlag, resumeClip, hideOnResume, resumeTarget, resumeField),
          OPERATIONS(Freeze, Mark, Resume));
