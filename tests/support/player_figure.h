#pragma once
// The player's real figure, prefabs/player_figure.yaml, for test scenes whose player script runs only in
// part: the figure runs neither its start-up nor its frame passes, and the scene gives it what its
// start-up would find, so the messages the scripts send it act on its skeleton as in the game.

#include <string>
#include <string_view>

namespace test_support {

/// A scene list item for the figure at `path` (its last part is the object's name), written at `indent`;
/// `more` adds entries such as a position. `player` names the player script, typed where it is a test's
/// own kind of PlayerController.
inline std::string PlayerFigure(std::string_view path, std::string_view indent = "  ",
                                std::string_view more = "", std::string_view player = "PlayerObject") {
  const std::string at(path), name = at.substr(at.rfind('/') + 1);
  return std::string(indent) + "- {name: " + name + std::string(more) +
         ", prefab: prefabs/player_figure.yaml, set: {.: {CharacterFeedback: {enabled: false, "
         "player: \"" +
         std::string(player) + "\", skeletonAnimation: \"" + at + ":SkeletonAnimation\"}}}}\n";
}

}  // namespace test_support
