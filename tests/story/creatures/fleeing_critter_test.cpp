// The fleeing critter: bumped by the walking player it flies off the way the player faces, a thrown prop
// knocks it out, and later visits keep a knocked-out critter away and bring a fled one back now and then.

#include <gtest/gtest.h>

#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using story_test::SetField;
using test_support::GetField;

std::string Critter(const std::string& settings) {
  return "  - {name: Moth, prefab: prefabs/creatures/fleeing_critter.yaml, position: [4, 1, 9],\n"
         "     set: {.: {FleeingCritter: {" +
         settings + "}}}}\n";
}

TEST(FleeingCritter, TheWalkingPlayerScaresItOffTheWayItFacesButStandingStillDoesNot) {
  // Placed on the player's spot: nothing happens until the player walks, and then the way it walks.
  CreatureWorld still(Critter(""), 4);
  still.test.Seconds(0.5);
  EXPECT_FALSE(GetField(still.Find("Moth"), "FleeingCritter", "fled").AsBool());
  still.Steer(-1);
  still.test.Frames(2);
  still.Steer(0);
  const Ref<GameObject> moth = still.Find("Moth");
  EXPECT_TRUE(GetField(moth, "FleeingCritter", "fled").AsBool());
  EXPECT_EQ(GetField(moth, "FleeingCritter", "direction").AsInt(), -1);
  EXPECT_GT(moth->transform()->localScale().x, 0) << "mirrored to the left";
  EXPECT_EQ(still.store()->GetInt("CritterKeyPrefixMeadow4CritterKeySuffix"), 1);
  const Vector3 from = moth->transform()->position();
  still.test.Seconds(1);
  EXPECT_LT(moth->transform()->position().x, from.x - 0.3f);
  EXPECT_GT(moth->transform()->position().y, from.y + 0.3f);

  // Still within reach, a thrown prop knocks the fled critter out and keeps that instead.
  const Vector3 at = moth->transform()->position();
  still.Throw(Vector3(at.x + 2, at.y, 9), Vector3(-30, 0, 0));
  still.test.Seconds(0.2);
  EXPECT_FALSE(moth);
  EXPECT_EQ(still.store()->GetInt("CritterKeyPrefixMeadow4CritterKeySuffix"), 2);
  EXPECT_TRUE(still.test.errors().empty()) << still.test.errors().front();
}

TEST(FleeingCritter, AThrownPropKnocksItOutAndLeavesItsChildBehind) {
  CreatureWorld world(Critter("extraKey: MothSeen"));
  world.Throw(Vector3(0, 1, 9), Vector3(20, 0, 0));
  world.test.Seconds(0.5);
  EXPECT_FALSE(world.Find("Moth"));
  const Ref<GameObject> stunned = world.Find("Stunned");
  ASSERT_TRUE(stunned);
  EXPECT_TRUE(stunned->activeSelf());
  EXPECT_FALSE(stunned->transform()->parent());
  EXPECT_EQ(world.store()->GetInt("CritterKeyPrefixMeadow4CritterKeySuffix"), 2);
  EXPECT_EQ(world.store()->GetInt("MothSeen"), 0) << "only a flight sets the extra key";
}

TEST(FleeingCritter, AKnockedOutCritterStaysAwayAndAFledOneReturnsOnlyOnItsLowRolls) {
  struct Case {
    int fate;
    bool ignore;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{2, true}}) {
    // Forty critters along the meadow, each with its own key.
    std::string critters;
    for (int i = 1; i <= 40; ++i)
      critters += "  - {name: Moth" + std::to_string(i) +
                  ", prefab: prefabs/creatures/fleeing_critter.yaml, position: [" + std::to_string(10 + i) +
                  ", 1, 9], set: {.: {FleeingCritter: {ignoreSavedState: " + (c.ignore ? "true" : "false") +
                  "}}}}\n";
    CreatureWorld world(critters);
    for (int i = 1; i <= 40; ++i)
      world.store()->SetInt("CritterKeyPrefixMeadow" + std::to_string(10 + i) + "CritterKeySuffix", c.fate);
    world.Reload();
    world.test.Frames(2);
    int present = 0;
    for (int i = 1; i <= 40; ++i) {
      const Ref<GameObject> moth = world.Find("Moth" + std::to_string(i));
      if (!moth) continue;
      ++present;
      if (c.fate == 1 && !c.ignore) {
        EXPECT_LE(GetField(moth, "FleeingCritter", "roll").AsFloat(), 6) << i;
      }
    }
    if (c.ignore) {
      EXPECT_EQ(present, 40);
    } else if (c.fate == 2) {
      EXPECT_EQ(present, 0);
    } else {
      EXPECT_GT(present, 0) << "rolls 0 to 6 bring it back";
      EXPECT_LT(present, 40) << "rolls 7 to 19 keep it away";
    }
  }
}

}  // namespace
