#pragma once
// The player script as the tests of other scripts need it: its fields and operations, none of its
// handlers, so that only the scripts under test run. Scenes name it FieldsOnlyPlayer; what the player's
// own start-up would find, a test gives it.

#include "engine/script.h"
#include "player/player_controller.h"

namespace test_support {

class FieldsOnlyPlayer : public player::PlayerController {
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

}  // namespace test_support
