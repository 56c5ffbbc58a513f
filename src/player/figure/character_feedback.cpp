// The player's figure: the body's animation chosen each frame, footsteps and dust by the ground's name,
// take-off and landing; the carried item shown, fired, hidden and switched; and the skins, attachments
// and objects that follow progress every half second.

#include "player/figure/character_feedback.h"

#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/animation/animation.h"
#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/animation/skeleton/skeleton_ragdoll2d.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace player {

namespace {

// Names in the figure's skeleton and on its objects.
constexpr std::string_view kItemSlot = "ItemSlot";  ///< the item drawn in the skeleton's hand
constexpr std::string_view kSkinA = "SkinA";
constexpr std::string_view kSkinB = "SkinB";
constexpr std::string_view kSkinC = "SkinC";
constexpr std::string_view kAccessorySlot = "accessory";
constexpr std::string_view kTrack2Attachment = "lantern";
constexpr std::array<std::string_view, 3> kItemFollowerNames = {"ShotAim", "ItemGlow", "HeadAim"};
constexpr std::string_view kShotOrigin = "ShotOrigin";
constexpr std::string_view kShotAim = "ShotAim";
// The held item's legacy clips.
constexpr std::string_view kHeldItemShowClip = "held_item_show";
constexpr std::string_view kHeldItemUseClip = "held_item_use";
constexpr std::string_view kHeldItemHideClip = "held_item_hide";
// Skeleton events.
constexpr std::string_view kStepEvent = "StepEvent";
constexpr std::string_view kSoundEventB = "SoundEventB";
constexpr std::string_view kSoundEventC = "SoundEventC";
constexpr std::string_view kSoundEventD = "SoundEventD";

// Keys only the figure reads.
constexpr std::string_view kItemStage2Key = "ItemStage2Key";
constexpr std::string_view kItemStage3Key = "ItemStage3Key";
constexpr std::string_view kAttachmentKeyB = "AttachmentKeyB";
constexpr std::string_view kAttachmentKeyC = "AttachmentKeyC";

/// Ground names that choose a footstep, and the one that makes the ground slippery.
constexpr std::string_view kSurfaceName1 = "SurfaceName1";
constexpr std::string_view kSurfaceName3 = "SurfaceName3";
constexpr std::string_view kSurfaceName4 = "SurfaceName4";
constexpr std::string_view kSurfaceName6 = "SurfaceName6";
constexpr std::string_view kSurfaceName8 = "SurfaceName8";
constexpr std::string_view kSurfaceName10 = "SurfaceName10";

/// Which of the eleven footsteps (0 for S1) a ground name plays; any other name plays S3.
int StepClipIndex(const std::string& groundName) {
  static const std::unordered_map<std::string_view, int> table = {
      {names::SurfaceName0, 2}, {kSurfaceName1, 8},       {names::SurfaceName2, 4}, {kSurfaceName3, 9},
      {kSurfaceName4, 0},       {names::SurfaceName5, 1}, {kSurfaceName6, 3},       {names::SurfaceName7, 7},
      {kSurfaceName8, 5},       {names::SurfaceName9, 6}, {kSurfaceName10, 10}};
  const auto found = table.find(groundName);
  return found == table.end() ? 2 : found->second;
}

/// Attachments shown while a key is 1; each slot shows the attachment of its own name.
struct KeyedAttachments {
  std::string_view key;
  // An initializer_list does not own its names. The table in ApplyAttachments is brace-initialized
  // in place, which keeps the lists alive as long as the table; an entry copied out of that
  // function would point at dead storage.
  std::initializer_list<std::string_view> slots;
};

}  // namespace

// Start-up.

void CharacterFeedback::Start() {
  player = FindPlayer();
  ragdoll = GetComponent<SkeletonRagdoll2D>();
  skeletonAnimation = GetComponent<SkeletonAnimation>();
  state()->AddEventListener(this, &CharacterFeedback::OnSpineEvent);
  itemFollowers.Clear();
  for (std::string_view name : kItemFollowerNames)
    itemFollowers.Add(GameObject::Find(name)->GetComponent<ItemAimFollower>());
  // The slot stays invisible until ApplyItemStage finds an owned stage 2 or 3 and turns it white.
  skeleton()->FindSlot(kItemSlot)->color = Color::clear;
  StartCoroutine(RefreshAppearance());
}

Ref<skeletal::AnimationState> CharacterFeedback::state() const { return skeletonAnimation->state(); }
Ref<skeletal::Skeleton> CharacterFeedback::skeleton() const { return skeletonAnimation->skeleton(); }

int CharacterFeedback::Progress(std::string_view key) const {
  return player->store->GetInt(std::string(key));
}

// idleMode doubles as the flag that the item is out: ShowItem sets it and HideItem clears it.
bool CharacterFeedback::ItemShown() const { return player->idleMode; }

bool CharacterFeedback::OverlayShown() const { return player->overlayGraphic->enabled(); }

// These sounds share the one source on this object, and SetPitch changes that same source.
void CharacterFeedback::PlayOneShot(const Ref<AudioClip>& clip, float volume) {
  GetComponent<AudioSource>()->PlayOneShot(clip, volume);
}

void CharacterFeedback::SetPitch(float pitch) { GetComponent<AudioSource>()->SetPitch(pitch); }

// The presentation pass.

void CharacterFeedback::Update() {
  // ChooseAnimation and its helpers compare against this snapshot, so an animation set during the
  // pass is seen as current from the next frame.
  currentAnimation = skeletonAnimation->animationName();

  if (player->moveInput.x != 0) heldDirection = player->moveInput.x;
  // While lastDirection is 0 there is nothing to turn from, so the direction is stored without
  // sound or dust.
  if (heldDirection != lastDirection && player->isMoving) {
    if (lastDirection != 0 && player->isGrounded) {  // turning round on the ground
      PlayOneShot(turnClip, Random::Range(0.1f, 0.4f));
      EmitLandingDust(7);
      EmitSurfaceDust(5);
    }
    lastDirection = heldDirection;
  }

  transform()->SetLocalScale(Vector3(player->facing, 1, 1));
  cooldown = cooldownBase + player->progressValueC / -200;  // more tokens, a shorter cooldown
  // Its sign turns the figure below: x = -3 gives 3 / -3 = -1. The scale was written just above,
  // so the new facing shows from the next frame.
  toItem = heldItem->transform()->position() - player->transform()->position();
  itemTimer += Time::deltaTime();
  if (player->groundObject) groundName = player->groundObject->name();
  // Face the held item; straight above or below it the facing stays.
  if (player->idleMode && toItem.x != 0) player->facing = std::fabs(toItem.x) / toItem.x;

  ChooseAnimation();

  if (player->itemStage != 0 && player->controlsEnabled) {
    // UseItem zeroes cooldownTimer, so touch goes off after a shot and comes back once cooldown
    // seconds have added up.
    if (cooldownTimer < cooldown) {
      cooldownTimer += Time::deltaTime();
      player->touchEnabled = false;
    } else {
      player->touchEnabled = true;
    }
    RunItemButtons();
    if (autoRepeat) {
      // At 60 frames a second a shot comes every sixth frame: five steps make 0.083, which is not
      // above 0.09, and six make 0.1. This path does not look at the cooldown.
      if (repeatTimer > 0.09f) {
        repeatTimer = 0;
        StartCoroutine(UseItem());
      }
      repeatTimer += Time::deltaTime();
    }
  }
  // Runs outside the stage test because losing the stage or the controls is itself a reason to put
  // the item away.
  AutoHide();
}

// Tries air, then running, then standing, and each case returns or ends the pass, so at most one
// of them touches track 0 in a frame.
void CharacterFeedback::ChooseAnimation() {
  const PlayerController& p = *player;
  const float rise = p.body->velocity().y;
  if ((!p.isGrounded || p.isJumping) && p.controlsEnabled) {
    // OnLeaveGround sets the air animation at once, whatever the rise; this line catches a fall
    // that began without it. The return keeps running and standing from replacing it in the air.
    if (currentAnimation != airAnimation && rise <= 0) state()->SetAnimation(0, airAnimation, true);
    return;
  }
  if (p.isMoving) {
    if (p.isGrounded && !p.runBlocked) PlayRunAnimation();
    return;
  }
  // Standing needs a rise of at most 1, so a body still pushed upward keeps its animation. With
  // the controls off the ground is not required, and a figure in the air may go to idle.
  if ((p.isGrounded && !p.isJumping && rise <= 1) || (!p.controlsEnabled && !p.isJumping))
    PlayIdleAnimation();
}

void CharacterFeedback::PlayRunAnimation() {
  if (currentAnimation == airAnimation) {  // landing while running
    if (!OverlayShown()) {
      EmitLandingDust(7);
      PlayOneShot(landingClips[0]);
      // This is the clip chosen at the last footstep, which may belong to the surface the player
      // jumped from.
      PlayOneShot(currentStepClip);
    }
    state()->SetAnimation(0, runAnimation, true);
  } else if (currentAnimation != runAnimation) {
    PlayOneShot(currentStepClip, 0.5f);
    state()->SetAnimation(0, runAnimation, true);
    // Undoes the time scale that UseItem may have left at stage 1, which would otherwise change
    // the speed of the run.
    skeletonAnimation->timeScale = 1;
  }
}

const std::string& CharacterFeedback::Idle() const {
  return Progress(names::GestureKey) == 1 ? idleAltAnimation : idleAnimation;
}

// Reacts to two predecessors, running and air. Any other current animation, such as the stop, the
// landing or idle itself, is left to play, so calling this each frame does not cut off the idle
// queued behind it.
void CharacterFeedback::PlayIdleAnimation() {
  if (currentAnimation == runAnimation) {
    state()->SetAnimation(0, stopAnimation, false);
    state()->AddAnimation(0, Idle(), true, 0.667f);
  } else if (currentAnimation == airAnimation) {
    // ChooseAnimation lets a standing figure through with a rise of at most 1, so a rise above 2
    // is met when the controls are off. Then, or under the overlay, the landing is skipped.
    if (player->body->velocity().y > 2 || OverlayShown()) {
      SetIdle(false);
      return;
    }
    state()->SetAnimation(0, landAnimation, false);  // landing while standing
    EmitLandingDust(7);
    EmitSurfaceDust(5);
    // Fall speeds are negative: -6 is a soft landing and plays the first clip, -14 is a hard one
    // and draws from all of them.
    if (player->fallSpeed > -10)
      PlayOneShot(landingClips[0]);
    else
      PlayOneShot(landingClips[Random::Range(0, landingClips.Count())]);
    SetIdle(true);
  }
}

void CharacterFeedback::SetIdle(bool afterLanding) {
  if (afterLanding)
    state()->AddAnimation(0, Idle(), true, 0.5f);
  else
    state()->SetAnimation(0, Idle(), true);
}

void CharacterFeedback::EmitSurfaceDust(int count) {
  const bool alt = groundName == names::SurfaceName2 || groundName == kSurfaceName10;
  (alt ? altDustObject : dustObject)->GetComponent<ParticleSystem>()->Emit(count);
}

void CharacterFeedback::EmitLandingDust(int count) {
  landingDustObject->GetComponent<ParticleSystem>()->Emit(count);
}

// Take-off and footsteps.

void CharacterFeedback::OnLeaveGround() {
  if (player->body->velocity().y > 12) {  // a launch
    EmitSurfaceDust(8);
    EmitLandingDust(8);
    SetPitch(1);
    PlayOneShot(landingClips[0]);
    PlayOneShot(launchClips[Random::Range(0, launchClips.Count())]);
  }
  // Set without waiting for the fall, since ChooseAnimation leaves a rising figure's animation
  // alone.
  state()->SetAnimation(0, airAnimation, true);
}

void CharacterFeedback::OnSpineEvent(Ref<skeletal::TrackEntry>, const skeletal::Event& event) {
  const std::string& name = event.data.name;
  if (name == kStepEvent) {
    player->stepSide = -player->facing;
    const Color cover = player->overlayGraphic->color;
    // An opaque overlay hides the figure when it is enabled or the controls are off. The step is
    // then skipped whole: no dust, no sound and no look at the surface.
    const bool covered = cover.a >= 1 && (OverlayShown() || !player->controlsEnabled);
    if (!covered) PlayStep();
  } else if (name == kSoundEventB) {
    PlayOneShot(soundEventBClip);
  } else if (name == kSoundEventC) {
    if (Progress(names::OverlayLoopKey) == 1 && !player->isMoving && !player->idleMode && !player->isJumping)
      PlayOneShot(soundEventCClip);
  } else if (name == kSoundEventD) {
    if (Progress(names::GestureKey) == 1 && !player->isMoving && !player->isJumping)
      PlayOneShot(soundEventDClip);
  }
}

void CharacterFeedback::PlayStep() {
  EmitSurfaceDust(7);
  // Steps have a source of their own, so their random pitch does not bend the other sounds of the
  // figure.
  const Ref<AudioSource> steps = stepAudioObject->GetComponent<AudioSource>();
  steps->SetPitch(Random::Range(0.7f, 1.1f));
  ChooseStepClip();
  steps->PlayOneShot(currentStepClip);
  if (Progress(names::ExtraStepKey) == 1) steps->PlayOneShot(extraStepClip);
}

// The step clip and the slipperiness change here, at a footstep, not on touching the ground.
// Comparing surfaceFactor with its default asks for the override only when the factor does not yet
// match the surface. With no ground object the last name is kept.
void CharacterFeedback::ChooseStepClip() {
  if (player->groundObject) groundName = player->groundObject->name();
  const bool slippery = groundName == kSurfaceName10;
  if (slippery && player->surfaceFactor == player->surfaceFactorDefault)
    player->SetSurfaceFactorOverride(true);
  else if (!slippery && player->surfaceFactor != player->surfaceFactorDefault)
    player->SetSurfaceFactorOverride(false);
  currentStepClip = stepClips[StepClipIndex(groundName)];
}

// The carried item.

void CharacterFeedback::RunItemButtons() {
  input::InputState& input = *player->inputState;
  if (input.click) {
    useLatch = true;  // held: the stage buttons wait
    return;
  }
  if (input.actionQ && !switchLock) {
    StartCoroutine(ChangeStage(-1));
    input.actionQ = false;
  } else if (input.actionE && !switchLock) {
    // actionE is not consumed here as actionQ is. ChangeStage sets switchLock before its first
    // wait, and that keeps a held action from stepping again each frame until both are released.
    StartCoroutine(ChangeStage(+1));
  } else if (!input.actionQ && !input.actionE) {
    switchLock = false;
  }
  autoRepeat = false;
  useLatch = false;
}

// Standing still keeps the item out indefinitely; moving puts it away once two seconds have passed
// since it was shown, used or had its timer reset. HideItem returns at once when nothing is out,
// so calling it every frame is cheap.
void CharacterFeedback::AutoHide() {
  if (player->itemStage == 0 || !player->controlsEnabled || player->oneShotPlayed ||
      (itemTimer > 2 && player->isMoving))
    HideItem();
}

void CharacterFeedback::SetFollowerAmounts(float amount) {
  for (const Ref<ItemAimFollower>& follower : itemFollowers) follower->amount = amount;
}

void CharacterFeedback::PlayHeldItemClip(std::string_view clip) {
  const Ref<Animation> animation = heldItem->GetComponent<Animation>();
  // Stopping rewinds a clip that is still playing, so quick shots each start it from the
  // beginning.
  animation->Stop();
  animation->Play(clip);
}

Coroutine CharacterFeedback::ShowItem() {
  co_await WaitForSeconds(0.01f);
  if (!player->controlPrompts) co_return;
  // The object must be active before its clip is asked for, as an inactive one does not play.
  heldItem->SetActive(true);
  PlayHeldItemClip(kHeldItemShowClip);
  SetPitch(1);
  SetFollowerAmounts(1);
  switch (player->itemStage) {
    case 1:
      PlayOneShot(soundEventBClip);
      state()->SetAnimation(1, itemShowAnimationA, false);
      break;
    case 2:
      PlayOneShot(itemShowClip);
      state()->SetAnimation(1, itemShowAnimationB, false);
      break;
    case 3:
      PlayOneShot(itemShowClip);
      state()->SetAnimation(1, itemShowAnimationC, false);
      break;
  }
  // Stage 1 has no hold pose; the other two fall into it 0.533 seconds after the show animation
  // begins.
  if (player->itemStage == 2 || player->itemStage == 3)
    state()->AddAnimation(1, itemHoldAnimation, true, 0.533f);
  itemTimer = 0;
  player->idleMode = true;
}

Coroutine CharacterFeedback::UseItem() {
  co_await WaitForSeconds(0.01f);
  if (!ItemShown()) {
    cooldownTimer = 0;
    co_return;
  }
  const Vector3 origin = GameObject::Find(kShotOrigin)->transform()->position();
  const Vector3 at(origin.x, origin.y, 12);
  const Ref<GameObject> shot = Instantiate(projectilePrefab, at, Quaternion::identity);
  // The shot runs along local x with a dip of one twentieth, signed by the body's mirrored scale.
  // At shotSpeed 20 facing right it is (20, -1, 0). Facing left it is (20, 1, 0), which an aim
  // turned by 180 degrees makes (-20, -1, 0), so it dips on both sides.
  const Vector3 launch(shotSpeed, shotSpeed * -0.05f * transform()->localScale().x, 0);
  shot->GetComponent<Rigidbody>()->SetVelocity(
      GameObject::Find(kShotAim)->transform()->TransformDirection(launch));
  Instantiate(effectPrefab, at, Quaternion::identity);
  PlayHeldItemClip(kHeldItemUseClip);
  SetPitch(1);
  switch (player->itemStage) {
    case 2:
      PlayOneShot(itemUseClip);
      state()->SetAnimation(1, itemUseAnimation, false);
      state()->AddAnimation(1, itemHoldAnimation, true, 1);
      break;
    case 1:
      PlayOneShot(itemUseClipA);
      state()->SetAnimation(1, itemUseAnimationA, false);
      // A shorter cooldown plays the skeleton faster: 0.6 gives 2 - 0.6 = 1.4 times the normal
      // speed.
      skeletonAnimation->timeScale = 2 - std::fabs(cooldown);
      break;
    case 3:
      PlayOneShot(itemUseClip);
      state()->SetAnimation(1, itemUseAnimation, false);
      skeletonAnimation->timeScale = 1;
      state()->AddAnimation(1, itemHoldAnimation, true, 1);
      break;
  }
  // Using the item restarts both clocks: the two seconds before AutoHide may act and the wait
  // before touch returns.
  itemTimer = 0;
  cooldownTimer = 0;
}

void CharacterFeedback::HideItem() {
  if (!ItemShown()) return;
  PlayHeldItemClip(kHeldItemHideClip);
  player->idleMode = false;
  // Drops the hold animation and whatever is queued on the track, so neither can return after the
  // hide animation.
  state()->ClearTrack(1);
  SetPitch(1);
  PlayOneShot(itemHideClip);
  state()->SetAnimation(1, itemHideAnimation, false);
  SetFollowerAmounts(0);
  if (Progress(names::OverlayLoopKey) == 1) state()->SetAnimation(3, overlayLoopAnimation, true);
}

// Steps through the stages in a ring. With 3 as the highest, +1 from 3 gives 4 and wraps to 1, and
// -1 from 1 gives 0 and wraps to 3. The highest is 3 even when stage 2 is not owned, which leaves
// a hole to step over.
Coroutine CharacterFeedback::ChangeStage(int step) {
  int highest = 1;
  if (Progress(kItemStage2Key) == 1 && Progress(names::ItemStage1Key) == 1) highest = 2;
  if (Progress(kItemStage3Key) == 1 && Progress(names::ItemStage1Key) == 1) highest = 3;
  if (highest == 1) co_return;  // nothing to switch to

  // Must stay a reference. With stages 1 and 3 owned, +1 from 1 gives 2; the second run goes as
  // far as its first wait at once and moves this same field to 3, so this run also stores 3. A
  // copy would store 2 over it.
  int& stage = player->itemStage;
  stage += step;
  if (stage > highest) stage = 1;
  if (stage <= 0) stage = highest;
  // A stage that is not owned is stepped over by a second run; this one still goes on.
  if (stage == 2 && Progress(kItemStage2Key) != 1) StartCoroutine(ChangeStage(step));

  // Stored before ApplyItemStage, which reads the stage back from the store and would otherwise
  // undo the change.
  player->store->SetInt(std::string(names::ItemStageKey), stage);
  PlayOneShot(stageSwitchClip);
  switchLock = true;
  ApplyItemStage();
  if (ItemShown()) HideItem();
  // Leaves the hide animation half a second before the new stage's item comes up.
  co_await WaitForSeconds(0.5f);
  StartCoroutine(ShowItem());
}

// The tick.

void CharacterFeedback::LateUpdate() {
  // PlayGestureB starts this countdown; the object comes back after reshowDelay seconds.
  if (reshowPending) {
    reshowTimer += Time::deltaTime();
    if (reshowTimer >= reshowDelay) {
      reshowObject->SetActive(true);
      reshowPending = false;
      reshowTimer = 0;
    }
  }
  appearanceTimer += Time::deltaTime();
  if (appearanceTimer > appearanceInterval) {
    AppearanceSteps();
    appearanceTimer = 0;
  }
}

// Appearance.

Coroutine CharacterFeedback::RefreshAppearance() {
  co_await WaitForSeconds(0.5f);
  AppearanceSteps();
}

// ApplyItemStage comes first because it refreshes player->itemStage from the store. ApplySkin
// follows ApplySkinByFlag and has the final say on the skin, since it also knows the third one;
// run the other way round, kSkinC would be overwritten on every pass.
void CharacterFeedback::AppearanceSteps() {
  ApplyItemStage();
  ApplyFlagObject();
  ApplySkinByFlag();
  ApplyAccessory();
  ApplySkin();
  ApplyTrack2State();
}

// The store decides and player->itemStage is its copy, so a stage set on the player alone is lost
// at the next pass. A stage whose key is not 1 keeps the earlier icon, cooldown base and slot
// colour. An owned stage 1 changes just the icon, and stage 0 hides the slot.
void CharacterFeedback::ApplyItemStage() {
  const int stage = Progress(names::ItemStageKey);
  player->itemStage = stage;
  const Ref<Image> icon = player->checkpointHideObject->GetComponent<Image>();
  const input::ControlPrompts& prompts = *player->controlPrompts;
  const Ref<skeletal::Slot> slot = skeleton()->FindSlot(kItemSlot);
  if (stage == 3 && Progress(kItemStage3Key) == 1) {
    cooldownBase = cooldownOwned;
    icon->sprite = prompts.itemStageIcon3;
    slot->color = Color::white;
  } else if (stage == 2 && Progress(kItemStage2Key) == 1) {
    cooldownBase = cooldownOwned;
    icon->sprite = prompts.itemStageIcon2;
    slot->color = Color::white;
  } else if (stage == 1 && Progress(names::ItemStage1Key) == 1) {
    icon->sprite = prompts.itemStageIcon1;
  } else if (stage == 0) {
    cooldownBase = cooldownNone;
    slot->color = Color::clear;
  }
  const Ref<Sprite> sprite = stage == 3 ? heldItemSpriteC : stage == 2 ? heldItemSpriteB : heldItemSpriteA;
  heldItem->GetComponent<SpriteRenderer>()->SetSprite(sprite);
}

void CharacterFeedback::ApplyFlagObject() { flagObject->SetActive(player->progressFlagA); }

void CharacterFeedback::ApplySkinByFlag() {
  skeleton()->SetSkin(Progress(names::SkinKeyA) == 1 ? kSkinA : kSkinB);
}

void CharacterFeedback::ApplyAccessory() {
  if (Progress(names::BagCount) >= 1) {
    // The object is switched on once each time the count rises from 0, while the empty case clears
    // the slot on every pass.
    if (!player->accessoryShown) {
      accessoryObject->SetActive(true);
      player->accessoryShown = true;
    }
  } else {
    player->accessoryShown = false;
    skeleton()->SetAttachment(kAccessorySlot, nullptr);
    accessoryObject->SetActive(false);
  }
}

// SkinKeyA wins over SkinFlag when both are 1. Attachments are applied last because the skeleton
// looks them up through its current skin.
void CharacterFeedback::ApplySkin() {
  if (Progress(names::SkinFlag) == 1 && Progress(names::SkinKeyA) != 1)
    skeleton()->SetSkin(kSkinC);
  else
    ApplySkinByFlag();
  ApplyAttachments();
}

void CharacterFeedback::ShowAttachment(std::string_view slot, bool shown) {
  if (shown)
    skeleton()->SetAttachment(slot, slot);
  else
    skeleton()->SetAttachment(slot, nullptr);
}

void CharacterFeedback::ApplyAttachments() {
  const std::array<KeyedAttachments, 6> table = {{
      {names::AttachmentKeyA, {"badge"}},
      {kAttachmentKeyB, {"scarf"}},
      {kAttachmentKeyC, {"bootLeft", "bootRight"}},
      {names::OverlayLoopKey, {"glow"}},
      {names::GestureKey, {"feather"}},
      {names::ExtraStepKey, {"spurLeft", "spurRight", "bellLeft", "bellRight"}},
  }};
  for (const KeyedAttachments& keyed : table) {
    // Slots are cleared as well as filled, so a key that leaves 1 takes its attachments off at the
    // next pass.
    const bool on = Progress(keyed.key) == 1;
    if (keyed.key == names::OverlayLoopKey && on) state()->SetAnimation(3, overlayLoopAnimation, true);
    if (keyed.key == names::GestureKey) attachmentObject->SetActive(on);
    for (std::string_view slot : keyed.slots) ShowAttachment(slot, on);
  }
}

// Values other than 0 and 1 leave track 2 and its object as they are.
void CharacterFeedback::ApplyTrack2State() {
  const int value = Progress(names::AttachmentFlag);
  if (value == 1) {
    state()->SetAnimation(2, track2OnAnimation, true);
    track2Object->SetActive(true);
    ShowAttachment(kTrack2Attachment, true);
  } else if (value == 0) {
    state()->SetAnimation(2, track2OffAnimation, false);
    track2Object->SetActive(false);
  } else {
    return;
  }
  player->store->SetInt(std::string(names::AttachmentFlag), value);
}

// The ragdoll.

Coroutine CharacterFeedback::RagdollLaunch() {
  state()->SetAnimation(3, ragdollAnimation, true);
  player->SetControlsLocked(true);
  co_await WaitForSeconds(0.1f);

  transform()->SetLocalScale(Vector3::one);
  // Update writes the scale from facing each frame, so resetting the scale alone would let a
  // figure facing left be mirrored again under the ragdoll.
  player->facing = 1;
  transform()->SetParent(nullptr);
  ragdoll->SetEnabled(true);
  const Ref<AudioSource> voice = stepAudioObject->GetComponent<AudioSource>();
  voice->SetPitch(1);
  voice->PlayOneShot(ragdollClip);
  const Vector3 here = transform()->position();
  Instantiate(ragdollSpawnPrefab, Vector3(here.x, here.y, 12), Quaternion::identity);
  // However short, the wait lets the next frame come, so the ragdoll has been enabled for a moment
  // before its root body is read.
  co_await WaitForSeconds(0.0001f);

  const Ref<Rigidbody2D> root = ragdoll->rootRigidbody();
  root->SetVelocity(Vector2(float(Random::Range(-1, 1)) * ragdollSpeedX, ragdollSpeedY));
  // In degrees per second, so about 1.7 turns each second.
  root->SetAngularVelocity(600);
}

// Small handlers.

void CharacterFeedback::PressPreviousStage() { player->inputState->actionQ = true; }

void CharacterFeedback::ResetTimeScale() { skeletonAnimation->timeScale = 1; }

void CharacterFeedback::PlayTrack1Extra() { state()->SetAnimation(1, track1ExtraAnimation, false); }

void CharacterFeedback::SetShotSpeed(float speed) { shotSpeed = speed; }

void CharacterFeedback::ResetItemTimer() { itemTimer = 0; }

// Plays once until oneShotPlayed is reset from elsewhere. While the flag is set, AutoHide also
// puts the item away.
void CharacterFeedback::PlayOneShotAnimation() {
  if (player->oneShotPlayed) return;
  if (skeletonAnimation->animationName() != oneShotAnimation)
    state()->SetAnimation(0, oneShotAnimation, false);
  player->oneShotPlayed = true;
}

// Unlike the version on track 0, this neither checks nor sets oneShotPlayed, so it can be
// repeated.
void CharacterFeedback::PlayOneShotAnimationTrack1() {
  if (skeletonAnimation->animationName() != oneShotAnimation)
    state()->SetAnimation(1, oneShotAnimation, false);
}

void CharacterFeedback::PlayGestureA() {
  // With the item out the arm animation is skipped, but the sound below still plays.
  if (!ItemShown()) state()->SetAnimation(2, gestureAnimationA, false);
  PlayOneShot(gestureClips[Random::Range(0, gestureClips.Count())]);
}

void CharacterFeedback::PlayGestureB() {
  state()->SetAnimation(2, gestureAnimationB, false);
  reshowPending = true;
  if (!OverlayShown()) PlayOneShot(gestureBClip);
}

// The item followers.

void ItemAimFollower::Start() {
  player = FindPlayer();
  restRotation = transform()->localRotation();
}

void ItemAimFollower::LateUpdate() {
  const Ref<Transform> parent = transform()->parent();
  // restRotation is local, so the parent's rotation comes first to make it a world rotation;
  // without a parent the two are the same.
  const Quaternion rest = parent ? parent->rotation() * restRotation : restRotation;
  if (amount == 0) {  // at rest the target plays no part
    transform()->SetRotation(rest);
    return;
  }
  const Vector3 toTarget = player->throwTarget->transform()->position() - transform()->position();
  // A target at (1, 1) from here gives 45 degrees, and one straight to the left gives 180. amount
  // then blends from rest toward this angle: 1 aims fully and 0.5 stops halfway.
  const Quaternion aimed = Quaternion::Euler(0, 0, std::atan2(toTarget.y, toTarget.x) * Mathf::Rad2Deg);
  transform()->SetRotation(Quaternion::Slerp(rest, aimed, amount));
}

}  // namespace player

COMPONENT(player::CharacterFeedback,
          FIELDS(idleAnimation, idleAltAnimation, runAnimation, stopAnimation, airAnimation, landAnimation,
                 overlayLoopAnimation, oneShotAnimation, itemShowAnimationA, itemShowAnimationB,
                 itemShowAnimationC, itemHoldAnimation, itemUseAnimation, itemUseAnimationA,
                 itemHideAnimation, track2OnAnimation, track2OffAnimation, gestureAnimationA,
                 gestureAnimationB, ragdollAnimation, track1ExtraAnimation, stepClips, turnClip,
                 extraStepClip, soundEventBClip, soundEventCClip, soundEventDClip, itemShowClip, itemHideClip,
                 itemUseClip, itemUseClipA, stageSwitchClip, gestureBClip, ragdollClip, landingClips,
                 launchClips, gestureClips, dustObject, altDustObject, landingDustObject, heldItem,
                 heldItemSpriteA, heldItemSpriteB, heldItemSpriteC, projectilePrefab, effectPrefab,
                 ragdollSpawnPrefab, stepAudioObject, flagObject, attachmentObject, track2Object,
                 accessoryObject, reshowObject, ragdollSpeedX, ragdollSpeedY, shotSpeed, autoRepeat,
                 appearanceInterval, reshowDelay, cooldownBase, cooldown, cooldownNone, cooldownOwned, player,
                 ragdoll, skeletonAnimation, itemFollowers, currentAnimation, heldDirection, lastDirection,
                 toItem, groundName, currentStepClip, itemTimer, cooldownTimer, repeatTimer, appearanceTimer,
                 reshowTimer, useLatch, switchLock, reshowPending),
          OPERATIONS(OnLeaveGround, ChooseStepClip, ShowItem, UseItem, HideItem, ChangeStage,
                     RefreshAppearance, ApplyItemStage, ApplyFlagObject, ApplySkinByFlag, ApplyAccessory,
                     ApplySkin, ApplyAttachments, ApplyTrack2State, RagdollLaunch, PressPreviousStage,
                     ResetTimeScale, PlayTrack1Extra, SetShotSpeed, ResetItemTimer, PlayOneShotAnimation,
                     PlayOneShotAnimationTrack1, PlayGestureA, PlayGestureB));
COMPONENT(player::ItemAimFollower, FIELDS(amount, player, restRotation));
