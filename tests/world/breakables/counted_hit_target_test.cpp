// The shipped counted target: thrown items pop it off and are counted, the 18th and 21st strikes bring
// their rewards to the player, and the character sounds it and spins it with its steps.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "support/script_access.h"
#include "world/hinge_motors/motor_wheel_sound.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;

const std::string kScene = "objects:\n  - name: Range\n" + mechanism_test::Floor() + R"(
  - {name: Stand, prefab: prefabs/breakables/counted_target.yaml, position: [4, 0, 10]}
)";

struct Range : ::testing::Test {
  MechanismScene world{{"scenes/Range.yaml", kScene}};
  Ref<GameObject> target;
  void SetUp() override {
    world.Enter("Range", {-4, 0, 9});
    target = world.Find("Stand/Whirligig");
  }
  /// A thrown item at the target, put back up first; true when it popped.
  bool Strike() {
    // A strike leaves the target inactive, so it has to be shown again before the next one. The
    // loop ends as soon as it pops, or gives up after 30 frames.
    target->SetActive(true);
    world.Throw({0, 1.5f, 12}, {12, 0, 0});
    for (int frame = 0; frame < 30 && target->activeSelf(); ++frame) world.Frames(1);
    return !target->activeSelf();
  }
  // The count lives in the saved progress, not in the target, which lets a test set it just below
  // a threshold instead of throwing that many items.
  int Count() const { return world.Int("CountedHitCount"); }
  void ClearRewards() {
    // Destroying a reward also takes its children, whose entries in this list are then null, hence
    // the check before the name is read. Immediate destruction keeps old rewards out of the next
    // count without running a frame.
    for (Ref<Transform> transform : FindObjectsOfType<Transform>())
      if (transform && transform->name().starts_with("CountedReward"))
        DestroyImmediate(transform->gameObject());
  }
  int Rewards(std::string_view name) const { return mechanism_test::Count(name); }
};

TEST_F(Range, AStrikePopsTheTargetOffAndCountsItAndTheEffectGoesBackForAReplay) {
  Ref<GameObject> pop = world.Find("Stand/Pop");
  // Taken before the strike, as the effect leaves its parent when the target pops and ResetEffect
  // must bring it back to this very place.
  const Vector3 start = pop->transform()->position();
  ASSERT_TRUE(Strike());
  EXPECT_EQ(Count(), 1);
  EXPECT_TRUE(pop->activeSelf());
  EXPECT_FALSE(pop->transform()->parent());
  EXPECT_TRUE(pop->GetComponent<AudioSource>()->isPlaying());
  EXPECT_GE(pop->GetComponent<AudioSource>()->pitch(), 0.7f);
  EXPECT_LE(pop->GetComponent<AudioSource>()->pitch(), 1.0f);
  EXPECT_EQ(Rewards("CountedRewardA"), 0);

  // The effect is moved away first, otherwise the position check would pass even if the reset
  // never touched it.
  pop->transform()->SetPosition(start + Vector3(1, 1, 0));
  test_support::Call(target->GetComponent("CountedHitTarget"), "ResetEffect");
  EXPECT_FALSE(pop->activeSelf());
  EXPECT_EQ(pop->transform()->parent()->name(), "Stand");
  EXPECT_EQ(pop->transform()->position(), start);

  // Without countsProgress the target still pops, but the count stays at 1.
  test_support::SetField(target->GetComponent("CountedHitTarget"), "countsProgress", false);
  ASSERT_TRUE(Strike());
  EXPECT_EQ(Count(), 1);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Range, TheEighteenthAndTwentyFirstStrikesBringTheirRewardsUntilTaken) {
  struct Case {
    int countBefore;
    bool firstTaken, secondTaken, sequence;
    int first, second;  // rewards that appear
  } cases[] = {
      {16, false, false, false, 0, 0}, {17, false, false, false, 1, 0}, {20, true, false, false, 0, 1},
      {20, false, false, false, 1, 0}, {20, true, true, false, 0, 0},   {25, false, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    // Packs the case into one number for the failure message: 2010 is a count of 20 with only the
    // first reward taken.
    SCOPED_TRACE(c.countBefore * 100 + c.firstTaken * 10 + c.secondTaken);
    world.SetInt("CountedHitCount", c.countBefore);
    world.store->SetString("CountedRewardKeyA", c.firstTaken ? "Taken" : "Waiting");
    world.store->SetString("CountedRewardKeyB", c.secondTaken ? "Taken" : "Waiting");
    world.player->levelInputBlock = c.sequence;
    ClearRewards();
    ASSERT_TRUE(Strike());
    EXPECT_EQ(Count(), c.countBefore + 1);
    EXPECT_EQ(Rewards("CountedRewardA"), c.first);
    EXPECT_EQ(Rewards("CountedRewardB"), c.second);
  }
  // The last case left the block on, which would hold back the reward expected below.
  world.player->levelInputBlock = false;
  // A reward appears at the player's feet.
  world.SetInt("CountedHitCount", 17);
  world.store->SetString("CountedRewardKeyA", "Waiting");
  ClearRewards();
  const Vector3 feet = world.player->transform()->position();
  ASSERT_TRUE(Strike());
  ASSERT_EQ(Rewards("CountedRewardA"), 1);
  EXPECT_LT(Vector3::Distance(world.Find("CountedRewardA")->transform()->position(), feet), 0.5f);
}

TEST_F(Range, TheCharacterSoundsItOnTheWayInAndSpinsItWithItsSteps) {
  Ref<world::MotorWheelSound> wheel = target->GetComponent<world::MotorWheelSound>();
  Ref<AudioSource> sound = target->GetComponent<AudioSource>();
  world.Walk(+1);
  for (int frame = 0; frame < 120 && !sound->isPlaying(); ++frame) world.Frames(1);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_EQ(sound->pitch(), 1);
  EXPECT_NEAR(sound->volume(), 0.4f, 1e-6f);
  world.Frames(2);
  // Its own wheel steps the rate by 0.0003 a frame after each write.
  EXPECT_NEAR(wheel->accel, -25 * world.player->moveInput.x, 1e-3f);
  // Pins the input to a full step to the right. The check before it would also hold with no input
  // at all, as both sides would be 0.
  EXPECT_NEAR(wheel->accel, -25, 1e-3f);
  world.Walk(0);
  world.Frames(5);
  EXPECT_NEAR(wheel->accel, 0, 1e-3f);  // inside with no input
  // Walking into the target sounds and spins it but is no strike, so nothing is counted.
  EXPECT_EQ(Count(), 0);

  world.Place({-4, 0, 9});
  world.Frames(2);
  // Outside, the rate returns to -2 instead of stopping. Two frames of 0.0003 drift it by at most
  // 0.0006, within the tolerance.
  EXPECT_NEAR(wheel->accel, -2, 1e-3f);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

}  // namespace
