// The follower's figure: picks the skeleton's animation from the follower's state, answers the events
// its animations carry and plays the short overlays the follower asks for.

#include "engine/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/followers/player_controller_b.h"
#include "player/player_controller.h"

namespace player {

namespace {

// Events keyed in the figure's animations.
constexpr std::string_view StepEvent = "StepEvent";
constexpr std::string_view HolderEvent = "HolderEvent";
/// Keyed in an encounter creature's wait animation: without it the player stays held.
constexpr std::string_view ReleaseEvent = "ReleaseEvent";
/// Keyed in the companion's call-out overlay: without it a companion left behind stays behind.
constexpr std::string_view WarpEvent = "WarpEvent";
constexpr std::string_view IdleResetEvent = "IdleResetEvent";
constexpr std::string_view SoundEventA = "SoundEventA";
constexpr std::string_view SoundEventB = "SoundEventB";
/// The extra the companion wears once CompanionAttachmentKey is 1.
constexpr std::string_view AttachmentSlot = "AttachmentSlot";
constexpr std::string_view AttachmentName = "AttachmentName";

constexpr std::string_view EncounterModeName = "Encounter";
constexpr std::string_view CompanionModeName = "Companion";

}  // namespace

/// Sits on the follower's figure child beside the SkeletonAnimation; the follower is on the parent.
class SkeletonAnimationDriver : public MonoBehaviour {
 public:
  std::string animIdle;  ///< loops
  std::string animWalk;  ///< loops; its time scale follows the speed
  std::string animLaunchLoop;
  std::string animLaunchEnd;  ///< as the launch jump starts
  std::string animOverlayA;   ///< track 1, with a sound
  std::string animWait;       ///< an encounter creature not yet active
  std::string animOverlayB;   ///< track 1
  std::string animOverlayC;   ///< track 2
  std::string animBored;      ///< the companion after a long idle
  float walkTimeScale = 0;    ///< per unit of the follower's speed
  Ref<AudioClip> eventSound;
  Ref<AudioClip> overlayASound;
  Ref<AudioClip> loopSound;
  Ref<AudioClip> parentSoundA;
  Ref<AudioClip> parentSoundB;
  Ref<GameObject> particleHolder;  ///< bursts on the step event
  float idleDelay = 5;             ///< seconds

  Ref<SkeletonAnimation> skeletonAnimation;
  Ref<PlayerControllerB> follower;
  Ref<PlayerController> player;
  std::string modeName;
  float idleTimer = 0;

  void Start() {
    player = FindPlayer();
    skeletonAnimation = GetComponent<SkeletonAnimation>();
    animationState = skeletonAnimation->state();
    follower = transform()->parent()->GetComponent<PlayerControllerB>();
    animationState->AddEventListener(this, &SkeletonAnimationDriver::OnSpineEvent);
    modeName = Codec<CompanionMode>::ToValue(follower->mode).ToString();
    ApplyAttachment();
  }

  void ApplyAttachment() {
    if (player->store->GetInt(std::string(names::CompanionAttachmentKey)) == 1)
      skeletonAnimation->skeleton()->SetAttachment(AttachmentSlot, AttachmentName);
  }

  void Update() {
    skeletonAnimation->skeleton()->flipX = follower->direction < 0;
    const std::string current = skeletonAnimation->animationName();
    if (follower->launching) {
      // Only an idle or a launch loop gives way; a walk, say, plays on.
      if (current == animIdle || current == animLaunchLoop) Play(animLaunchEnd, false);
    } else if (follower->puffSpawned) {
      animationState->timeScale = 1;
      if (current != animLaunchLoop) Play(animLaunchLoop, false);
    } else if (follower->walking) {
      idleTimer = 0;
      if (current != animWalk) {
        Play(animWalk, true);
      } else if (!follower->stunned) {
        animationState->timeScale = Mathf::Abs(follower->speedX) * walkTimeScale;
      }
    } else if (modeName == EncounterModeName) {
      AnimateEncounter(current);
    } else if (modeName == CompanionModeName) {
      AnimateCompanion(current);
    }
  }

  void OnSpineEvent(Ref<skeletal::TrackEntry>, const skeletal::Event& event) {
    const std::string& name = event.data.name;
    if (name == StepEvent) {
      if (!particleHolder) return;
      particleHolder->GetComponent<ParticleSystem>()->Emit(10);
      const Ref<AudioSource> own = GetComponent<AudioSource>();
      own->SetPitch(Random::Range(0.7f, 1.1f));
      own->PlayOneShot(eventSound);
    } else if (name == HolderEvent) {
      if (follower->holder) follower->holder->SetActive(true);
    } else if (name == ReleaseEvent) {
      follower->hold = false;
      follower->active = true;
      player->UnlockControls();
      const Ref<AudioSource> sound = ParentSound();
      sound->SetClip(loopSound);
      sound->Play();
    } else if (name == WarpEvent) {
      WarpFollower();
    } else if (name == IdleResetEvent) {
      idleTimer = 0;
    } else if (name == SoundEventA) {
      ParentSound()->PlayOneShot(parentSoundA);
    } else if (name == SoundEventB) {
      ParentSound()->PlayOneShot(parentSoundB);
    }
  }

  void WarpFollower() { follower->PlaceAtPlayer(); }

  void PlayOverlayA() {
    animationState->timeScale = 1;
    animationState->SetAnimation(1, animOverlayA, false);
    ParentSound()->PlayOneShot(overlayASound);
  }
  void PlayOverlayB() {
    animationState->timeScale = 1;
    animationState->SetAnimation(1, animOverlayB, false);
  }
  void PlayOverlayC() { animationState->SetAnimation(2, animOverlayC, false); }

 private:
  Ref<skeletal::AnimationState> animationState;

  void Play(const std::string& animation, bool loop) { animationState->SetAnimation(0, animation, loop); }
  Ref<AudioSource> ParentSound() { return follower->GetComponent<AudioSource>(); }

  void AnimateEncounter(const std::string& current) {
    if (follower->active) {
      if (current == animIdle) return;
      animationState->timeScale = 1;
      Play(animIdle, true);
      follower->noFocus = true;
    } else if (current != animWait && !player->overlayGraphic->enabled()) {
      ParentSound()->Play();
      animationState->timeScale = 1;
      Play(animWait, true);
      follower->noFocus = false;
    }
  }

  void AnimateCompanion(const std::string& current) {
    idleTimer += Time::deltaTime();
    animationState->timeScale = 1;
    if (idleTimer > idleDelay && player->controlsEnabled && !player->scriptedControl) {
      if (current != animBored) Play(animBored, true);
    } else if (current != animIdle) {
      Play(animIdle, true);
    }
  }

  friend Binding<SkeletonAnimationDriver>;
};

}  // namespace player

COMPONENT(player::SkeletonAnimationDriver,
          FIELDS(animIdle, animWalk, animLaunchLoop, animLaunchEnd, animOverlayA, animWait, animOverlayB,
                 animOverlayC, animBored, walkTimeScale, eventSound, overlayASound, loopSound, parentSoundA,
                 parentSoundB, particleHolder, idleDelay, skeletonAnimation, follower, player, modeName,
                 idleTimer),
          OPERATIONS(ApplyAttachment, WarpFollower, PlayOverlayA, PlayOverlayB, PlayOverlayC));
