// The character kit's scene helpers on the real engine: a model tilted to the slope, a rig trailing its
// target, the character switcher, and the two moving platforms.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::Call;
using test_support::GetField;
using test_support::SetField;
using test_support::TestWorld;

// A selection swaps the active character, both labels and the rig's target together. The test goes
// from A to D, E, A, B and C, then asks for C again to see that a repeat does nothing.
TEST(CharacterSwitcher, ShowsOneCharacterAtATimeAndHidesTheRigForTheFirstPersonOne) {
  // Only A starts active, which agrees with the first entry of the switcher's list. The motors are
  // disabled because these characters have no body, probe or floor to run on.
  TestWorld test({{"scenes/switch.yaml", R"(objects:
  - {name: Rig, components: [{FollowRig: {target: A, distance: 10}}]}
  - {name: Name, components: [{Text: {text: A}}]}
  - {name: Caption, components: [{Text: {}}]}
  - {name: A, components: [{CharacterMotor: {enabled: false}}]}
  - {name: B, active: false, components: [{CharacterMotor: {enabled: false}}]}
  - {name: C, active: false, components: [{CharacterMotor: {enabled: false}}]}
  - {name: D, active: false, components: [{CharacterMotor: {enabled: false}}]}
  - {name: E, active: false, components: [{CharacterMotor: {enabled: false}}]}
  - name: Switcher
    components:
      - CharacterSwitcher: {followRig: Rig, characters: [A, B, C, D, E], nameLabel: Name, captionLabel: Caption}
)"}});
  ASSERT_TRUE(test.Load("switch"));
  // The frame lets the start-up code make its first selection before anything is read.
  test.Frames(1);
  // The component is fetched by its name, and its fields and methods are reached by name as well,
  // so the test needs no header for the class.
  const Ref<Component> switcher = test.Find("Switcher")->GetComponent("CharacterSwitcher");
  const Ref<Text> name = test.Find("Name")->GetComponent<Text>(),
                  caption = test.Find("Caption")->GetComponent<Text>();
  EXPECT_EQ(caption->text(), "") << "the start's selection of the one shown changes nothing";
  // The scene sets no captions, so the component supplies them itself, one for each of the five
  // characters.
  EXPECT_EQ(GetField(switcher, "captions").AsList().size(), 5u);

  // Indices count from 0, so 3 is D.
  Call(switcher, "Select", {3});
  EXPECT_FALSE(test.Find("A")->activeSelf());
  EXPECT_TRUE(test.Find("D")->activeSelf());
  EXPECT_EQ(name->text(), "D");
  // This is a copy, because later selections rewrite the label and are compared with this text.
  const std::string fourth = caption->text();
  EXPECT_FALSE(fourth.empty());
  // The rig's field refers to a Transform, so the comparison takes D's transform and not D itself.
  EXPECT_EQ(GetField(test.Find("Rig")->GetComponent("FollowRig"), "target").AsObject(),
            ObjectRef(test.Find("D")->transform()));

  Call(switcher, "Select4");
  EXPECT_FALSE(test.Find("D")->activeSelf());
  EXPECT_FALSE(test.Find("Rig")->activeSelf()) << "the fifth looks through its own eyes";
  EXPECT_TRUE(test.Find("E")->activeSelf());
  EXPECT_NE(caption->text(), fourth);

  // Leaving E has to switch the rig back on, since selecting E turned it off.
  Call(switcher, "Select0");
  EXPECT_TRUE(test.Find("Rig")->activeSelf());
  EXPECT_EQ(name->text(), "A");
  EXPECT_EQ(caption->text(), fourth) << "the first and the fourth share a caption";
  // B's caption is not read; the two calls in a row leave C as the one shown, which the repeat
  // below relies on.
  Call(switcher, "Select1");
  Call(switcher, "Select2");
  EXPECT_NE(caption->text(), fourth);

  // The one shown again: labels and rig untouched.
  name->SetText("kept");
  // The label and the target are set to values that do not belong to C, so a repeated selection
  // that rewrote either would show.
  SetField(test.Find("Rig")->GetComponent("FollowRig"), "target", ObjectRef(test.Find("A")->transform()));
  Call(switcher, "Select2");
  EXPECT_EQ(name->text(), "kept");
  EXPECT_EQ(GetField(test.Find("Rig")->GetComponent("FollowRig"), "target").AsObject(),
            ObjectRef(test.Find("A")->transform()));
  EXPECT_TRUE(test.errors().empty());
}

TEST(FollowRig, JumpsBehindItsTargetAtStartAndEasesAfterIt) {
  // A yaw of 90 degrees turns the rig's forward from +z to +x, so 10 behind the target at x = 2 is
  // x = -8.
  TestWorld test({{"scenes/rig.yaml", R"(objects:
  - {name: Target, position: [2, 1, 0]}
  - {name: Rig, rotation: [0, 90, 0], components: [{FollowRig: {target: Target, distance: 10, followSpeed: 3}}]}
)"}});
  ASSERT_TRUE(test.Load("rig"));
  test.Frames(1);
  const Ref<Transform> rig = test.Find("Rig")->transform();
  // Easing from the origin would have covered only 5% in this frame and left x near -0.4, so the
  // close match proves a jump.
  EXPECT_LT(Vector3::Distance(rig->position(), {-8, 1, 0}), 1e-4f) << "10 behind along its own forward";
  test.Find("Target")->transform()->SetPosition({12, 1, 0});
  test.Frames(1);
  // One frame closes followSpeed x 1/60 of the way.
  EXPECT_NEAR(rig->position().x, -8 + 10 * 3.0f / 60, 1e-3f);
  // Each frame keeps 95% of the remaining gap. After 240 frames the 9.5 units left have shrunk to
  // well under the 0.01 allowed.
  test.Seconds(4);
  EXPECT_NEAR(rig->position().x, 2, 1e-2f);
}

TEST(GroundAligner, KeepsTheModelLevelOnGentleSlopesAndEasesIntoSteepOnes) {
  struct Case {
    float slope;  // degrees of the ground under the body
    float tilt;   // of the model once eased in
  };
  // The two slopes lie on either side of the angle where tilting begins; the test does not pin
  // that angle. A new world for each case makes the model start level.
  for (const Case c : {Case{4.9f, 0}, Case{20, 20}}) {
    SCOPED_TRACE(c.slope);
    // The scene has no floor, so the slope exists only in the two fields set below, and they must
    // keep their values for the whole run.
    TestWorld test({{"scenes/slope.yaml", R"(objects:
  - name: Walker
    components:
      - Rigidbody: {}
      - CapsuleCollider: {}
      - RayGroundProbe: {}
      - MotorBody: {}
      - GroundAligner: {target: Walker/Model}
    children:
      - {name: Model}
)"}});
    ASSERT_TRUE(test.Load("slope"));
    const Ref<Transform> walker = test.Find("Walker")->transform();
    const Ref<Transform> model = test.Find("Walker/Model")->transform();
    const Ref<Component> body = test.Find("Walker")->GetComponent("MotorBody");
    // The ground as the body's probe last saw it: a slope rising toward -x.
    SetField(body, "groundNormal", Quaternion::Euler(0, 0, c.slope) * Vector3::up);
    // Normal and angle are separate fields describing one slope, so they have to be set together.
    SetField(body, "groundAngle", c.slope);
    test.Frames(1);
    // This is measured before the long wait, when the easing has taken a single step.
    const float first = Quaternion::Angle(model->rotation(), walker->rotation());
    test.Seconds(2);
    EXPECT_NEAR(Quaternion::Angle(model->rotation(), walker->rotation()), c.tilt, 0.05f);
    if (c.tilt > 0) {
      // The first frame turns 240 degrees (as radians) x 1/60 s of the way: about 7% of the slope.
      EXPECT_NEAR(first, c.slope * 240 * 0.017453292f / 60, 0.05f);
      // The angle between the rotations would also be 20 for a lean the wrong way; comparing the
      // up direction with the ground normal settles the direction.
      EXPECT_NEAR(Vector3::Angle(model->up(), Quaternion::Euler(0, 0, c.slope) * Vector3::up), 0, 0.05f);
    }
    Call(test.Find("Walker")->GetComponent("GroundAligner"), "SetAlignToGround", {false});
    // No frame runs after the call, so switching alignment off must reset the model at once and
    // not ease it back.
    EXPECT_EQ(model->rotation(), walker->rotation()) << "put back in line with the body";
    EXPECT_TRUE(test.errors().empty());
  }
}

TEST(KinematicPlatforms, TheMoverEasesOutAndBackAndTheSpinnerTurnsFromNought) {
  // The period of 0.5 and the speed of 500 lie outside the accepted ranges on purpose: they come
  // back as 1 and 360.
  TestWorld test({{"scenes/platforms.yaml", R"(objects:
  - name: Mover
    components: [{Rigidbody: {}}, {BoxCollider: {}}, {KinematicMover: {period: 0.5, offset: [4, 0, 0]}}]
  - name: Spinner
    rotation: [20, 50, 0]
    components: [{Rigidbody: {}}, {BoxCollider: {}}, {KinematicSpinner: {degreesPerSecond: 500}}]
)"}});
  ASSERT_TRUE(test.Load("platforms"));
  const Ref<Component> mover = test.Find("Mover")->GetComponent("KinematicMover");
  EXPECT_EQ(GetField(mover, "period").AsFloat(), 1) << "never below a second";
  EXPECT_EQ(GetField(test.Find("Spinner")->GetComponent("KinematicSpinner"), "degreesPerSecond").AsFloat(),
            360);
  test.Seconds(0.5);
  // Had the period stayed at 0.5, the mover would already be at 4 here. The tolerance is wider
  // than at the ends because the platform is caught in motion, where one step more or less counts.
  EXPECT_NEAR(test.Find("Mover")->transform()->position().x, 2, 0.15f) << "half way at half the period";
  test.Seconds(0.5);
  EXPECT_NEAR(test.Find("Mover")->transform()->position().x, 4, 0.05f);
  // The way back takes another full period, so a round trip lasts 2 seconds.
  test.Seconds(1);
  EXPECT_NEAR(test.Find("Mover")->transform()->position().x, 0, 0.05f) << "and back";
  const Vector3 euler = test.Find("Spinner")->transform()->eulerAngles();
  EXPECT_NEAR(euler.x, 0, 1e-3f) << "the tilt is dropped";
  EXPECT_NEAR(euler.z, 0, 1e-3f);
  // Its heading is its own angle, counted from 0 and not from the 50 degrees it was built with.
  EXPECT_NEAR(euler.y, GetField(test.Find("Spinner")->GetComponent("KinematicSpinner"), "angle").AsFloat(),
              1e-3f);
}

}  // namespace
