#pragma once
// The player object as the camera tests need it: the player script's fields and none of its behaviour,
// so only the camera scripts run.

#include "engine/script.h"
#include "player/player_controller.h"

namespace camera_test {

class CameraPlayer : public player::PlayerController {
 private:
  using PlayerController::Awake;
  using PlayerController::FixedUpdate;
  using PlayerController::OnCollisionEnter;
  using PlayerController::OnCollisionExit;
  using PlayerController::OnTriggerEnter;
  using PlayerController::OnTriggerExit;
  using PlayerController::OnTriggerStay;
  using PlayerController::Start;
  using PlayerController::Update;
};

/// A store, a player at (x, y, 9) with its aiming object and backdrop, for the start of a scene's list.
inline std::string PlayerObjects(float x = 0, float y = 1) {
  return "objects:\n"
         "  - name: StoreObject\n"
         "    components: [{ProgressStore: {}}]\n"
         "  - name: PlayerObject\n"
         "    position: [" +
         std::to_string(x) + ", " + std::to_string(y) +
         ", 9]\n"
         "    components: [{CameraPlayer: {store: StoreObject, throwTarget: ThrowTarget, backdrop: "
         "Backdrop}}]\n"
         "  - {name: ThrowTarget}\n"
         "  - {name: Backdrop}\n";
}

}  // namespace camera_test
