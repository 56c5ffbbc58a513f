// Weak stand-ins, so that the cameras link before the player script's operations are in: each real
// definition replaces its stand-in at link time. Delete this file once the player script has landed.

#include "engine/platform/debug.h"
#include "player/player_controller.h"

#define WL_PENDING(what) Debug::LogError(what " is not built yet.")

__attribute__((weak)) void player::PlayerController::SetControlsLocked(bool) {
  WL_PENDING("PlayerController.SetControlsLocked");
}
__attribute__((weak)) void player::PlayerController::SetControlsLockedShowExtras(bool) {
  WL_PENDING("PlayerController.SetControlsLockedShowExtras");
}
__attribute__((weak)) void player::PlayerController::UnlockControls() {
  WL_PENDING("PlayerController.UnlockControls");
}
__attribute__((weak)) void player::PlayerController::OnIdleTimeout() {
  WL_PENDING("PlayerController.OnIdleTimeout");
}
