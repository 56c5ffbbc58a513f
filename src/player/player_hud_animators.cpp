// PlayerController operations that drive animators: the health icons, the HUD's shared bool, the
// model's hurt and death states and the character's bool.

#include "engine/audio/audio_clip.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "names/animation.h"
#include "player/player_controller.h"
#include "player/player_keys.h"

namespace player {

void PlayerController::RefreshHealthIcons() {}
bool PlayerController::TakeHitIfInState(Ref<GameObject>, float) { return false; }
void PlayerController::SetHealthIconsFlag(bool) {}
void PlayerController::SetPanelFlag(bool) {}
void PlayerController::SetStartObjectFlag(bool) {}
void PlayerController::SetInventoryParentFlag(bool) {}
void PlayerController::SwapLinkedStateFlags() {}
void PlayerController::SetAnimatorFlag(bool) {}
void PlayerController::PlayModelState(const std::string&) {}

}  // namespace player

COMPONENT(
    player::PlayerController,
    FIELDS(health, controlsEnabled, touchEnabled, isGrounded, idleTimeout, normalSmoothing,
           airborneVerticalLimit, facing, aimGizmoRadius, debugCounterValue, applyDebugProgress,
           allowHighWalk, surfaceFactor, groundMask, touchMask, store, isPaused, oneShotPlayed, engageSound,
           indicatorColor, indicatorActiveColor, indicatorTextureA, indicatorTextureB, indicatorTextureC,
           backdrop, stepSide, accessoryShown, runBlocked, followerPresent, depthValue, frontLayerObject,
           backLayerObject, entryPosition, checkpointArrival, holdingPortable, altMusicActive, voiceObject,
           altMusicClip, arrivalClip, promptNormalController, promptNormalTouch, promptHighlightController,
           promptHighlightTouch, counterDisplayObject, counterPopClip, toggleItemClip, groundMarker,
           negativeReactionObject, positiveReactionObject, launchBoost, healthIcon1, healthIcon2, healthIcon3,
           modelObject, companionPrefab, dropPrefab, keepAliveObject, startObject, hudPanelB, hudExtraObject,
           checkpointHideObject, hudButtons, hudExtraObjects, hudCanvasGroup, touchIgnoreObjects, aimMarker,
           aimArrow, aimStretch, throwTarget, aimOrigin, walkTarget, walkStopDistance, inputState, body,
           overlayObject, overlayGraphic, overlay, visualObject, linkedObject, linkedScript, controlPrompts,
           inventoryPanel, musicA, musicB, healthIcons, moveInput, leftHeld, rightHeld, isMoving, isJumping,
           scriptedControl, levelInputBlock, idleMode, idleTimer, groundObject, groundY, heightAboveGround,
           groundNormal, fallSpeed, fallSceneName, isDead, playTime, frameRate, isAiming, touchHoldTime,
           touchSuspended, touchBlockFrames, hudHidden, itemStage, progressValueC, knobSolution,
           progressFlagA, progressFlagB, surfaceFactorDefault, walkArrived, targetOffsetX, lastTriggerObject,
           lastCollisionObject, savedStat),
    OPERATIONS(SyncAimStretch, ApplyLevelInputBlock, ReadKeys, HandleTouches, IsTouchOnHud, IsTouchOverUI,
               ThrowPoint, AimAt, SteerByTouch, LogMouseSide, TickIdleTimer, Steer, WalkToTarget, GroundCheck,
               OnTriggerDrop, OnTriggerCamera, OnTriggerHinge, OnCollisionRecord, OnCollisionClear,
               PressLeftButton, PressRightButton, PressLeft, PressRight, ReleaseLeft, ReleaseLeftB,
               ReleaseRight, NudgeCamera, OnIdleTimeout, ClearIdleMode, SetTouchSuspended,
               CountDownTouchBlock, IsInRect, SetHudVisible, SetHudVisibleKeepRaycasts, SetControlsLocked,
               SetControlsLockedKeepRaycasts, SetControlsLockedShowExtras, UnlockControls,
               UnlockControlsKeepRaycasts, SetHudObjectHidden, SetHealthIconsFlag, SetPanelFlag,
               SetStartObjectFlag, SetInventoryParentFlag, ClearHudFlags, SwapLinkedStateFlags,
               SetAnimatorFlag, TakeDamage, TakeHitIfInState, Heal, RefreshHealthIcons, Die, Bounce, Rumble,
               SetSurfaceFactorOverride, ResetForCheckpoint, SpawnCompanion, SaveStats, SavePlayTime,
               ReportDeath, DestroyAllObjects, LoadSceneAndLeave, StartRestoreProgress));
