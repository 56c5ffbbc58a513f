// PlayerController operations that drive animators: the health icons, the HUD's shared bool, the
// model's hurt and death states and the character's bool.

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "names/animation.h"
#include "player/ground_probe_sensor.h"
#include "player/player_controller.h"
#include "player/player_keys.h"
#include "screens/dialogue/hud_overlay.h"

namespace player {

namespace {

// Copies player state into animator bools and plays states on the model. Health changes in
// TakeDamage and Heal end in RefreshHealthIcons, while the flag setters pass a bool straight to
// one animator or a group of them. The HUD setters share one bool name, so each of those animators
// needs that parameter. The lookups are used unchecked, so every object handed to them must carry
// an Animator.
Ref<Animator> AnimatorOf(const Ref<GameObject>& object) { return object->GetComponent<Animator>(); }

}  // namespace

// Derives each bool from the current health rather than from a change, so it may be called again
// at any time with the same result. It must run after health is written, as the callers do.
void PlayerController::RefreshHealthIcons() {
  // Icon 3 goes first, then icon 2; icon 1 warns at the last point and is lost at none.
  const std::string lost(keys::IconLostBool), warn(keys::IconWarnBool);
  // Health 3 loses no icon and 2 loses icon 3. At 1, icons 2 and 3 are lost and icon 1 warns; at 0
  // all three are lost and the warning goes off again.
  AnimatorOf(healthIcon1)->SetBool(lost, health <= 0);
  AnimatorOf(healthIcon1)->SetBool(warn, health == 1);
  AnimatorOf(healthIcon2)->SetBool(lost, health <= 1);
  AnimatorOf(healthIcon3)->SetBool(lost, health <= 2);
}

// A hit counts only while layer 0 of the model's animator is in the state named by HitStateName.
// The amount is ignored and one point is taken. True means that the state matched: TakeDamage
// still returns early once isDead is set.
bool PlayerController::TakeHitIfInState(Ref<GameObject> source, float /*amount*/) {
  if (!AnimatorOf(modelObject)->GetCurrentAnimatorStateInfo(0).IsName(keys::HitStateName)) return false;
  TakeDamage(source, std::string(keys::HitAnimationState), 1.0f);
  return true;
}

// TakeDamage calls this with the hurt state first and, if no health is left, with the death state
// after it, so the death state is the last one asked for.
void PlayerController::PlayModelState(const std::string& stateName) {
  AnimatorOf(modelObject)->Play(stateName);
}

// Separate from the lost and warn bools: this one shows or hides the icons as a group and does not
// depend on health. ClearHudFlags uses it to switch them off.
void PlayerController::SetHealthIconsFlag(bool on) {
  for (const Ref<GameObject>& icon : {healthIcon1, healthIcon2, healthIcon3})
    AnimatorOf(icon)->SetBool(names::HudShowBool, on);
}

void PlayerController::SetPanelFlag(bool on) { AnimatorOf(hudPanelB)->SetBool(names::HudShowBool, on); }

void PlayerController::SetStartObjectFlag(bool on) {
  AnimatorOf(startObject)->SetBool(names::HudShowBool, on);
}

// The Animator sits on the parent of the inventory panel, not on the panel itself, so the panel
// must stay a direct child of that animated object.
void PlayerController::SetInventoryParentFlag(bool on) {
  inventoryPanel->transform()->parent()->GetComponent<Animator>()->SetBool(names::HudShowBool, on);
}

// Starts closing the linked overlay only if it is shown. Because shown is cleared here, a second
// call returns early and cannot set closing again.
void PlayerController::SwapLinkedStateFlags() {
  screens::HudOverlay& panel = *linkedScript->panel;
  if (!panel.shown) return;
  panel.shown = false;
  panel.closing = true;
}

// Goes through a direct Animator reference and uses its own bool name, so the HUD flags never
// touch it.
void PlayerController::SetAnimatorFlag(bool on) {
  characterAnimator->SetBool(keys::CharacterAnimatorBool, on);
}

}  // namespace player

// These lists name members of the class, so a member that is renamed or removed must be changed
// here too. Internal helpers such as LockAfterHud, UnlockAfterHud, SetStretch and CountHoldTime
// are not listed, nor are Update, FixedUpdate and the engine's contact callbacks; the contact
// handlers appear under their own names, such as OnTriggerDrop. The field currentTouch is left out
// as well.
COMPONENT(player::PlayerController,
          FIELDS(health, controlsEnabled, touchEnabled, isGrounded, idleTimeout, normalSmoothing,
                 airborneVerticalLimit, facing, aimGizmoRadius, debugCounterValue, applyDebugProgress,
                 allowHighWalk, surfaceFactor, groundMask, touchMask, store, isPaused, oneShotPlayed,
                 engageSound, indicatorColor, indicatorActiveColor, indicatorTextureA, indicatorTextureB,
                 indicatorTextureC, backdrop, stepSide, accessoryShown, runBlocked, followerPresent,
                 depthValue, frontLayerObject, backLayerObject, entryPosition, checkpointArrival,
                 holdingPortable, altMusicActive, voiceObject, altMusicClip, arrivalClip,
                 promptNormalController, promptNormalTouch, promptHighlightController, promptHighlightTouch,
                 counterDisplayObject, counterPopClip, toggleItemClip, groundMarker, negativeReactionObject,
                 positiveReactionObject, stateComponent, launchBoost, healthIcon1, healthIcon2, healthIcon3,
                 modelObject, characterAnimator, companionPrefab, dropPrefab, keepAliveObject, hudBar,
                 startObject, hudPanelB, hudExtraObject, checkpointHideObject, hudButtons, hudExtraObjects,
                 hudCanvasGroup, touchIgnoreObjects, aimMarker, aimArrow, aimStretch, throwTarget, aimOrigin,
                 aimAnimation, walkTarget, walkStopDistance, inputState, body, overlayObject, overlayGraphic,
                 overlay, visualObject, linkedObject, linkedScript, controlPrompts, inventoryPanel, musicA,
                 musicB, healthIcons, moveInput, leftHeld, rightHeld, isMoving, isJumping, scriptedControl,
                 levelInputBlock, idleMode, idleTimer, groundObject, groundY, heightAboveGround, groundNormal,
                 fallSpeed, fallSceneName, isDead, playTime, frameRate, isAiming, touchHoldTime,
                 touchSuspended, touchBlockFrames, hudHidden, itemStage, progressValueC, knobSolution,
                 progressFlagA, progressFlagB, surfaceFactorDefault, walkArrived, targetOffsetX,
                 lastTriggerObject, lastCollisionObject, savedStat),
          OPERATIONS(SyncAimStretch, ApplyLevelInputBlock, ReadKeys, HandleTouches, IsTouchOnHud,
                     IsTouchOverUI, ThrowPoint, AimAt, SteerByTouch, LogMouseSide, TickIdleTimer, Steer,
                     WalkToTarget, GroundCheck, OnTriggerDrop, OnTriggerCamera, OnTriggerHinge,
                     OnCollisionRecord, OnCollisionClear, PressLeftButton, PressRightButton, PressLeft,
                     PressRight, ReleaseLeft, ReleaseLeftB, ReleaseRight, NudgeCamera, OnIdleTimeout,
                     ClearIdleMode, SetTouchSuspended, CountDownTouchBlock, IsInRect, SetHudVisible,
                     SetHudVisibleKeepRaycasts, SetControlsLocked, SetControlsLockedKeepRaycasts,
                     SetControlsLockedShowExtras, UnlockControls, UnlockControlsKeepRaycasts,
                     SetHudObjectHidden, SetHealthIconsFlag, SetPanelFlag, SetStartObjectFlag,
                     SetInventoryParentFlag, ClearHudFlags, SwapLinkedStateFlags, SetAnimatorFlag, TakeDamage,
                     TakeHitIfInState, Heal, RefreshHealthIcons, Die, Bounce, Rumble,
                     SetSurfaceFactorOverride, ResetForCheckpoint, SpawnCompanion, SaveStats, SavePlayTime,
                     ReportDeath, DestroyAllObjects, LoadSceneAndLeave, StartRestoreProgress));
