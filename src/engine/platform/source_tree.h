#pragma once
// The checkout the build was made from: its data/ holds the shipped files that a player's own files
// stand in front of.

#include <filesystem>

namespace engine {

std::filesystem::path SourceTree();

}  // namespace engine
