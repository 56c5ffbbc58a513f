// The spinning wheel: spun by the arrow keys or the stick, turned toward a finger, solved by a message.

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/input/key_code.h"
#include "engine/input/kit.h"
#include "engine/input/kit/virtual_controller.h"
#include "input/wheels/touch_aim_rotator.h"
#include "puzzle_world.h"

namespace {

using input::TouchAimRotator;

// The rotator leaves `damping` out, so tests that need a finger to turn the wheel set it
// themselves. The `saveName` becomes part of the stored key: Mill gives WheelSolvedMillDone.
const char* kWheel = R"(
objects:
  - {name: Wheel, components: [{AudioSource: {}}]}
  - name: Rotator
    components:
      - Animator: {controller: animation/puzzle.controller.yaml}
      - AudioSource: {}
      - TouchAimRotator: {wheel: Wheel, saveName: Mill}
)";

class AimWheel : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override { LoadPuzzle("wheel", kWheel); }
  TouchAimRotator& Rotator() { return *world.Find("Rotator")->GetComponent<TouchAimRotator>(); }
  Ref<AudioSource> Sound() { return world.Find("Wheel")->GetComponent<AudioSource>(); }
};

// Two seconds held bring the speed to -2, one unit a second; right counts as negative because a
// clockwise turn lowers the z angle.
TEST_F(AimWheel, HeldRightForTwoSecondsTheWheelSpinsClockwiseAndSoundsWithIt) {
  InputFeed::KeyDown(KeyCode::RightArrow);
  world.Seconds(2);
  EXPECT_NEAR(Rotator().spinSpeed, -2, 0.02f);
  EXPECT_NEAR(Sound()->volume(), 0.2f, 0.002f);
  EXPECT_NEAR(Sound()->pitch(), 0.6f, 0.002f);
  InputFeed::KeyUp(KeyCode::RightArrow);
  world.Frames(30);
  EXPECT_NEAR(Rotator().spinSpeed, -2, 0.02f) << "without damping the spin keeps";
  EXPECT_LT(world.Find("Wheel")->transform()->eulerAngles().z, 359.9f);

  // A finger with damping 0 does not turn the wheel at all.
  const Quaternion before = world.Find("Wheel")->transform()->rotation();
  // The spin left by the key would go on turning the wheel, so it is cleared before the finger's
  // effect is measured.
  Rotator().spinSpeed = 0;
  Down(0, Pixel(-3, 3));
  world.Frames(10);
  EXPECT_EQ(world.Find("Wheel")->transform()->rotation(), before);
  Up(0, Pixel(-3, 3));
  world.Frames(1);
  ExpectNoErrors();
}

TEST_F(AimWheel, WithDampingAFingerTurnsTheWheelsUpAxisTowardIt) {
  Rotator().damping = 2;
  world.Seconds(5);  // the aim's weight grows with the time played
  Down(0, Pixel(-3, 3));
  world.Seconds(3);
  // The finger is three units left and three up of the wheel's centre, so an up axis pointing at
  // it has turned 45 degrees counterclockwise.
  EXPECT_NEAR(world.Find("Wheel")->transform()->eulerAngles().z, 45, 0.5f);
  Up(0, Pixel(-3, 3));
  world.Frames(1);
}

TEST_F(AimWheel, WithAControllerTheRightActionCountsOnlyWithTheStickPushedFar) {
  auto pad = std::make_unique<VirtualController>();
  // The prompts need frames to notice the new device; the stick's threshold is tested only once
  // they report a controller.
  world.Frames(2);
  ASSERT_TRUE(player()->controlPrompts->controllerInUse);
  pad->SetAxis(ControllerAxis::LeftStickX, 0.6f);  // the right action, but not beyond 0.8
  world.Seconds(1);
  EXPECT_EQ(Rotator().spinSpeed, 0);
  pad->SetAxis(ControllerAxis::LeftStickX, 1);
  world.Seconds(1);
  // A second at full push gives about -1, and the bound leaves room for the frames before the
  // input takes hold.
  EXPECT_LT(Rotator().spinSpeed, -0.9f);
}

TEST_F(AimWheel, SolvedByMessageItIsStoredIgnoresInputAndFallsSilent) {
  Rotator().damping = 1;
  Rotator().spinSpeed = 5;
  world.Find("Rotator")->SendMessage("Solve");
  EXPECT_TRUE(world.Find("Rotator")->GetComponent<Animator>()->GetBool("SolvedParam"));
  EXPECT_EQ(Saved("WheelSolvedMillDone"), 1);
  InputFeed::KeyDown(KeyCode::LeftArrow);
  world.Seconds(2);
  // With damping 1 the speed falls by about e^-2 in two seconds, from 5 to roughly 0.68, under the
  // bound of 0.75. A left key still heard would push it up instead.
  EXPECT_LT(Rotator().spinSpeed, 5 * 0.15f) << "only winding down";
  EXPECT_GT(Rotator().spinSpeed, 0);
  EXPECT_EQ(Sound()->volume(), 0);
  InputFeed::KeyUp(KeyCode::LeftArrow);
  Reload("wheel");
  EXPECT_EQ(Saved("WheelSolvedMillDone"), 1);
  ExpectNoErrors();
}

}  // namespace
