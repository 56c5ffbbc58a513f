// Tapping scene objects: press, slide off and back on, release, as the animators of the receivers see it.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/script.h"
#include "input/taps/tap_animator_trigger.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

const char* kTapController = R"(
parameters:
  - {name: Press, type: Trigger}
  - {name: SlideOff, type: Trigger}
  - {name: Outside, type: Bool}
  - {name: Release, type: Trigger}
states:
  - {name: Idle, clip: animation/still.clip.yaml}
)";

// Two levers that fingers press and a wall that is no receiver, in front of an orthographic camera.
const char* kTapScene = R"(
objects:
  - name: Main Camera
    tag: MainCamera
    components: [{Camera: {orthographic: true, orthographicSize: 5}}]
  - name: LeverA
    position: [-3, 0, 10]
    components:
      - BoxCollider: {size: [1, 1, 1]}
      - TapReceiver: {}
      - Animator: {controller: animation/tap.controller.yaml}
  - name: LeverB
    position: [3, 0, 10]
    components:
      - BoxCollider: {size: [1, 1, 1]}
      - TapReceiver: {}
      - Animator: {controller: animation/tap.controller.yaml}
  - name: Wall
    position: [0, 3, 10]
    components: [{BoxCollider: {size: [1, 1, 1], isTrigger: true}}]
  - name: Taps
    components: [{TapAnimatorTrigger: {rayMask: 1}}]
)";

class Taps : public ::testing::Test {
 protected:
  TestWorld world{{{"animation/still.clip.yaml", "curves: []\n"},
                   {"animation/tap.controller.yaml", kTapController},
                   {"scenes/taps.yaml", kTapScene}}};

  void SetUp() override {
    ASSERT_TRUE(world.Load("taps")) << world.errors().front();
    world.Frames(1);
  }
  /// Where an object, or a point beside the scene's objects, lies on the screen.
  Vector2 Pixel(std::string_view name) const {
    const Vector3 at = name == "nothing" ? Vector3(0, -3, 10) : world.Find(name)->transform()->position();
    return Vector2(Camera::main()->WorldToScreenPoint(at));
  }
  void Down(int finger, std::string_view on) { InputFeed::TouchDown(finger, Pixel(on).x, Pixel(on).y); }
  void Move(int finger, std::string_view to) { InputFeed::TouchMove(finger, Pixel(to).x, Pixel(to).y); }
  void Up(int finger, std::string_view on) { InputFeed::TouchUp(finger, Pixel(on).x, Pixel(on).y); }

  Ref<Animator> AnimatorOf(std::string_view name) { return world.Find(name)->GetComponent<Animator>(); }
  /// The four parameters as one text: P(ress) S(lide off) O(utside) R(elease), or "-" for each unset.
  std::string Parameters(std::string_view name) {
    Ref<Animator> a = AnimatorOf(name);
    std::string text;
    text += a->GetBool("Press") ? 'P' : '-';
    text += a->GetBool("SlideOff") ? 'S' : '-';
    text += a->GetBool("Outside") ? 'O' : '-';
    text += a->GetBool("Release") ? 'R' : '-';
    return text;
  }
  Ref<input::TapAnimatorTrigger> Trigger() {
    return world.Find("Taps")->GetComponent<input::TapAnimatorTrigger>();
  }
};

TEST_F(Taps, APressSlidesOffAndBackOntoAnotherReceiverWhichTheReleaseThenReaches) {
  Down(0, "LeverA");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverA"), "P---");
  EXPECT_TRUE(Trigger()->held);
  EXPECT_TRUE(Trigger()->activeAnimator == AnimatorOf("LeverA"));

  Move(0, "nothing");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverA"), "P---") << "empty space is not leaving";
  Move(0, "Wall");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverA"), "-SO-");
  EXPECT_FALSE(Trigger()->held);
  world.Frames(3);
  EXPECT_EQ(Parameters("LeverA"), "-SO-") << "a resting finger changes nothing";
  Move(0, "LeverB");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverA"), "-SO-");
  EXPECT_EQ(Parameters("LeverB"), "P---") << "coming back onto another receiver presses that one";
  EXPECT_TRUE(Trigger()->held);

  Up(0, "LeverB");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverB"), "P--R");
  EXPECT_EQ(Parameters("LeverA"), "-SO-");
  EXPECT_FALSE(Trigger()->held);
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

TEST_F(Taps, AReleaseReachesThePressedReceiverWhereverTheFingerEnds) {
  Down(0, "LeverA");
  world.Frames(1);
  // Without sliding off: the finger ends on B, and A is released.
  Up(0, "LeverB");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverA"), "P--R");
  EXPECT_EQ(Parameters("LeverB"), "----");

  // A second finger on B takes the press over; the first finger's release then goes to B.
  AnimatorOf("LeverA")->ResetTrigger("Release");
  Down(0, "LeverA");
  world.Frames(1);
  Down(1, "LeverB");
  world.Frames(1);
  Up(0, "LeverA");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverB"), "P--R");
  EXPECT_EQ(Parameters("LeverA"), "P---");

  // Ending over nothing, or over an object without a marker, only logs: the press stays.
  Up(1, "nothing");
  Down(2, "LeverA");
  world.Frames(1);
  Up(2, "Wall");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverA"), "P---");
  EXPECT_TRUE(world.Logged("Tap released on Wall"));
}

// A finger that moves over an object, or ends on a receiver, before any receiver was pressed has no
// animator to drive; it changes nothing, and the other fingers of its frame still count.
TEST_F(Taps, FingersBeforeTheFirstPressChangeNothingAndHoldUpNoOtherFinger) {
  Down(0, "Wall");
  world.Frames(1);
  // Finger 0 slides over the wall, then finger 1 presses B, in one frame.
  InputFeed::TouchMove(0, Pixel("Wall").x + 2, Pixel("Wall").y);
  Down(1, "LeverB");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverB"), "P---") << "the second finger of the frame was handled";
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();

  // As if nothing had been pressed yet: finger 0 ends on A while finger 2 presses B.
  Up(1, "nothing");
  world.Frames(1);
  Trigger()->activeAnimator = {};
  AnimatorOf("LeverB")->ResetTrigger("Press");
  Up(0, "LeverA");
  Down(2, "LeverB");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverA"), "----");
  EXPECT_EQ(Parameters("LeverB"), "P---");
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

TEST_F(Taps, WithNoLayerInTheMaskNothingReacts) {
  Trigger()->rayMask = 0;
  Down(0, "LeverA");
  world.Frames(1);
  EXPECT_EQ(Parameters("LeverA"), "----");
  EXPECT_FALSE(Trigger()->held);
}

}  // namespace
