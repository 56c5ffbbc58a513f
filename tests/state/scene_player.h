#pragma once
// The player object as these tests need it: the player script's fields (FieldsOnlyPlayer), its progress
// store and its partners, none of their behaviour, so only the script under test runs.

#include "engine/core/type_info.h"
#include "engine/script.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"
#include "support/fields_only.h"
#include "support/script_access.h"

namespace state_test {

/// The item bar's master slot, until its script is built: it stands in no place but the player's
/// reference, whose parent carries the bar's animator.
class ScenePanel : public screens::InventoryPanel {
 private:
  using InventoryPanel::Awake;
  using InventoryPanel::Start;
  using InventoryPanel::Update;
};

/// What the player's Awake finds: the shared input state on InputObject (when given) and its own prompts.
/// Scene data cannot name them, as their scripts stand in for the real ones.
inline void FindPlayerInputs(const Ref<GameObject>& playerObject, const Ref<GameObject>& inputObject = {}) {
  const Ref<player::PlayerController> player = playerObject->GetComponent<player::PlayerController>();
  player->controlPrompts = playerObject->GetComponent<input::ControlPrompts>();
  if (inputObject) player->inputState = inputObject->GetComponent<input::InputState>();
}

/// The HUD that the player's operations switch on an exit: the health icons, the counter indicator, the
/// item bar above its master slot and the viewer's panel, none of them running. `kPlayerHudFields` wires
/// them into a FieldsOnlyPlayer's settings; `FindPlayerPanel` gives it the master slot.
inline constexpr const char* kPlayerHud = R"(
  - {name: HealthIcon1, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: HealthIcon2, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: HealthIcon3, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: CounterIndicator, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - name: ItemBar
    components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]
    children: [{name: ItemSlot1, components: [{ScenePanel: {}}]}]
  - {name: HudPanel, components: [{HudOverlay: {enabled: false}}]}
)";
inline constexpr const char* kPlayerHudFields =
    "healthIcon1: HealthIcon1, healthIcon2: HealthIcon2, healthIcon3: HealthIcon3, hudPanelB: "
    "CounterIndicator";
inline void FindPlayerPanel(const Ref<GameObject>& playerObject, const Ref<GameObject>& slot) {
  playerObject->GetComponent<player::PlayerController>()->inventoryPanel = slot->GetComponent<ScenePanel>();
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
