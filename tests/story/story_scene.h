#pragma once
// A story test scene: the player as the running game has it (prefabs/player.yaml beside
// prefabs/persistent_root.yaml, wired as a scene entered without a player wires them), and the scene's own
// objects after them.

#include <string>

#include "engine/core/type_info.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace story_test {

/// What the player keeps across scenes, as the game's prefab holds it (the cover clear, its door without
/// fades, the viewer still; `hubSet` adds overrides to it, entries at six spaces), and the game's own player
/// at x = -20 on the walking depth. No floor lies under it: its body's gravity is off, so that the heights a
/// test places it at stay as placed, and while it is off the ground the motor holds it still, unless the
/// scene has its root, an object named `root` that the cover's door names: there it falls as in the game.
inline std::string PlayerObjects(std::string_view hubSet = "", std::string_view root = "") {
  // Set pieces here are the tests' own, not a conversation's: the viewer, which would end them, stays still.
  return "\n" +
         test_support::PlayerHub(root, "  ", false, test_support::StillViewer() + std::string(hubSet)) +
         (root.empty() ? "" : "  - {name: " + std::string(root) + "}\n") +
         "  - {name: PlayerObject, position: [-20, 0, 9], prefab: prefabs/player.yaml,\n"
         "     set: {.: {Rigidbody: {useGravity: false}, PlayerController: {" +
         test_support::PlayerHubLinks() + "}}}}\n";
}

/// A scene file: the player's objects followed by `objects` (YAML list items, indented by two); `root` as
/// above.
inline std::string StoryScene(std::string_view objects, std::string_view hubSet = "",
                              std::string_view root = "") {
  return std::string("objects:") + PlayerObjects(hubSet, root) + std::string(objects);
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
