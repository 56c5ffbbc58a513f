// The shipped target and marking crate under thrown items: hits counted down to a break into rewards,
// the done state saved and found again, and a special item's mark seen on the next visit.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "names/keys.h"
#include "support/script_access.h"
#include "world/breakables/breakable_target.h"
#include "world/items/reactive_physics_prop.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::Count;
using mechanism_test::MechanismScene;
using world::BreakableTarget;

// A target at x = 3 and a marking crate at x = -3, with a sign each that shows once they are done.
const std::string kScene = "objects:\n  - name: Targets\n" + mechanism_test::Floor() + R"(
  - {name: TargetDone, active: false}
  - {name: CrateDone, active: false}
  - name: Target
    prefab: prefabs/breakables/target.yaml
    position: [3, 2, 10]
    set: {TargetName: {BreakableTarget: {hitsLeft: 3, showWhenDone: TargetDone}}}
  - name: Crate
    prefab: prefabs/breakables/marking_prop.yaml
    position: [-3.004, 1, 10]
    set: {MarkingTarget: {BreakableTarget: {showWhenDone: CrateDone}}}
)";

struct Targets : ::testing::Test {
  MechanismScene world{{"scenes/Targets.yaml", kScene}};
  void SetUp() override {
    world.Enter("Targets");
    world.SetItemStage(2);
  }
  /// Throws an item from the player's side at the height `y`, towards x; true when it was swallowed.
  bool ThrowAt(float y, float towardsX) {
    Ref<GameObject> item = world.Throw({0, y, 12}, {towardsX > 0 ? 12.0f : -12.0f, 0, 0});
    for (int frame = 0; frame < 40 && item; ++frame) world.Frames(1);
    return !item;
  }
};

TEST_F(Targets, TheLastHitBreaksTheTargetIntoItsRewardsAndItIsGoneOnTheNextVisit) {
  world.SetInt(names::ItemStage1Key, 1);
  Ref<BreakableTarget> target = world.Get<BreakableTarget>("Target/TargetName");
  EXPECT_EQ(target->positionId, 300);
  EXPECT_EQ(target->doneKey, "TargetDoneKeyPrefixTargets300");
  for (int hit = 1; hit <= 2; ++hit) {
    ASSERT_TRUE(ThrowAt(3, 1)) << hit;
    EXPECT_EQ(target->hitsLeft, 3 - hit);
    EXPECT_FALSE(world.Find("Target/TargetName/Burst")->activeSelf());
  }
  EXPECT_EQ(Count("ItemBurst(Clone)"), 2);  // each swallowed item leaves its replacement

  ASSERT_TRUE(ThrowAt(3, 1));
  EXPECT_EQ(target->hitsLeft, -1);
  EXPECT_TRUE(world.Find("Target/TargetName/Burst")->activeSelf());
  EXPECT_FALSE(target->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(world.Find("TargetDone")->activeSelf());
  // The reward and three shards scattered from the target, at the player's depth, under the scene's root.
  List<Ref<Transform>> shards = world.Find("Targets")->transform()->GetComponentsInChildren<Transform>();
  int scattered = 0;
  for (Ref<Transform> shard : shards)
    if (shard->name() == "Shard(Clone)") {
      ++scattered;
      EXPECT_NEAR(shard->position().z, 9, 1e-4);
    }
  EXPECT_EQ(scattered, 4);

  // A later item passes through the broken target.
  Ref<GameObject> late = world.Throw({0, 3, 12}, {12, 0, 0});
  world.Frames(25);
  EXPECT_TRUE(late);
  EXPECT_GT(late->transform()->position().x, 4);
  Destroy(late);

  world.Seconds(2.1);
  EXPECT_FALSE(target);
  EXPECT_EQ(world.Int("TargetDoneKeyPrefixTargets300"), 1);

  world.Enter("Targets");
  EXPECT_FALSE(world.Find("Target/TargetName"));
  EXPECT_TRUE(world.Find("TargetDone")->activeSelf());
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Targets, WithoutTheFirstItemStageATargetBreaksWithoutRewards) {
  for (int hit = 0; hit < 3; ++hit) ASSERT_TRUE(ThrowAt(3, 1));
  EXPECT_EQ(world.Get<BreakableTarget>("Target/TargetName")->hitsLeft, -1);
  EXPECT_EQ(Count("Shard(Clone)"), 0);
}

TEST_F(Targets, ASpecialItemMarksTheCrateForGoodAndAPlainOneOnlyWobblesIt) {
  Ref<BreakableTarget> crate = world.Get<BreakableTarget>("Crate/MarkingTarget");
  EXPECT_EQ(crate->positionId, -300);  // Round(-300.4)
  const std::string markKey = "TargetMarkKeyPrefix-300TargetMarkKeySuffix";

  Ref<GameObject> item = world.Throw({0, 1, 12}, {-12, 0, 0});
  world.Frames(20);
  EXPECT_TRUE(item);  // the crate's trigger lets it fly on
  EXPECT_TRUE(world.Find("Crate")->GetComponent<Animation>()->isPlaying());
  EXPECT_FALSE(crate->marked);
  Destroy(item);

  item = world.Throw({0, 1, 12}, {-12, 0, 0});
  item->GetComponent<world::ReactivePhysicsProp>()->special = true;
  world.Frames(20);
  EXPECT_TRUE(crate->marked);
  EXPECT_EQ(world.Int(markKey), 1);
  EXPECT_FALSE(world.Find("CrateDone")->activeSelf());  // shown from the next visit on
  Destroy(item);

  world.Enter("Targets");
  EXPECT_FALSE(world.Find("Crate/MarkingTarget"));
  EXPECT_TRUE(world.Find("CrateDone")->activeSelf());
  EXPECT_EQ(world.Find("Crate")->GetComponent<Renderer>()->sharedMaterial()->color(),
            Resources::Load<Material>("materials/props/prop_marked.mat")->color());
  EXPECT_TRUE(world.ScriptErrors().empty());
}

// The player's landings: on a bounce pad, on the item receiver, and on a target.

const std::string kLandings = "objects:\n  - name: Landings\n" + mechanism_test::Floor() + R"(
  - {name: Listener, components: [{SceneEventTarget: {}}]}
  - name: Pad
    prefab: prefabs/breakables/bounce_pad.yaml
    position: [-4, 0.8, 10]
    set: {BouncePadName: {BreakableTarget: {hitsLeft: 0, messageTarget: Listener, messageScript: SceneEventTarget, messageName: Fire}}}
  - name: Receiver
    prefab: prefabs/breakables/item_receiver.yaml
    position: [4, 0.6, 10]
)";

struct Landings : ::testing::Test {
  MechanismScene world{{"scenes/Landings.yaml", kLandings}};
  void SetUp() override { world.Enter("Landings", {0, 0, 9}); }
  /// The messages the pad has sent to the scene's receiver.
  int PadMessages() const {
    return test_support::GetField(world.Find("Listener"), "SceneEventTarget", "fireCount").AsInt();
  }
  /// Drops the player from `height` at x and returns the highest upward speed seen in the next frames.
  float DropOnto(float x, float height) {
    world.Place({x, height, 9});
    float fastest = 0;
    for (int frame = 0; frame < 60; ++frame) {
      world.Frames(1);
      fastest = std::max(fastest, world.body->velocity().y);
    }
    return fastest;
  }
};

TEST_F(Landings, APadBouncesAFallingPlayerAndPastItsCountMessagesAtEveryBounce) {
  Ref<BreakableTarget> pad = world.Get<BreakableTarget>("Pad/BouncePadName");
  EXPECT_NEAR(DropOnto(-4, 4), 15 * 1.65f, 0.5f);
  EXPECT_EQ(pad->hitsLeft, -1);
  EXPECT_EQ(PadMessages(), 1);
  world.Seconds(3);  // up, down and bounced again
  EXPECT_GE(PadMessages(), 2);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Landings, ASlowLandingOnThePadChangesNothing) {
  Ref<BreakableTarget> pad = world.Get<BreakableTarget>("Pad/BouncePadName");
  EXPECT_LT(DropOnto(-4, 1.25f), 1);  // about 2.4 units a second when it meets the trigger
  EXPECT_EQ(pad->hitsLeft, 0);
  EXPECT_EQ(PadMessages(), 0);
}

TEST_F(Landings, TheReceiverBurstsAndBouncesAPlayerLandingOnIt) {
  EXPECT_FALSE(world.Find("Receiver/ItemReceiverObject/Burst")->activeSelf());
  EXPECT_NEAR(DropOnto(4, 4), 15 * 1.65f, 0.5f);
  EXPECT_TRUE(world.Find("Receiver/ItemReceiverObject/Burst")->activeSelf());
  // The companion's delivery restarts the burst by the receiver's two messages.
  Ref<Component> receiver = world.Find("Receiver/ItemReceiverObject")->GetComponent("BreakableTarget");
  receiver->SendMessage("ReplayBurst");
  receiver->SendMessage("ShowBurst");
  EXPECT_TRUE(world.Find("Receiver/ItemReceiverObject/Burst")->activeSelf());
  EXPECT_TRUE(world.Find("Receiver")->GetComponent<Animation>()->isPlaying() ||
              world.Find("Receiver")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Targets, APlayerLandingOnATargetCountsAHitAndIsBouncedUntilTheLast) {
  Ref<BreakableTarget> target = world.Get<BreakableTarget>("Target/TargetName");
  world.Place({3, 6, 9});
  float fastest = 0;
  for (int frame = 0; frame < 40; ++frame) {
    world.Frames(1);
    fastest = std::max(fastest, world.body->velocity().y);
  }
  EXPECT_EQ(target->hitsLeft, 2);
  EXPECT_NEAR(fastest, 10 * 1.65f, 0.5f);
}

TEST_F(Targets, AReleasedRewardKeepsTheTargetUntilItIsTakenAndThenRecordsIt) {
  world.SetInt(names::ItemStage1Key, 1);
  Ref<BreakableTarget> target = world.Get<BreakableTarget>("Target/TargetName");
  target->rewardPrefab = Resources::Load<GameObject>("prefabs/debris/reward_piece.yaml");
  target->rewardPieces.Clear();
  for (int hit = 0; hit < 3; ++hit) ASSERT_TRUE(ThrowAt(3, 1));
  Ref<GameObject> reward = world.Find("ItemCloneA(Clone)");
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->transform()->parent()->name(), "Targets");
  EXPECT_FALSE(target->saveWhenBroken);
  world.Seconds(3);
  EXPECT_TRUE(target);  // no save at the end of the break
  EXPECT_EQ(world.Int(target->doneKey), 0);

  world.Place(reward->transform()->position() + Vector3(0, -0.2f, 0));
  world.Frames(5);
  EXPECT_FALSE(reward);
  EXPECT_FALSE(target);
  EXPECT_EQ(world.Int("TargetDoneKeyPrefixTargets300"), 1);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Targets, ASpecialOnlyTargetIgnoresPlainItemsAndBreaksAtOnceOnASpecialOne) {
  Ref<BreakableTarget> target = world.Get<BreakableTarget>("Target/TargetName");
  target->specialOnly = true;
  for (int hit = 0; hit < 4; ++hit) ASSERT_TRUE(ThrowAt(3, 1));
  EXPECT_EQ(target->hitsLeft, 3);
  EXPECT_FALSE(world.Find("Target/TargetName/Burst")->activeSelf());
  Ref<GameObject> item = world.Throw({0, 3, 12}, {12, 0, 0});
  item->GetComponent<world::ReactivePhysicsProp>()->special = true;
  world.Frames(30);
  EXPECT_TRUE(world.Find("Target/TargetName/Burst")->activeSelf());
  EXPECT_TRUE(world.Find("TargetDone")->activeSelf());
}

}  // namespace
