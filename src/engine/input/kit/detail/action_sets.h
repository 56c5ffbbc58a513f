#pragma once
// The live action sets of one world, held by its controller system; a set outlives it safely.

#include <memory>
#include <vector>

namespace engine {
class PlayerActionSet;
}

namespace engine::detail {

struct ActionSetRegistry {
  std::vector<PlayerActionSet*> sets;
  /// The registry of the running world's kit; empty when no world runs.
  static std::shared_ptr<ActionSetRegistry> OfCurrentWorld();
};

}  // namespace engine::detail
