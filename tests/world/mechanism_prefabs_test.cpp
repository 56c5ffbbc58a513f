// Every shipped mechanism prefab reads without an error: its components, fields, references and assets
// all exist.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

// The list is written by hand, so a new prefab is covered only once its path is added here.
TEST(MechanismPrefabs, EachLoadsWithoutAnError) {
  const char* prefabs[] = {
      "prefabs/items/thrown_item.yaml",
      "prefabs/items/impact_effect.yaml",
      "prefabs/items/item_burst.yaml",
      "prefabs/items/splash.yaml",
      "prefabs/debris/shard.yaml",
      "prefabs/breakables/target.yaml",
      "prefabs/breakables/marking_prop.yaml",
      "prefabs/breakables/bounce_pad.yaml",
      "prefabs/breakables/item_receiver.yaml",
      "prefabs/debris/reward_piece.yaml",
      "prefabs/breakables/pot.yaml",
      "prefabs/breakables/pane.yaml",
      "prefabs/world/mill_wheel.yaml",
      "prefabs/world/hinge_puzzle.yaml",
      "prefabs/world/hinge_switch.yaml",
      "prefabs/world/drum_winch.yaml",
  };
  for (const char* path : prefabs) {
    // A fresh world for each path keeps one prefab's errors from being blamed on the next.
    test_support::TestWorld world;
    EXPECT_TRUE(Resources::Load<GameObject>(path)) << path;
    // Catches errors logged by a load that still returned an object. The message shows the first
    // error, and the inner check avoids indexing an empty list when there is none.
    EXPECT_TRUE(world.errors().empty()) << path << ": " << (world.errors().empty() ? "" : world.errors()[0]);
  }
}

}  // namespace
