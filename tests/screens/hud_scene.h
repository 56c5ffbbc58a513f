#pragma once
// The player as the HUD meets it: the real PlayerController with what its Awake finds by name, the
// shared input state on InputObject, and its real figure, which shows what the HUD tells it.

#include <string>

#include "engine/script.h"
#include "support/player_figure.h"
#include "support/still_clip.h"

namespace hud_test {

/// The objects the player needs, to be placed first in a test scene's object list; `playerFields` are
/// more settings of the PlayerController. Without `itemBar` the five empty slots of the item bar come
/// first, as the HUD holds them; a scene with one places it after the player, whose Awake then finds no item
/// bar yet (objects activate in their order), and sets PlayerController::inventoryPanel itself.
inline std::string PlayerObjects(const std::string& playerFields = "", bool itemBar = false) {
  std::string bar;
  if (!itemBar) {
    bar = R"(
  - name: ItemBar
    components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}, {AudioSource: {}}]
    children:)";
    for (int n = 1; n <= 5; ++n)
      bar += "\n      - {name: ItemSlot" + std::to_string(n) +
             ", components: [{Image: {enabled: false}}, {Button: {}}, {InventoryPanel: {slotNumber: " +
             std::to_string(n) + "}}]}";
  }
  return bar + R"(
  - {name: HealthIcon1, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: HealthIcon2, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: HealthIcon3, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: StoreObject, components: [{ProgressStore: {}}]}
  - {name: InputObject, components: [{InputState: {}}]}
  - {name: CoverSecondary, components: [{Image: {enabled: false}}]}
  - name: OverlayObject
    components: [{Image: {enabled: false, color: [0, 0, 0, 0]}}, {SceneExitDoor: {secondaryGraphic: "CoverSecondary:Image"}}]
)" + test_support::PlayerFigure("VisualObject") +
         R"(  - {name: ViewerObject}
  - {name: MusicObjectA, components: [{AudioSource: {playOnAwake: false}}]}
  - {name: MusicObjectB, components: [{AudioSource: {playOnAwake: false}}]}
  - {name: StartObject, active: false, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: CounterIndicator, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: AimStretch, active: false}
  - {name: HudGroup, components: [{CanvasGroup: {}}]}
  - {name: ExtraA}
  - {name: ExtraB}
  - {name: HudExtra}
  - {name: EventSystem, components: [{EventSystem: {}}]}
  - name: PlayerObject
    position: [0, 2, 9]
    components:
      - Rigidbody: {useGravity: false}
      - CapsuleCollider: {}
      - AudioSource: {}
      - ControlPrompts: {refreshStarted: true}  # its refresh of every prompt needs the viewer
      - PlayerController: {store: StoreObject, startObject: StartObject, aimStretch: AimStretch, hudCanvasGroup: HudGroup,
                           hudExtraObjects: [ExtraA, ExtraB], hudExtraObject: HudExtra,
                           hudPanelB: CounterIndicator, healthIcon1: HealthIcon1, healthIcon2: HealthIcon2, healthIcon3: HealthIcon3, )" +
         playerFields + "}\n";
}

/// An animator whose states are the ones the HUD plays: idle and the pop.
inline constexpr const char* kPopController = R"(
parameters: [{name: HudShowBool, type: Bool}, {name: ButtonStateBool, type: Bool}]
states:
  - {name: IdleState, clip: animation/still.clip.yaml}
  - {name: CounterChangeState, clip: animation/still.clip.yaml}
)";
using test_support::kStillClip;

}  // namespace hud_test
