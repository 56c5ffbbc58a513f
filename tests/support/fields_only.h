#pragma once
// Partners as the tests of other scripts still need them: the fields and operations of the player script,
// a music object's crossfader and the exit door, none of their handlers, so that only the scripts under
// test run. Scenes name them FieldsOnly and the partner (FieldsOnlyPlayer, FieldsOnlyMusic, ...); what
// their own start-up would find, a test gives them. They stay because their tests set by hand what the
// real partners' frame steps would overwrite (support/stand_ins.h lists them); a test that meets the
// partner as the game has it uses support/player_hub.h and drives the player by keys.

#include "engine/script.h"
#include "player/player_controller.h"
#include "presentation/music/music_crossfader.h"
#include "state/exits/scene_exit_door.h"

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

class FieldsOnlyMusic : public presentation::MusicCrossfader {
 private:
  using MusicCrossfader::Start;
  using MusicCrossfader::Update;
};

class FieldsOnlyDoor : public state::SceneExitDoor {
 private:
  using SceneExitDoor::Start;
  using SceneExitDoor::Update;
};

}  // namespace test_support
