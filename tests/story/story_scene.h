#pragma once
// A story test scene: the player as the running game has it (the objects its Awake finds by name, then the
// player script with its body and collider), its progress store, and the scene's own objects after them.

#include <string>

#include "engine/core/type_info.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "support/player_figure.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace story_test {

/// What the player keeps across scenes, as the game's prefab holds it (the cover clear, its door without
/// fades, the viewer still; `hubSet` adds overrides to it, entries at six spaces), and the player standing at
/// x = -20 on the walking depth with its figure.
inline std::string PlayerObjects(std::string_view hubSet = "") {
  // Set pieces here are the tests' own, not a conversation's: the viewer, which would end them, stays still.
  const std::string still =
      "      ViewerObject: {GuiTextOverlay: {enabled: false, markerObject: "
      "PersistentRoot/ViewerObject/ButtonPanelObject}}\n"
      "      ViewerObject/ButtonPanelObject: {TextAdvanceButton: {enabled: false, player: PlayerObject}}\n";
  return "\n" + test_support::PlayerHub("", "  ", false, still + std::string(hubSet)) +
         R"(  - name: PlayerObject
    position: [-20, 0, 9]
    tag: PlayerHub
    components:
      - PersistentSingleton: {keepAcrossLoads: false, uniqueTag: PlayerHub}  # as prefabs/player.yaml has it
      - Rigidbody: {useGravity: false}
      - CapsuleCollider: {}
      - ControlPrompts: {}
      - PlayerController: {)" +
         test_support::PlayerHubLinks() + R"(, aimStretch: PlayerObject/AimStretch,
                           modelObject: PlayerObject/VisualObject}
    children:
      - {name: AimStretch, active: false}
)" + test_support::PlayerFigure("PlayerObject/VisualObject", "      ");
}

/// A scene file: the player's objects followed by `objects` (YAML list items, indented by two).
inline std::string StoryScene(std::string_view objects, std::string_view hubSet = "") {
  return std::string("objects:") + PlayerObjects(hubSet) + std::string(objects);
}

/// A scene visited twice: `NAME` holds the player, whom the first visit keeps, and `NAME-again` only the
/// scene's own objects, as a return to the scene finds them.
inline void WriteTwoVisits(test_support::TestWorld& world, std::string_view name, std::string_view objects) {
  world.Write("scenes/" + std::string(name) + ".yaml", StoryScene(objects));
  world.Write("scenes/" + std::string(name) + "-again.yaml", "objects:" + std::string(objects));
}

inline Ref<player::PlayerController> Player(const test_support::TestWorld& world) {
  return world.Find("PlayerObject")->GetComponent<player::PlayerController>();
}

inline Ref<state::ProgressStore> Store(const test_support::TestWorld& world) {
  return world.Find("StoreObject")->GetComponent<state::ProgressStore>();
}

/// Puts the player at (x, y) on the walking depth; contacts follow in the next physics step.
inline void Walk(const test_support::TestWorld& world, float x, float y = 0) {
  Player(world)->transform()->SetPosition(Vector3(x, y, 9));
}

/// Whether a scene object is active itself (the test world's Find sees inactive objects too).
inline bool Shown(const test_support::TestWorld& world, std::string_view name) {
  return world.Find(name)->activeSelf();
}

/// Fields and operations of scripts reached by their names, as scenes and animation events reach them.
using test_support::Call;
using test_support::GetField;
using test_support::SetField;

}  // namespace story_test
