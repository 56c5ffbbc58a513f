// The shipped lift pair under the player's weight: the lift stood on sinks and the other rises, the
// stopper halts both and keeps their heights for the next visit, and left alone they drift back.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "world/lifts/saved_lift.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;
using world::SavedLift;

const std::string kScene = "objects:\n  - name: Lifts\n" + mechanism_test::Floor() + R"(
  - {name: LiftPair, prefab: prefabs/world/lift_pair.yaml, position: [0, 0, 10]}
)";

struct Lifts : ::testing::Test {
  MechanismScene world{{"scenes/Lifts.yaml", kScene}};
  Ref<SavedLift> a, b;
  void SetUp() override { Enter(); }
  void Enter() {
    world.Enter("Lifts", {-8, 0, 9});
    a = world.Get<SavedLift>("LiftPair/LiftDriverName");
    b = world.Get<SavedLift>("LiftPair/LiftB");
  }
  float Height(const Ref<SavedLift>& lift) const { return lift->transform()->position().y; }
};

TEST_F(Lifts, ThePlayersWeightSinksOneLiftUntilTheOtherMeetsTheStopperAndTheHeightsAreKept) {
  world.Place({-2, 3.2f, 9});
  world.Frames(20);
  ASSERT_EQ(world.player->groundObject, a->gameObject());
  // One reference frame of weight: this lift 0.0012 down, the other 0.0012 up, before the drags.
  a->speed = 0;
  b->speed = 0;
  world.Frames(1);
  EXPECT_NEAR(a->speed, -0.0012f, 1e-6f);
  EXPECT_GT(b->speed, 0.0011f);
  const float speed = a->speed;
  world.Frames(1);
  EXPECT_FLOAT_EQ(world.Get<AudioSource>("LiftPair/Wheel")->volume(), -speed);  // the speed it began with

  world.Seconds(8);
  EXPECT_EQ(b->lastContactName, "LiftStopperName");
  EXPECT_EQ(a->speed, 0);
  EXPECT_EQ(b->speed, 0);
  EXPECT_EQ(a->acceleration, 0);
  EXPECT_TRUE(a->stopped);
  const float heightA = Height(a), heightB = Height(b);
  EXPECT_LT(heightA, 3);
  EXPECT_GT(heightB, 3.3f);
  EXPECT_EQ(PlayerPrefs::GetFloat("LiftKeyPrefix1LiftKeySuffix"), heightA);
  EXPECT_EQ(PlayerPrefs::GetFloat("LiftKeyPrefix2LiftKeySuffix"), heightB);
  EXPECT_TRUE(world.test.Logged("The lifts reached their stopper."));

  // The next visit starts where they stopped; their start heights stay the scene's.
  Enter();
  EXPECT_EQ(Height(a), heightA);
  EXPECT_EQ(Height(b), heightB);
  EXPECT_EQ(a->startY, 3);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Lifts, LeftAloneTheyDriftBackToTheirSceneHeights) {
  a->transform()->SetPosition({-2, 4, 10});
  b->transform()->SetPosition({2, 1, 10});
  world.Seconds(20);
  EXPECT_NEAR(Height(a), 3, 0.15f);
  EXPECT_NEAR(Height(b), 2, 0.15f);
  EXPECT_TRUE(PlayerPrefs::GetFloat("LiftKeyPrefix1LiftKeySuffix") == 0);
}

TEST_F(Lifts, AtTheBottomTheLiftStoodOnBrakesBothAndClearsTheirIdleTime) {
  a->bottomY = 3.5f;  // already below it
  world.Place({-2, 3.2f, 9});
  world.Frames(20);
  a->speed = 0.01f;
  b->speed = 0.01f;
  world.Frames(1);
  EXPECT_EQ(a->idleTime, 0);
  EXPECT_EQ(b->idleTime, 0);
  EXPECT_LT(a->speed, 0.006f);
  EXPECT_LT(b->speed, 0.006f);
}

}  // namespace
