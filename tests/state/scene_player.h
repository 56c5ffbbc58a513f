#pragma once
// The player object as the tests that keep the player script still need it: its fields (FieldsOnlyPlayer)
// and its progress store, none of their behaviour. The tests that meet the player as the game has it use
// support/player_hub.h.

#include "engine/core/type_info.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "support/fields_only.h"
#include "support/script_access.h"

namespace state_test {

/// What the player's Awake finds: the shared input state on InputObject (when given) and its own prompts.
/// Scene data cannot name them, as their scripts stand in for the real ones.
inline void FindPlayerInputs(const Ref<GameObject>& playerObject, const Ref<GameObject>& inputObject = {}) {
  const Ref<player::PlayerController> player = playerObject->GetComponent<player::PlayerController>();
  player->controlPrompts = playerObject->GetComponent<input::ControlPrompts>();
  if (inputObject) player->inputState = inputObject->GetComponent<input::InputState>();
}

/// A scene's player and store, to be placed first in a test scene's object list.
inline constexpr const char* kPlayerObjects = R"(
  - name: StoreObject
    components: [{ProgressStore: {}}]
  - name: PlayerObject
    position: [0, 1, 0]
    components: [{FieldsOnlyPlayer: {store: StoreObject}}]
)";

}  // namespace state_test

namespace state_test {

/// Fields and operations of scripts that have no header, reached by name as scenes and replays reach them.
using test_support::Call;
using test_support::GetField;
using test_support::SetField;

}  // namespace state_test
