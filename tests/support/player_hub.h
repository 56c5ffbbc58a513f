#pragma once
// What the player keeps from scene to scene, for test scenes that hold a player: the real
// prefabs/persistent_root.yaml (the progress store, the input state, the viewer, the music players and
// the HUD with its health icons, item bar and screen cover), wired to PlayerObject as a scene entered
// without a player wires it. A change of what the player's start-up finds is mended in the prefab, and
// so here.

#include <string>
#include <string_view>

namespace test_support {

/// A scene list item for PersistentRoot at `indent`: the HUD's walk buttons call PlayerObject's
/// PlayerController, and the cover's exit door names `targetScene`, the root of the scene the player
/// stands in. `doorRuns` false leaves the door's fades off (its fields stay for the scripts that read
/// them) and the cover clear and off. `set` adds overrides to the instance (entries of its `set` map, one a
/// line at `indent` plus four spaces); `children` adds objects under it (list items at `indent` plus four
/// spaces).
std::string PlayerHub(std::string_view targetScene, std::string_view indent = "  ", bool doorRuns = true,
                      std::string_view set = "", std::string_view children = "");

/// The PlayerController fields that wire a player to that hub, as entries of a YAML flow map: the
/// store, the kept root, the health icons, the HUD's objects, buttons and touch blockers, and the viewer's
/// pointer.
std::string PlayerHubLinks();

/// `set` entries (at six spaces) that hold the hub's conversation viewer still, for test scenes whose
/// sequences are their own, not a conversation's: the running viewer ends them.
std::string StillViewer();

/// A scene list item (at two spaces) for the player as the game has it, prefabs/player.yaml, wired to the
/// hub: `fields` adds PlayerController settings (entries of a YAML flow map), `more` adds entries to the
/// instance, such as a position.
std::string Player(std::string_view fields = "", std::string_view more = "");

}  // namespace test_support
