// Props that move after others: an eye that turns toward a lagging point behind its target, a gear whose
// roll is the sum of two drives' turns, and a belt that drives its crate and wraps it round.

#include <gtest/gtest.h>

#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using test_support::GetField;
using test_support::SetField;
using world_test::WorldScene;

TEST(LookAtFollower, TurnsTowardAPointThatLagsBehindItsTarget) {
  WorldScene scene("burrow", R"(
  - {name: Bait, position: [5, 1, 9]}
  - name: Eye
    prefab: prefabs/world/look_at_follower.yaml
    position: [0, 1, 9]
    set: {.: {LookAtFollower: {target: Bait}}}
)",
                   -6);
  const Ref<Component> eye = scene.Find("Eye")->GetComponent("LookAtFollower");
  scene.Frames(1);
  // From the origin the point closes a tenth of the gap a frame at 60 frames a second.
  EXPECT_NEAR(GetField(eye, "followPoint").AsVector3().x, 0.5f, 1e-3f);
  EXPECT_EQ(GetField(eye, "side").AsInt(), -1);
  scene.Seconds(2);
  EXPECT_NEAR(GetField(eye, "followPoint").AsVector3().x, 5, 0.01f);
  const Vector3 forward = scene.Find("Eye")->transform()->forward();
  EXPECT_NEAR(forward.x, 1, 1e-3f) << "looking along +x at the bait";

  // With a fixed x the look point is mirrored to the eye's side of the target.
  SetField(eye, "useFixedX", true);
  SetField(eye, "fixedX", 3.0f);
  scene.Frames(1);
  EXPECT_NEAR(scene.Find("Eye")->transform()->forward().x, -1, 1e-3f);
}

TEST(RotationFollower, TheGearsRollIsTheSumOfTheDrivesTurns) {
  WorldScene scene("works", R"(
  - {name: Train, prefab: prefabs/world/gear_train.yaml, position: [0, 2, 9]}
)",
                   -6);
  scene.Find("Train/DriveA")->transform()->SetEulerAngles({30, 0, 0});
  scene.Find("Train/DriveB")->transform()->SetEulerAngles({20, 0, 0});
  scene.Frames(1);
  EXPECT_NEAR(scene.Find("Train/Gear")->transform()->eulerAngles().z, 50, 1e-3f);
}

TEST(ConstantVelocityWrap, TheBeltDrivesItsCrateAndWrapsItRound) {
  WorldScene scene("depot", R"(
  - {name: Belt, prefab: prefabs/world/conveyor.yaml, position: [0, 0.5, 9]}
)",
                   -8);
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Get<Rigidbody>("Belt/Crate")->velocity().x, 5);
  float lowest = 10, highest = -10;
  for (int frame = 0; frame < 120; ++frame) {
    scene.Frames(1);
    const float x = scene.Find("Belt/Crate")->transform()->localPosition().x;
    lowest = Mathf::Min(lowest, x);
    highest = Mathf::Max(highest, x);
  }
  EXPECT_LE(highest, 3 + 5 / 60.0f + 1e-3f) << "past x 3 it wraps";
  EXPECT_LT(lowest, -2.5f) << "back to -3";
}

}  // namespace
