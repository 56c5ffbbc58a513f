#pragma once
// Settings: what data/settings.yaml holds for the whole game.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/document.h"

namespace engine {

class Settings {
 public:
  /// The defaults: no first scene, the engine's built-in layers, every layer colliding with every other.
  Settings();
  /// Reads a settings file; throws DataError with file and line.
  void Load(const DataNode& root);

  std::string firstScene;
  /// The scenes in build order, for loads by number.
  std::vector<std::string> scenes;
  std::array<std::string, 32> layers;
  /// collides[a] bit b: layers a and b collide.
  std::array<uint32_t, 32> collides;
  /// Script order by type name: lower runs first; types not named run at 0.
  std::map<std::string, int, std::less<>> scriptOrder;
  /// The sections that other subsystems read, as they stand in the file (null when absent).
  DataNode input, save, quality;
  float fixedDeltaTime = 0.02f;
  int targetFrameRate = -1;

  int LayerByName(std::string_view name) const;
  bool LayersCollide(int a, int b) const { return (collides[size_t(a)] >> b) & 1u; }
};

}  // namespace engine
