#pragma once

#include <string>

#include "engine/animation/skeleton/animation_state.h"
#include "engine/forward.h"
#include "engine/script.h"

namespace engine {
class SkeletonAnimation;
class SkeletonRagdoll2D;
}  // namespace engine

namespace player {

class PlayerController;
class ItemAimFollower;

/// The player's presentation, on VisualObject beside its skeleton: it turns the player script's state
/// into skeletal animations, facing, footsteps, landing sounds and dust, and shows, fires, hides and
/// switches the carried item. Track 0 carries the body, 1 the arms and the item, 2 gestures and an
/// accessory, 3 a looping overlay. Besides facing, a few flags and the item stage it steers nothing.
class CharacterFeedback : public MonoBehaviour {
 public:
  // Skeleton animations.
  std::string idleAnimation;
  std::string idleAltAnimation;  ///< idle while GestureKey is 1
  std::string runAnimation;
  std::string stopAnimation;
  std::string airAnimation;
  std::string landAnimation;
  std::string overlayLoopAnimation;
  std::string oneShotAnimation;
  std::string itemShowAnimationA;
  std::string itemShowAnimationB;
  std::string itemShowAnimationC;
  std::string itemHoldAnimation;
  std::string itemUseAnimation;
  std::string itemUseAnimationA;
  std::string itemHideAnimation;
  std::string track2OnAnimation;
  std::string track2OffAnimation;
  std::string gestureAnimationA;
  std::string gestureAnimationB;
  std::string ragdollAnimation;
  std::string track1ExtraAnimation;

  // Sounds.
  List<Ref<AudioClip>> stepClips;  ///< eleven footsteps, S1 to S11, chosen by the ground's name
  Ref<AudioClip> turnClip;
  Ref<AudioClip> extraStepClip;
  Ref<AudioClip> soundEventBClip;
  Ref<AudioClip> soundEventCClip;
  Ref<AudioClip> soundEventDClip;
  Ref<AudioClip> itemShowClip;
  Ref<AudioClip> itemHideClip;
  Ref<AudioClip> itemUseClip;
  Ref<AudioClip> itemUseClipA;
  Ref<AudioClip> stageSwitchClip;
  Ref<AudioClip> gestureBClip;
  Ref<AudioClip> ragdollClip;
  List<Ref<AudioClip>> landingClips;  ///< entry 0 is the soft landing
  List<Ref<AudioClip>> launchClips;
  List<Ref<AudioClip>> gestureClips;

  // Objects.
  Ref<GameObject> dustObject;  ///< each dust object carries a ParticleSystem
  Ref<GameObject> altDustObject;
  Ref<GameObject> landingDustObject;
  Ref<GameObject> heldItem;  ///< a legacy Animation and a SpriteRenderer
  Ref<Sprite> heldItemSpriteA;
  Ref<Sprite> heldItemSpriteB;
  Ref<Sprite> heldItemSpriteC;
  Ref<GameObject> projectilePrefab;
  Ref<GameObject> effectPrefab;
  Ref<GameObject> ragdollSpawnPrefab;
  Ref<GameObject> stepAudioObject;  ///< plays the footsteps on its AudioSource
  Ref<GameObject> flagObject;
  Ref<GameObject> attachmentObject;
  Ref<GameObject> track2Object;
  Ref<GameObject> accessoryObject;
  Ref<GameObject> reshowObject;
  float ragdollSpeedX = 0;
  float ragdollSpeedY = 0;
  float shotSpeed = 0;      ///< the thrown item's speed, set by the throw gesture's power
  bool autoRepeat = false;  ///< fires the item every 0.09 s

  // Timing, in seconds.
  float appearanceInterval = 0.5f;
  float reshowDelay = 0.5f;
  float cooldownBase = 0.5f;
  float cooldown = 0.5f;
  float cooldownNone = 0.5f;
  float cooldownOwned = 0.2f;

  // Found at start-up.
  Ref<PlayerController> player;
  Ref<SkeletonRagdoll2D> ragdoll;
  Ref<SkeletonAnimation> skeletonAnimation;
  List<Ref<ItemAimFollower>> itemFollowers;

  // State.
  std::string currentAnimation;  ///< track 0's animation this frame
  float heldDirection = 0;
  float lastDirection = 0;  ///< the direction last acted on while moving
  Vector3 toItem;
  std::string groundName;
  Ref<AudioClip> currentStepClip;
  float itemTimer = 0;
  float cooldownTimer = 0;
  float repeatTimer = 0;
  float appearanceTimer = 0;
  float reshowTimer = 0;
  bool useLatch = false;
  bool switchLock = false;
  bool reshowPending = false;

  void Start();
  void Update();      ///< the presentation pass
  void LateUpdate();  ///< the tick: the delayed re-show and the periodic appearance

  // Take-off, landing and footsteps.
  void OnLeaveGround();
  void OnSpineEvent(Ref<skeletal::TrackEntry> entry, const skeletal::Event& event);
  void ChooseStepClip();

  // The carried item.
  Coroutine ShowItem();
  Coroutine UseItem();
  void HideItem();
  Coroutine ChangeStage(int step);

  // Appearance kept in step with progress.
  Coroutine RefreshAppearance();
  void ApplyItemStage();
  void ApplyFlagObject();
  void ApplySkinByFlag();
  void ApplyAccessory();
  void ApplySkin();
  void ApplyAttachments();
  void ApplyTrack2State();

  Coroutine RagdollLaunch();

  // Small handlers reached by message or animation event.
  void PressPreviousStage();
  void ResetTimeScale();
  void PlayTrack1Extra();
  void SetShotSpeed(float speed);
  void ResetItemTimer();
  void PlayOneShotAnimation();
  void PlayOneShotAnimationTrack1();
  void PlayGestureA();
  void PlayGestureB();

 private:
  Ref<skeletal::AnimationState> state() const;
  Ref<skeletal::Skeleton> skeleton() const;
  int Progress(std::string_view key) const;
  bool ItemShown() const;
  bool OverlayShown() const;
  void PlayOneShot(const Ref<AudioClip>& clip, float volume = 1);
  void SetPitch(float pitch);
  void ChooseAnimation();
  void PlayRunAnimation();
  void PlayIdleAnimation();
  void SetIdle(bool afterLanding);
  const std::string& Idle() const;
  void EmitSurfaceDust(int count);
  void EmitLandingDust(int count);
  void PlayStep();
  void RunItemButtons();
  void AutoHide();
  void AppearanceSteps();
  void SetFollowerAmounts(float amount);
  void PlayHeldItemClip(std::string_view clip);
  void ShowAttachment(std::string_view slot, bool shown);

  friend Binding<CharacterFeedback>;
};

/// One of the figure's three item followers: turns its object toward the player's throw target, as far
/// as its amount (0 rests, 1 aims straight at it). ShotAim is one of them, so a thrown item leaves
/// toward the target.
class ItemAimFollower : public MonoBehaviour {
 public:
  float amount = 0;
  Ref<PlayerController> player;
  Quaternion restRotation;  ///< the local rotation it rests in

  void Start();
  void LateUpdate();
};

}  // namespace player
