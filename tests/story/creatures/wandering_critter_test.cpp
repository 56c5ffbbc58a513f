// The wandering critter: caught by walking into it unless the screen is covered, counted toward its
// goal, kept across loads under the persistent root while the scene's copy stays away; copies brought
// back by a checkpoint catch themselves before their first frame.

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using story_test::SetField;
using test_support::GetField;

Ref<GameObject> CritterOf(const Ref<GameObject>& placed) {
  return placed->transform()->GetChild(1)->gameObject();
}

TEST(WanderingCritter, WalkingIntoItCatchesItCountsItAndKeepsItWhileTheScenesCopyStaysAway) {
  // The parent's x names the critter: 3.125 gives 312.5, which rounds to the even 312.
  CreatureWorld world(R"(
  - {name: Moth, prefab: prefabs/creatures/wandering_critter.yaml, position: [3.125, 1, 9]}
  - {name: Gnat, prefab: prefabs/creatures/wandering_critter.yaml, position: [7, 1, 9],
     set: {Critter: {WanderingCritter: {ownKey: GnatCaught, countSpecial: true}}}}
)");
  world.player->controlPrompts->counterTargetC = 2;  // the critter goal
  const Ref<GameObject> moth = CritterOf(world.Find("Moth"));
  SetField(moth, "WanderingCritter", "active", false);  // hold it still where the player walks
  SetField(CritterOf(world.Find("Gnat")), "WanderingCritter", "active", false);

  world.WalkTo(4);
  world.test.Frames(2);
  EXPECT_TRUE(GetField(moth, "WanderingCritter", "caught").AsBool());
  EXPECT_EQ(world.store()->GetInt("WanderKeyPrefix312MeadowWanderKeySuffix"), 1);
  EXPECT_EQ(world.store()->GetInt("CritterCount"), 1);
  EXPECT_EQ(world.milestones().Count("CritterGoalMessage"), 0);
  EXPECT_TRUE(world.Find("CatchGlow"));
  EXPECT_FALSE(moth->GetComponent<Collider>()->enabled());
  EXPECT_EQ(moth->GetComponent<ParticleSystem>()->emissionRate(), 15);
  EXPECT_EQ(world.Find("Moth")->transform()->parent()->gameObject(), world.Find("PersistentRoot"));
  EXPECT_EQ(GetField(moth, "WanderingCritter", "target").AsObject().Get(), world.player->gameObject().Get());

  world.WalkTo(8);
  world.test.Frames(2);
  EXPECT_EQ(world.store()->GetInt("CritterCount"), 2);
  EXPECT_EQ(world.store()->GetInt("SpecialCritterCount"), 1);
  EXPECT_EQ(world.store()->GetInt("GnatCaught"), 1);
  EXPECT_EQ(world.milestones().Count("CritterGoalMessage"), 1);

  // The next visit: both scene copies remove themselves as they wake; the caught ones fly on.
  world.Reload();
  world.test.Frames(1);
  EXPECT_TRUE(moth);
  int kept = 0;
  for (const Transform* child : world.Find("PersistentRoot")->transform()->children())
    kept += child->name() == "Moth" || child->name() == "Gnat";
  EXPECT_EQ(kept, 2);
  for (const Ref<GameObject>& root : world.Find("Meadow")->scene().GetRootGameObjects())
    EXPECT_EQ(root->transform()->childCount() == 2 && root->transform()->GetChild(1)->name() == "Critter",
              false)
        << root->name() << " should have lost its critter";
  EXPECT_TRUE(world.test.Logged("A critter caught before leaves the scene."));
  EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
}

TEST(WanderingCritter, NoCatchWhileTheScreenIsCoveredAndNoCritterWithoutItsRequiredKey) {
  struct Case {
    float alpha;
    bool caught;
  };
  for (const Case c : {Case{0.6f, false}, Case{0.5f, false}, Case{0.4f, true}}) {
    CreatureWorld world(R"(
  - {name: Moth, prefab: prefabs/creatures/wandering_critter.yaml, position: [3, 1, 9],
     set: {Critter: {WanderingCritter: {active: false}}}}
  - {name: Rare, prefab: prefabs/creatures/wandering_critter.yaml, position: [20, 1, 9],
     set: {Critter: {WanderingCritter: {requiredKey: RareSeason}}}}
)");
    world.Cover(c.alpha);
    world.WalkTo(4);
    world.test.Frames(2);
    const Ref<GameObject> moth = CritterOf(world.Find("Moth"));
    EXPECT_EQ(GetField(moth, "WanderingCritter", "caught").AsBool(), c.caught) << c.alpha;
    EXPECT_EQ(world.store()->GetInt("CritterCount"), c.caught ? 1 : 0) << c.alpha;
    EXPECT_EQ(world.Find("Rare")->transform()->childCount(), 1) << "removed at start: its key is not 1";
  }
}

TEST(WanderingCritter, ACheckpointsCopyCatchesItselfBeforeItsFirstFrameAndSeeksThePlayer) {
  CreatureWorld world("", 0);
  const Ref<GameObject> prefab = Resources::Load<GameObject>("prefabs/creatures/wandering_critter.yaml");
  // As a checkpoint brings a caught critter back: clone, keep, catch, all before the clone's Start.
  const Ref<GameObject> copy = Instantiate(prefab, Vector3(10, 1, 9), Quaternion::identity);
  const Ref<GameObject> critter = CritterOf(copy);
  SetField(critter, "WanderingCritter", "keepWhenCaught", true);
  SetField(critter, "WanderingCritter", "seekTarget", true);
  critter->SendMessage("Catch");
  EXPECT_TRUE(GetField(critter, "WanderingCritter", "caught").AsBool());
  EXPECT_EQ(copy->transform()->parent()->gameObject(), world.Find("PersistentRoot"));
  // A kept copy stays whatever its key says.
  world.store()->SetInt("WanderKeyPrefix1000MeadowWanderKeySuffix", 1);
  critter->SendMessage("CheckCaught");
  world.test.Frames(1);
  ASSERT_TRUE(critter);

  // It flies to the player, and while the screen is covered it waits just above the player.
  world.test.Seconds(4);
  const Vector3 player = world.player->transform()->position();
  EXPECT_LT(std::fabs(critter->transform()->position().x - player.x), 4.0f);
  world.Cover(0.8f);
  world.test.Frames(1);
  EXPECT_LT(Vector3::Distance(critter->transform()->position(), player + Vector3(0, 2, 0)), 0.5f);
  EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
}

}  // namespace
