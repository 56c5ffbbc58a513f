/*
 * Fills the game's settings in two steps: the constructor sets defaults, then Load overwrites the
 * sections that a parsed document holds. A null document changes nothing, and an unknown section
 * throws.
 */
#include "engine/core/settings.h"

namespace engine {

Settings::Settings() {
  layers[0] = "Default";
  layers[1] = "TransparentFX";
  layers[2] = "Ignore Raycast";
  layers[4] = "Water";
  layers[5] = "UI";
  collides.fill(0xFFFFFFFFu);
}

// Unnamed slots, such as 3 by default, never match; -1 means no layer has the name.
int Settings::LayerByName(std::string_view name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (!layers[i].empty() && layers[i] == name) return int(i);
  return -1;
}

void Settings::Load(const DataNode& root) {
  if (root.IsNull()) return;
  if (root.kind != DataNode::Kind::Map) throw root.Error("settings are a map of sections");
  for (const auto& [key, node] : root.entries) {
    if (key == "firstScene") {
      firstScene = node.AsString();
    } else if (key == "fixedDeltaTime") {
      fixedDeltaTime = node.AsFloat();
      // Written as a negated comparison so that NaN is refused along with zero and negatives.
      if (!(fixedDeltaTime > 0)) throw node.Error("fixedDeltaTime must be above 0");
    } else if (key == "targetFrameRate") {
      targetFrameRate = node.AsInt();
    } else if (key == "scenes") {
      for (const DataNode& item : node.items) scenes.push_back(item.AsString());
    } else if (key == "layers") {
      // layers: {8: Player, 9: Props}
      for (const auto& [number, name] : node.entries) {
        // Stays -1 when stoi throws, so text that is no number fails the range check below.
        int index = -1;
        try {
          index = std::stoi(number);
        } catch (...) {
        }
        if (index < 0 || index > 31) throw name.Error("a layer is a number from 0 to 31, not " + number);
        layers[size_t(index)] = name.AsString();
      }
    } else if (key == "ignoreCollisions") {
      // ignoreCollisions: [[Player, Props], [Water, Water]]
      for (const DataNode& pair : node.items) {
        if (pair.items.size() != 2) throw pair.Error("each entry names two layers");
        // Names resolve against the layers known so far, so a layers section must come earlier in
        // root.entries than the pairs that use it.
        int a = LayerByName(pair.items[0].AsString()), b = LayerByName(pair.items[1].AsString());
        if (a < 0) throw pair.items[0].Error("unknown layer " + pair.items[0].AsString());
        if (b < 0) throw pair.items[1].Error("unknown layer " + pair.items[1].AsString());
        // LayersCollide reads one row only, so both rows must change: layers 8 and 9 clear bit 9
        // of row 8 and bit 8 of row 9.
        collides[size_t(a)] &= ~(1u << b);
        collides[size_t(b)] &= ~(1u << a);
      }
    } else if (key == "scriptOrder") {
      for (const auto& [type, order] : node.entries) scriptOrder[type] = order.AsInt();
    } else if (key == "input") {
      input = node;
    } else if (key == "save") {
      save = node;
    } else if (key == "quality") {
      quality = node;
    } else {
      throw node.Error("unknown settings section " + key);
    }
  }
}

}  // namespace engine
