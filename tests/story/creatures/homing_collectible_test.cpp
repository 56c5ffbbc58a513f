// Loot that homes in on the player: collected at the touch or after three seconds, counted once however
// often it is touched before it goes, and the first one of a bag puts the bag into the item list.

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::Call;
using story_test::CreatureWorld;
using story_test::SetField;
using test_support::GetField;

Ref<GameObject> Drop(float x, float positionId, bool touchable = true) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>("prefabs/creatures/homing_collectible.yaml");
  const Ref<GameObject> loot = Instantiate(prefab, Vector3(x, 1, 9), Quaternion::identity);
  SetField(loot, "HomingCollectible", "positionId", positionId);
  loot->GetComponent<Collider>()->SetEnabled(touchable);
  return loot;
}

TEST(HomingCollectible, SlidesToThePlayerAndIsCollectedAtTheTouch) {
  CreatureWorld world("");
  const Ref<GameObject> loot = Drop(6, -3);
  world.test.Seconds(1);
  // A tenth of the way a second at first: it has covered part of the six units, not all.
  const float x = loot->transform()->position().x;
  EXPECT_GT(x, 0.5f);
  EXPECT_LT(x, 5.5f);
  EXPECT_NEAR(GetField(loot, "HomingCollectible", "lag").AsFloat(), 0.18f,
              0.03f);  // about 0.19 at small frame times
  world.test.Seconds(1);
  EXPECT_FALSE(loot);
  EXPECT_EQ(world.store()->GetInt("BagCount"), 1);
  EXPECT_EQ(world.store()->GetInt("CaughtCount"), 1);
  EXPECT_EQ(world.store()->GetInt("CaughtKeyPrefixMeadow-3DoneKeySuffix"), 1);
  EXPECT_EQ(world.player->controlPrompts->savedItems, List<int>({1}));
  // The item bar shows the bag in its first slot.
  EXPECT_TRUE(world.Find("ItemSlot1")->GetComponent<Image>()->enabled());
  EXPECT_EQ(world.store()->GetInt("SlotKeyPrefix1"), 1);
  const Ref<GameObject> reward = world.Find("Reward");
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->transform()->parent()->gameObject(), world.Find("Meadow"));
  EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
}

TEST(HomingCollectible, UntouchedItIsCollectedAfterThreeSecondsAndOnlyTheFirstOfABagIsListed) {
  CreatureWorld world("");
  const Ref<GameObject> first = Drop(40, 2, false);
  world.test.Seconds(2.9);
  EXPECT_TRUE(first);
  world.test.Seconds(0.2);
  EXPECT_FALSE(first);
  EXPECT_EQ(world.store()->GetInt("CaughtKeyPrefixMeadow2DoneKeySuffix"), 1);

  Drop(40, 2, false);
  world.test.Seconds(3.2);
  EXPECT_EQ(world.store()->GetInt("BagCount"), 2);
  EXPECT_EQ(world.player->controlPrompts->savedItems, List<int>({1}));

  // Once the bag is used up the next item is listed again, even beside an entry already there.
  world.store()->SetInt("BagCount", 0);
  Drop(40, 2, false);
  world.test.Seconds(3.2);
  EXPECT_EQ(world.player->controlPrompts->savedItems, List<int>({1, 1}));
  EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
}

TEST(HomingCollectible, TwoCollectionsBeforeItIsGoneCountItOnce) {
  CreatureWorld world("");
  const Ref<GameObject> loot = Drop(40, 5, false);
  world.test.Frames(1);
  // A touch and the time-out in one frame, or two contacts: the second call finds it collected.
  Call(loot, "HomingCollectible", "Collect");
  Call(loot, "HomingCollectible", "Collect");
  world.test.Frames(1);
  EXPECT_FALSE(loot);
  EXPECT_EQ(world.store()->GetInt("BagCount"), 1);
  EXPECT_EQ(world.store()->GetInt("CaughtCount"), 1);
  EXPECT_EQ(world.player->controlPrompts->savedItems.Count(), 1);
}

}  // namespace
