// The collectible: walked into, credited to its counter once, marked taken for later visits; thrown out
// by a dispenser, closed for its first second and frozen after three and a half.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "story/collectibles/pickup_item.h"
#include "story/creatures/creature_world.h"

namespace {

using story::PickupItem;
using story_test::CreatureWorld;

/// Two placed items on the floor in front of the player, at x 3 and 6.
constexpr const char* kItems = R"(
  - {name: GemA, prefab: prefabs/collectibles/pickup_item.yaml, position: [3, 0.5, 9],
     set: {ItemHolderName/ItemTriggerName: {PickupItem: {amount: 2}}}}
  - {name: GemB, prefab: prefabs/collectibles/pickup_item.yaml, position: [6, 0.5, 9],
     set: {ItemHolderName/ItemTriggerName: {PickupItem: {destroyIfTaken: false}}}}
)";

TEST(PickupItem, WalkingIntoItCreditsItOnceAndAPlacedItemTakenStaysGone) {
  CreatureWorld world(kItems);
  world.player->controlPrompts->counterTargetB = 3;  // the collectible milestone
  world.WalkTo(4);
  world.test.Frames(2);
  EXPECT_FALSE(world.Find("GemA"));
  EXPECT_EQ(world.store()->GetInt("CollectibleCount"), 2);
  EXPECT_EQ(world.store()->GetInt("CollectibleSeen"), 1);
  EXPECT_EQ(world.store()->GetInt("ItemKeyPrefixMeadow30.5ItemKeySuffix"), 1);
  EXPECT_EQ(world.milestones().Count("CollectibleMilestoneMessage"), 0);
  // The effect is left behind under the scene's root, shown.
  const Ref<GameObject> sparkle = world.Find("Sparkle");
  ASSERT_TRUE(sparkle);
  EXPECT_EQ(sparkle->transform()->parent()->gameObject(), world.Find("Meadow"));

  world.WalkTo(7);
  world.test.Frames(2);
  EXPECT_FALSE(world.Find("GemB"));
  EXPECT_EQ(world.store()->GetInt("CollectibleCount"), 3);
  EXPECT_EQ(world.milestones().Count("CollectibleMilestoneMessage"), 1);
  EXPECT_EQ(world.store()->GetInt("CollectibleMilestoneDone"), 1);

  // On the next visit the taken item is gone at once; the one that keeps itself stays, and a further
  // credit past the milestone sends the scene's receiver no second message.
  world.Reload();
  world.test.Frames(1);
  EXPECT_FALSE(world.Find("GemA"));
  ASSERT_TRUE(world.Find("GemB"));
  world.WalkTo(5);  // back through it
  world.test.Frames(2);
  EXPECT_EQ(world.store()->GetInt("CollectibleCount"), 4);
  EXPECT_EQ(world.milestones().Count("CollectibleMilestoneMessage"), 0);
  EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
}

TEST(PickupItem, TokensStopAtThePlayersCapButTheItemIsStillTaken) {
  CreatureWorld world(R"(
  - {name: Token, prefab: prefabs/collectibles/pickup_item.yaml, position: [3, 0.5, 9],
     set: {ItemHolderName/ItemTriggerName: {PickupItem: {counterKind: 1}}}}
  - {name: Other, prefab: prefabs/collectibles/pickup_item.yaml, position: [6, 0.5, 9],
     set: {ItemHolderName/ItemTriggerName: {PickupItem: {counterKind: 7}}}}
)");
  world.player->debugCounterValue = 2;  // the token cap
  world.store()->SetInt("TokenCount", 1);
  world.WalkTo(4);
  world.test.Frames(2);
  EXPECT_EQ(world.store()->GetInt("TokenCount"), 2);
  EXPECT_EQ(world.player->progressValueC, 2);

  world.store()->SetInt("TokenCount", 2);
  world.player->progressValueC = 0;
  Ref<GameObject> trigger =
      world.Find("Other")->transform()->Find("ItemHolderName/ItemTriggerName")->gameObject();
  trigger->GetComponent<PickupItem>()->counterKind = 1;
  world.WalkTo(7);
  world.test.Frames(2);
  EXPECT_FALSE(world.Find("Other"));
  EXPECT_EQ(world.store()->GetInt("TokenCount"), 2);
  EXPECT_EQ(world.player->progressValueC, 0);
  EXPECT_EQ(world.store()->GetInt("TokenSeen"), 1);
  EXPECT_EQ(world.store()->GetInt("CollectibleCount"), 0);
  EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
}

/// An item as a dispenser creates it: released as a free body, thrown out at the player's feet.
Ref<PickupItem> Dispense(CreatureWorld& world, Vector3 at, bool countFromSource) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>("prefabs/collectibles/pickup_item.yaml");
  const Ref<GameObject> item = Instantiate(prefab, at, Quaternion::identity);
  const Ref<PickupItem> script =
      item->transform()->Find("ItemHolderName/ItemTriggerName")->GetComponent<PickupItem>();
  script->Release();
  script->source = world.Find("Meadow");
  script->destroyIfTaken = false;
  script->countFromSource = countFromSource;
  return script;
}

TEST(PickupItem, ADispensedItemOpensAfterASecondFreezesLaterAndCountsFromItsSourceOnce) {
  CreatureWorld world("");
  const Ref<PickupItem> item = Dispense(world, {0, 0.5f, 9}, false);
  const Ref<Rigidbody> body = item->item->GetComponent<Rigidbody>();
  world.test.Seconds(0.8);
  EXPECT_TRUE(item);  // the player stands in it, but the box is still closed
  EXPECT_FALSE(body->isKinematic());
  world.test.Seconds(0.4);
  EXPECT_FALSE(item) << "taken once the box opens";
  EXPECT_EQ(world.store()->GetInt("CollectibleCount"), 1);

  // A counting source's item far from the player: credited when it goes, not before, and only once.
  const Ref<PickupItem> far = Dispense(world, {30, 0.5f, 9}, true);
  world.test.Seconds(3.7);
  EXPECT_TRUE(far->item->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_EQ(world.store()->GetInt("CollectibleCount"), 1);
  Destroy(far->item);
  world.test.Frames(1);
  EXPECT_EQ(world.store()->GetInt("CollectibleCount"), 2);

  const Ref<PickupItem> touched = Dispense(world, {0, 0.5f, 9}, true);
  world.test.Seconds(1.5);
  EXPECT_FALSE(touched);
  EXPECT_EQ(world.store()->GetInt("CollectibleCount"), 3);
  EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
}

}  // namespace
