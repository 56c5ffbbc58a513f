// The knob puzzle worked by fingers: each knob turned to a pose by a drag round its centre, the confirm
// button tapped, the solution stored and the knobs back in their pose after a load; and the spin buttons.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/input/key_code.h"
#include "engine/render/renderer.h"
#include "names/keys.h"
#include "puzzle_world.h"

namespace {

using test_support::GetField;

const char* kKnobs = R"(
objects:
  - {name: LampA, components: [{MeshRenderer: {enabled: false}}, {AudioSource: {}}]}
  - {name: LampB, components: [{MeshRenderer: {enabled: false}}, {AudioSource: {}}]}
  - name: MainKnob
    position: [-2, 0, 0]
    components:
      - BoxCollider: {size: [1.5, 1.5, 1.5]}
      - AudioSource: {}
      - TouchRaycastHandler: {rayMask: 1, partnerKnob: SecondKnob, otherKnob: SecondKnob, lampA: LampA, lampB: LampB}
  - name: SecondKnob
    position: [2, 0, 0]
    rotation: [-180, -90, -180]
    components:
      - BoxCollider: {size: [1.5, 1.5, 1.5]}
      - AudioSource: {}
      - TouchRaycastHandler: {rayMask: 1, partnerKnob: MainKnob, otherKnob: MainKnob, lampA: LampA, lampB: LampB}
  - name: ConfirmButtonObject
    position: [0, -3.5, 0]
    layer: 8
    components:
      - BoxCollider: {size: [2, 1, 1]}
      - AudioSource: {}
      - Animator: {controller: animation/puzzle.controller.yaml}
      - ColliderTapButton: {animatorObject: ConfirmButtonObject, puzzle: MainKnob, progressKey: GameMode, cameraState: KnobsSolved}
)";

class Knobs : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override {
    LoadPuzzle("knobs", kKnobs, "KnobRoom");
    store().SetInt("KnobLampA", 1);
    store().SetInt("KnobLampB", 1);
    store().SetInt("KnobFirstGate", 1);
    world.Frames(1);
  }
  Vector3 Angles(std::string_view knob) { return world.Find(knob)->transform()->eulerAngles(); }
  /// Grabs a knob and draws the finger round it to the point at `degrees` (counter-clockwise from +x).
  void TurnTo(Vector2 centre, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const Vector2 end = centre + Vector2(std::cos(radians), std::sin(radians)) * 3.0f;
    Drag(Pixel(centre.x + 0.2f, centre.y), Pixel(end.x, end.y));
  }
  void Tap(float x, float y) {
    Down(0, Pixel(x, y));
    world.Frames(1);
    Up(0, Pixel(x, y));
    world.Frames(1);
  }
  int ButtonState() {
    return world.Find("ConfirmButtonObject")->GetComponent<Animator>()->GetInteger("ButtonState");
  }
};

TEST_F(Knobs, TurnedByFingersIntoTheFirstSolutionAndConfirmedTheKnobsComeBackSolved) {
  EXPECT_TRUE(world.Find("LampA")->GetComponent<Renderer>()->enabled()) << "power lights the lamps";

  // Confirmed too early, the button fails and stores nothing.
  Tap(0, -3.5f);
  EXPECT_EQ(ButtonState(), 3);
  world.Seconds(2.5);
  EXPECT_EQ(Saved(names::GameMode), 0);

  // The main knob's x reads 20 with its y at 270; the partner's 70 with its y at 90.
  TurnTo(Vector2(-2, 0), -160);
  TurnTo(Vector2(2, 0), -70);
  EXPECT_NEAR(Angles("MainKnob").x, 20, 0.1f);
  EXPECT_NEAR(Angles("MainKnob").y, 270, 0.01f);
  EXPECT_NEAR(Angles("SecondKnob").x, 70, 0.1f);
  EXPECT_NEAR(Angles("SecondKnob").y, 90, 0.01f);
  EXPECT_EQ(GetField(world.Find("MainKnob"), "TouchRaycastHandler", "solution").AsInt(), 1);
  EXPECT_TRUE(GetField(world.Find("SecondKnob"), "TouchRaycastHandler", "solved").AsBool());

  Tap(0, -3.5f);
  EXPECT_EQ(ButtonState(), 2);
  EXPECT_TRUE(Camera::main()->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("KnobsSolved"));
  world.Seconds(1.5);
  EXPECT_EQ(Saved(names::GameMode), 0) << "stored two seconds after the release";
  world.Seconds(1);
  EXPECT_EQ(Saved(names::GameMode), 1);

  // The main knob turns itself and its partner back to the stored pose; the partner, which starts
  // pointing to the right, keeps the y of 90 that the first solution asks of it.
  Reload("knobs");
  EXPECT_NEAR(Angles("MainKnob").x, 20, 1e-3f);
  EXPECT_NEAR(Angles("MainKnob").y, 270, 1e-3f);
  EXPECT_NEAR(Angles("SecondKnob").x, 70, 1e-3f);
  EXPECT_NEAR(Angles("SecondKnob").y, 90, 1e-3f);
  ExpectNoErrors();
}

TEST_F(Knobs, TheMainKnobTurnedAwayDisarmsTheButtonAndOutsideItsRoomNothingTurns) {
  TurnTo(Vector2(-2, 0), -160);
  TurnTo(Vector2(2, 0), -70);
  ASSERT_EQ(GetField(world.Find("MainKnob"), "TouchRaycastHandler", "solution").AsInt(), 1);
  TurnTo(Vector2(2, 0), -100);  // the partner leaves its window
  EXPECT_FALSE(GetField(world.Find("ConfirmButtonObject"), "ColliderTapButton", "solutionReady").AsBool());
  EXPECT_FALSE(GetField(world.Find("MainKnob"), "TouchRaycastHandler", "solved").AsBool());
  EXPECT_TRUE(GetField(world.Find("SecondKnob"), "TouchRaycastHandler", "solved").AsBool()) << "kept";

  store().SetString(std::string(names::CurrentScene), "Elsewhere");
  const Vector3 before = Angles("MainKnob");
  TurnTo(Vector2(-2, 0), 45);
  EXPECT_EQ(Angles("MainKnob"), before);
}

TEST_F(Knobs, TheSpinButtonsRampUpAndAKnobYieldsToOneAlreadyTurning) {
  // D holds the main knob's spin button: 100 a second up to at least 10.
  InputFeed::KeyDown(KeyCode::D);
  world.Seconds(0.5);
  const float speed = GetField(world.Find("MainKnob"), "TouchRaycastHandler", "spinSpeed").AsFloat();
  EXPECT_GE(speed, 10);
  EXPECT_LT(speed, 10 + 100 / 60.0f + 1e-3f);
  InputFeed::KeyUp(KeyCode::D);
  world.Frames(5);
  EXPECT_EQ(GetField(world.Find("MainKnob"), "TouchRaycastHandler", "spinSpeed").AsFloat(), speed)
      << "without damping it keeps spinning";

  // A holds the second knob's, which yields to the spinning main knob.
  InputFeed::KeyDown(KeyCode::A);
  world.Seconds(0.5);
  EXPECT_EQ(GetField(world.Find("SecondKnob"), "TouchRaycastHandler", "spinSpeed").AsFloat(), 0);
  InputFeed::KeyUp(KeyCode::A);
  ExpectNoErrors();
}

}  // namespace
