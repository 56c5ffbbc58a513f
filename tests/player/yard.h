#pragma once
// The shipped yard, with the player and what it keeps wired as every first scene wires them, for tests that
// need the real player: `Yard(extra)` adds objects of the test's own to the yard's list.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include "engine/platform/source_tree.h"

namespace player_test {

inline std::string Yard(std::string_view extraObjects = "") {
  std::ifstream in(engine::SourceTree() / "data/scenes/PlayerYard.yaml");
  std::stringstream text;
  text << in.rdbuf();
  std::string scene = text.str();
  // A scene's root carries its name: the test scene is called "yard".
  const std::string root = "  - name: PlayerYard";
  scene.replace(scene.find(root), root.size(), "  - name: yard");
  const std::string door = "targetScene: PlayerYard";
  scene.replace(scene.find(door), door.size(), "targetScene: yard");
  return scene + std::string(extraObjects);
}

/// The errors logged, but for the prompts' refresh of the item bar, whose slots are not in yet.
inline std::vector<std::string> UnexpectedErrors(const std::vector<std::string>& errors) {
  std::vector<std::string> left;
  for (const std::string& line : errors)
    if (line.find("(screens::InventoryPanel)") == std::string::npos) left.push_back(line);
  return left;
}

}  // namespace player_test
