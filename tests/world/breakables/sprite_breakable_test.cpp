// The shipped window pane under thrown items: the first one breaks it into shards, later ones pass, and
// the break is kept by the pane's height in the scene.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::Count;
using mechanism_test::MechanismScene;

// Two panes whose heights round alike (1.4 and 0.6) and one that rounds apart (1.6).
std::string Scene(bool removeWhenDone) {
  const std::string remove = removeWhenDone ? "true" : "false";
  return "objects:\n  - name: Panes\n" + mechanism_test::Floor() + R"(
  - name: High
    prefab: prefabs/breakables/pane.yaml
    position: [3, 1.4, 10]
    set: {Glass: {SpriteBreakable: {removeWhenDone: )" +
         remove + R"(}}}
  - name: Low
    prefab: prefabs/breakables/pane.yaml
    position: [-6, 0.6, 10]
  - name: Higher
    prefab: prefabs/breakables/pane.yaml
    position: [-3, 1.6, 10]
)";
}

struct Panes : ::testing::Test {
  MechanismScene world{{"scenes/Panes.yaml", Scene(true)}};
  void SetUp() override { world.Enter("Panes"); }
  Ref<GameObject> ThrowRight(float y) {
    Ref<GameObject> item = world.Throw({0, y, 12}, {12, 0, 0});
    world.Frames(20);
    return item;
  }
};

TEST_F(Panes, TheFirstItemBreaksThePaneAndFliesOnAndTheBreakIsKeptByHeight) {
  Ref<GameObject> item = ThrowRight(1.4f);
  EXPECT_TRUE(item);  // the pane is a trigger
  Ref<GameObject> glass = world.Find("High/Glass");
  EXPECT_EQ(glass->GetComponent<SpriteRenderer>()->sprite(),
            Resources::Load<Sprite>("art/props/pane_broken.svg"));
  EXPECT_FALSE(world.Find("High/Glass/Shine")->activeSelf());
  EXPECT_FALSE(glass->GetComponent<Animation>()->enabled());
  EXPECT_TRUE(world.Find("High/Tinkle")->activeSelf());
  EXPECT_EQ(world.Int("SpriteBreakKeyPrefixPanes1"), 1);
  EXPECT_EQ(world.Int("BrokenCountKey"), 1);
  // The shards bear their prefab's name, at the player's depth under the scene's root.
  EXPECT_EQ(Count("Shard"), 3);
  EXPECT_EQ(world.Find("Shard")->transform()->parent()->name(), "Panes");
  EXPECT_EQ(world.Find("Shard")->transform()->position().z, 9);
  EXPECT_FALSE(world.Find("High/Tinkle")->GetComponent<AudioSource>()->isPlaying());
  world.Seconds(1);
  EXPECT_TRUE(world.Find("High/Tinkle")->GetComponent<AudioSource>()->isPlaying());
  Destroy(item);

  // A second item through the broken pane changes nothing.
  Destroy(ThrowRight(1.4f));
  EXPECT_EQ(world.Int("BrokenCountKey"), 1);
  EXPECT_EQ(Count("Shard"), 3);

  // The next visit: the broken height is gone, the low pane that shares it too, the higher one stays.
  world.Enter("Panes");
  EXPECT_FALSE(world.Find("High/Glass"));  // the pane itself goes, its empty parent stays
  EXPECT_TRUE(world.Find("High"));
  EXPECT_FALSE(world.Find("Low/Glass"));
  EXPECT_TRUE(world.Find("Higher/Glass"));
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Panes, APaneKeptAfterItsBreakIsWholeAgainAndCountsItsNextBreak) {
  world.SetInt("SpriteBreakKeyPrefixPanes1", 1);
  world.test.Write("scenes/Panes.yaml", Scene(false));
  world.Enter("Panes");
  ASSERT_TRUE(world.Find("High/Glass"));
  Destroy(ThrowRight(1.4f));
  EXPECT_EQ(world.Int("BrokenCountKey"), 1);
  EXPECT_EQ(Count("Shard"), 3);
}

TEST_F(Panes, ItsDebrisEntrySetBreaksThePaneWithoutShards) {
  world.SetInt("GlassPanes3", 1);  // its name, the scene and its own x
  Destroy(ThrowRight(1.4f));
  EXPECT_EQ(world.Int("BrokenCountKey"), 1);
  EXPECT_EQ(Count("Shard"), 0);
  world.Seconds(1.2);
  EXPECT_FALSE(world.Find("High/Tinkle")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(world.ScriptErrors().empty());
}

}  // namespace
