// The milestone receiver: every message the goal counters and the progress restore send has a handler,
// and a message that the scene names sets its progress key.

#include <gtest/gtest.h>

#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;

// Twelve messages go out with one name sent twice, so the total in received (12) and the count for
// one name (2) are checked apart.
TEST(MilestoneScript, SetsTheKeysNamedForAMessageAndTakesEveryOtherMessageQuietly) {
  CreatureWorld world("");
  story::MilestoneScript& milestones = world.milestones();
  // Two entries share one message, so a single message has to set both keys. The third entry names
  // a message that is not sent below and shows that a key stays 0 without its own message.
  milestones.keys.Add({"CritterGoalMessage", "AllFrogsCaught"});
  milestones.keys.Add({"CritterGoalMessage", "FrogsTold"});
  milestones.keys.Add({"CaughtGoalMessage", "HeronFed"});
  // Held as a plain Component, so the calls below go through SendMessage by name and not through
  // the script's own type.
  const Ref<Component> receiver = world.Find("MilestoneObject")->GetComponent("MilestoneScript");

  for (const char* message :
       {"RestoreMessage01", "CollectibleMilestoneMessage", "RestoreMessage04", "RestoreMessage06",
        "RestoreMessage07", "MilestoneSetMessage", "RestoreMessage09", "RestoreMessage10", "RestoreMessage11",
        "RestoreMessage12", "CritterGoalMessage", "CritterGoalMessage"})
    receiver->SendMessage(message);

  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
  EXPECT_EQ(world.store()->GetInt("AllFrogsCaught"), 1);
  EXPECT_EQ(world.store()->GetInt("FrogsTold"), 1);
  EXPECT_EQ(world.store()->GetInt("HeronFed"), 0) << "its message never came";
  EXPECT_EQ(milestones.Count("CritterGoalMessage"), 2);
  EXPECT_EQ(milestones.Count("RestoreMessage09"), 1);
  EXPECT_EQ(milestones.received.Count(), 12);
}

TEST(MilestoneScript, TheLastCritterOfTheGoalSetsTheScenesKey) {
  CreatureWorld world(R"(
  - {name: Frog1, prefab: prefabs/creatures/frog.yaml, position: [3, 0.3, 9]}
  - {name: Frog2, prefab: prefabs/creatures/frog.yaml, position: [6, 0.3, 9]}
)");
  // A goal of two makes the first frog the case just short of it: count 1 leaves the key at 0,
  // count 2 sets it.
  world.player->controlPrompts->counterTargetC = 2;
  world.milestones().keys.Add({"CritterGoalMessage", "AllFrogsCaught"});

  // At x 4 the player has passed the frog at 3 but not the one at 6.
  world.WalkTo(4);
  world.test.Frames(2);
  EXPECT_EQ(world.store()->GetInt("CritterCount"), 1);
  EXPECT_EQ(world.store()->GetInt("AllFrogsCaught"), 0);
  world.WalkTo(7);
  world.test.Frames(2);
  EXPECT_EQ(world.store()->GetInt("CritterCount"), 2);
  EXPECT_EQ(world.store()->GetInt("AllFrogsCaught"), 1);
}

}  // namespace
