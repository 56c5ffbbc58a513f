// PlayerController operations for other scripts: steering, the control locks and the HUD, health, and
// progress, companion and scene.

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "names/keys.h"
#include "names/messages.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "player/player_keys.h"

namespace player {

namespace {

// Changes player state on request from other scripts: held directions, control locks, HUD, health,
// checkpoint reset and leaving the scene. Presses set flags that Steer reads in the next physics
// step. The lock and unlock variants first set the HUD, then share LockAfterHud or UnlockAfterHud
// for the control state. Damage runs through TakeDamage to Die, which sets isDead and so shuts out
// later hits.
void SendToFeedback(const Ref<GameObject>& visual, std::string_view message, const Value& argument = {}) {
  visual->GetComponent(names::VisualScriptName)->SendMessage(message, argument);
}

}  // namespace

// Steering and touch.

void PlayerController::PressLeftButton() {
  // Under a lock the camera is left alone, but the held flag is still recorded and counts once
  // Steer reads it again. Clearing the other side keeps one direction at a time.
  if (controlsEnabled) NudgeCamera();
  leftHeld = true;
  rightHeld = false;
}

void PlayerController::PressRightButton() {
  if (controlsEnabled) NudgeCamera();
  rightHeld = true;
  leftHeld = false;
}

// Unlike PressLeftButton this does nothing under a lock. It sets moveInput at once, and
// OnIdleTimeout restarts the idle count.
void PlayerController::PressLeft() {
  if (!controlsEnabled) return;
  PressLeftButton();
  leftHeld = true;
  moveInput.x = -1;
  OnIdleTimeout();
}

void PlayerController::PressRight() {
  if (!controlsEnabled) return;
  PressRightButton();
  rightHeld = true;
  moveInput.x = 1;
  OnIdleTimeout();
}

void PlayerController::ReleaseLeft() { leftHeld = false; }
void PlayerController::ReleaseLeftB() { leftHeld = false; }
void PlayerController::ReleaseRight() { rightHeld = false; }

void PlayerController::NudgeCamera() {
  Ref<Camera> camera = Camera::main();
  if (!camera) return;
  if (Ref<Component> follow = camera->GetComponent("CameraFollow2D"))
    SetScriptField(follow, "xEaseTime", 0.5f);
}

void PlayerController::OnIdleTimeout() {
  idleTimer = 0;
  SendToFeedback(visualObject, names::IdleResetMessage);
}

void PlayerController::ClearIdleMode() { idleMode = false; }

void PlayerController::SetTouchSuspended(bool suspended) { touchSuspended = suspended; }

// Each call uses up one blocked frame: with a count of 2, two calls keep touch off and the third
// turns it on.
void PlayerController::CountDownTouchBlock() {
  if (touchBlockFrames >= 1) {
    --touchBlockFrames;
    touchEnabled = false;
  } else {
    touchEnabled = true;
  }
}

// All four edges count as inside and z is ignored.
bool PlayerController::IsInRect(Vector3 point, float left, float right, float bottom, float top) {
  return left <= point.x && point.x <= right && bottom <= point.y && point.y <= top;
}

// Control locks and the HUD.

void PlayerController::SetHudVisible(bool visible, bool extras) {
  SetHudVisibleKeepRaycasts(visible, extras, visible);
}

void PlayerController::SetHudVisibleKeepRaycasts(bool visible, bool extras, bool raycasts) {
  hudHidden = !visible;
  for (const Ref<Selectable>& button : hudButtons) button->SetInteractable(visible);
  hudCanvasGroup->blocksRaycasts = raycasts;
  // The extra objects are the reverse of the HUD: they show while it is hidden.
  if (extras) {
    hudExtraObjects[0]->SetActive(!visible);
    hudExtraObjects[1]->SetActive(!visible);
  }
}

// The early return covers locked == false too: a character at rest under a lock stays locked, and
// UnlockControls is what frees it.
void PlayerController::LockAfterHud(bool locked) {
  // A second lock takes effect only while the character still steers.
  if (!controlsEnabled && moveInput == Vector3::zero) return;
  controlsEnabled = !locked;
  // A scripted walk must keep its input under the lock, so movement is cleared only without a walk
  // target.
  if (!walkTarget) {
    isMoving = false;
    moveInput = Vector3::zero;
  }
}

// The HUD is hidden whatever the argument says; locked reaches only the control state.
void PlayerController::SetControlsLocked(bool locked) {
  SetHudVisible(false, false);
  LockAfterHud(locked);
}

void PlayerController::SetControlsLockedKeepRaycasts(bool locked) {
  SetHudVisibleKeepRaycasts(false, false, true);
  LockAfterHud(locked);
}

void PlayerController::SetControlsLockedShowExtras(bool locked) {
  SetHudVisible(false, true);
  LockAfterHud(locked);
}

void PlayerController::UnlockAfterHud() {
  // With the controls already on, the walk target and the flags below keep their values; only the
  // HUD part of the unlock has run.
  if (controlsEnabled) return;
  walkTarget = nullptr;
  controlsEnabled = true;
  levelInputBlock = false;
  scriptedControl = false;
  overlay->exitInProgress = false;
  overlay->keepLockedOnArrival = false;
}

void PlayerController::UnlockControls() {
  SetHudVisible(true, true);
  UnlockAfterHud();
}

void PlayerController::UnlockControlsKeepRaycasts() {
  SetHudVisibleKeepRaycasts(true, true, true);
  UnlockAfterHud();
}

void PlayerController::SetHudObjectHidden(bool hidden) { hudExtraObject->SetActive(!hidden); }

void PlayerController::ClearHudFlags() {
  SetHealthIconsFlag(false);
  SetHudObjectHidden(false);
  SetInventoryParentFlag(false);
}

// Health and body.

void PlayerController::TakeDamage(Ref<GameObject> /*attacker*/, std::string stateName, float amount) {
  // Without this, a hit during the death exit would run Die again and count another death.
  if (isDead) return;
  Rumble(25, 0.1f);
  SendToFeedback(visualObject, names::HurtMessage);
  store->SetInt(std::string(keys::HurtKey), 1);
  PlayModelState(stateName);
  // Truncation makes a fraction cost a whole point: health 3 minus 0.5 is 2.5, stored as 2.
  health = Mathf::ToInt(std::trunc(float(health) - amount));
  if (health <= 0) {
    PlayModelState(std::string(keys::DeathState));
    Die();
  }
  // Comes last so that the icons show the new health, also after a death.
  RefreshHealthIcons();
}

void PlayerController::Heal(float amount) {
  // Full health and a dead character are not healed. Truncation applies here too: 2 plus 0.5 stays
  // 2.
  if (health > 2 || health == 0) return;
  health = Mathf::ToInt(std::trunc(float(health) + amount));
  RefreshHealthIcons();
}

void PlayerController::Die() {
  // As last sibling the overlay is drawn over the rest of its UI level.
  overlayObject->transform()->SetAsLastSibling();
  musicA->StopAndClear();
  musicB->StopAndClear();
  SendToFeedback(visualObject, names::DeathMessage);
  overlayGraphic->color = controlPrompts->deathColor;
  overlay->BeginExit();
  const std::string deaths(keys::DeathCountKey);
  store->SetInt(deaths, store->GetInt(deaths) + 1);
  isDead = true;
}

void PlayerController::Bounce(float force) {
  isJumping = true;
  transform()->SetPosition(transform()->position() + Vector3(0, 0.1f, 0));
  Rumble(100, 0.4f);
  SendToFeedback(visualObject, names::BounceMessage);
  Vector3 velocity = body->velocity();
  // Replaces the vertical speed instead of adding to it: a force of 4 gives 6.6 upwards however
  // fast the fall was.
  velocity.y = force * 1.65f;
  body->SetVelocity(velocity);
}

void PlayerController::Rumble(float, float) {}  // the game has no vibration

void PlayerController::SetSurfaceFactorOverride(bool on) { surfaceFactor = on ? 1.0f : surfaceFactorDefault; }

// Progress, companion and scene.

void PlayerController::ResetForCheckpoint() {
  store->SetInt(std::string(names::ItemStageKey), 0);
  health = 3;
  RefreshHealthIcons();
  checkpointHideObject->SetActive(false);
  // Must match the stored stage cleared above, since HandleTouches reads this member before it
  // lets an aim start.
  itemStage = 0;
  store->SetInt(std::string(names::FlagKeyB), 0);
  store->SetInt(std::string(names::AttachmentFlag), 0);
  SendToFeedback(visualObject, names::CheckpointMessage);
  SendToFeedback(GameObject::Find(names::VisualObject), names::CheckpointMessageB);
  controlPrompts->savedItems = {};
  inventoryPanel->RefreshAllSlots();
}

void PlayerController::SpawnCompanion() {
  // The name is the only guard against a second companion, so the SetName call below is needed for
  // it to work.
  if (GameObject::Find(names::CompanionObject)) return;
  const Vector3 at(transform()->position().x, transform()->position().y, 10);
  Ref<GameObject> companion = Instantiate(companionPrefab, at, Quaternion::identity);
  SetScriptField(companion->GetComponent("PlayerControllerB"), "spawnedByPlayer", true);
  companion->SetName(names::CompanionObject);
}

void PlayerController::SaveStats() {
  store->SetInt(std::string(names::StatKey), savedStat);
  PlayerPrefs::SetFloat(names::PlayTimeKey, playTime);
}

void PlayerController::SavePlayTime() { PlayerPrefs::SetFloat(names::PlayTimeKey, playTime); }

void PlayerController::ReportDeath() {
  store->GetInt(std::string(keys::DeathCountKey));
  SaveStats();
}

void PlayerController::DestroyAllObjects() {
  for (const Ref<GameObject>& object : FindObjectsOfType<GameObject>()) Destroy(object);
}

void PlayerController::LoadSceneAndLeave(std::string sceneName) {
  // Saved first, while the objects the save relies on are still there.
  SaveStats();
  DestroyAllObjects();
  SceneManager::LoadScene(sceneName);
  Destroy(gameObject());
}

}  // namespace player
