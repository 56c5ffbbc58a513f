// Hinges: a pendulum keeps time, a spring finds its rest, a motor turns, limits hold, joints break.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

constexpr float kPi = 3.14159265f;

// Counts the messages instead of setting a flag, so a test can tell one break from a repeated one.
class BreakWatcher : public MonoBehaviour {
 public:
  int breaks = 0;
  void OnJointBreak(float) { ++breaks; }
};

/// A thin rod of `length` hinged about z at its left end, which stands at (0, 10, 0), turned down by
/// `startDegrees`.
std::string Pendulum(float length, float startDegrees) {
  // Turning down is a negative rotation about z, hence the sign. For a length of 1 and 90 degrees
  // the centre lands at (0, 9.5), straight below the hinge.
  const float a = -startDegrees * kPi / 180;
  const float x = 0.5f * length * std::cos(a), y = 10 + 0.5f * length * std::sin(a);
  // The position, the rotation and the anchor at minus half the length must agree, so that the
  // anchor falls on (0, 10, 0). Change one without the others and the hinge point moves.
  return "objects:\n  - name: Rod\n    position: [" + std::to_string(x) + ", " + std::to_string(y) +
         ", 0]\n    rotation: [0, 0, " + std::to_string(-startDegrees) + "]\n    components:\n" +
         "      - BoxCollider: {size: [" + std::to_string(length) + ", 0.04, 0.04]}\n" +
         "      - Rigidbody: {mass: 1, angularDrag: 0}\n" +
         "      - HingeJoint: {axis: [0, 0, 1], anchor: [" + std::to_string(-0.5f * length) + ", 0, 0]}\n" +
         "      - BreakWatcher: {}\n";
}

}  // namespace

COMPONENT(BreakWatcher);

namespace {

TEST(Joints, ARodPendulumSwingsWithThePeriodTwoPiRootOfTwoLOverThreeG) {
  const float length = 1.5f;
  // 85 degrees down from the horizontal is 5 degrees short of hanging straight, which is the
  // amplitude used below.
  TestWorld test({{"scenes/pendulum.yaml", Pendulum(length, 85)}});
  ASSERT_TRUE(test.Load("pendulum"));
  Ref<Transform> rod = test.Find("Rod")->transform();
  // Time the crossings of the lowest point, from right to left, over several swings.
  std::vector<double> crossings;
  float previous = rod->position().x;
  for (int step = 1; step <= 600; ++step) {
    test.world().RunFrame(0.02);
    const float x = rod->position().x;
    // Checking one direction gives one crossing per full swing. The moment is interpolated within
    // the step: going from 0.03 to -0.01 in step 10 gives 0.18 + 0.02 * 0.75 = 0.195 s.
    if (previous > 0 && x <= 0) crossings.push_back(0.02 * (step - 1) + 0.02 * previous / (previous - x));
    previous = x;
  }
  // The expected period is about 2 s, so 12 s hold some six crossings. The check must be fatal,
  // because the next line uses the first and last crossing and divides by the count less one.
  ASSERT_GE(crossings.size(), 4u);
  const double period = (crossings.back() - crossings.front()) / double(crossings.size() - 1);
  // A rod about its end: I = m L²/3, the weight acts at L/2; an amplitude of 5 degrees adds θ²/16.
  const double small = 2 * kPi * std::sqrt(2 * length / (3 * 9.81));
  const double amplitude = 5 * kPi / 180;
  EXPECT_NEAR(period, small * (1 + amplitude * amplitude / 16), small * 0.01);
  EXPECT_NEAR((rod->position() - Vector3(0, 10, 0)).magnitude(), length / 2, 0.01f)
      << "the rod stays on its hinge";
}

TEST(Joints, AHingeSpringRestsWhereItsTorqueMeetsGravitysAndAMotorTurnsInDegrees) {
  // A 1 kg rod 1 unit long on a hinge about z: at rest k·(target − θ) = m·g·(L/2)·cos θ.
  TestWorld test({{"scenes/arm.yaml", R"(objects:
  - name: Arm
    position: [0.5, 10, 0]
    components:
      - BoxCollider: {size: [1, 0.1, 0.1]}
      - Rigidbody: {mass: 1}
      - HingeJoint: {axis: [0, 0, 1], anchor: [-0.5, 0, 0], useSpring: true,
                     spring: {spring: 40, damper: 4, targetPosition: 20}}
)"}});
  ASSERT_TRUE(test.Load("arm"));
  // Gives the damper time to bring the arm to rest, since the formula holds only in balance.
  test.Seconds(8);
  Ref<HingeJoint> hinge = test.Find("Arm")->GetComponent<HingeJoint>();
  // The spring's stiffness is torque per radian, so the target is converted first. The weight's
  // torque is 9.81 at half a unit, 4.905.
  const float k = 40, target = 20 * kPi / 180, weight = 9.81f * 0.5f;
  // The root lies near 0.23 rad, about 13 degrees: gravity pulls the arm some 7 degrees below its
  // target of 20.
  float theta = 0;  // solve k·(target − θ) = w·cos θ by Newton's method
  for (int i = 0; i < 20; ++i) {
    const float f = k * (target - theta) - weight * std::cos(theta);
    const float df = -k + weight * std::sin(theta);
    theta -= f / df;
  }
  EXPECT_NEAR(hinge->angle(), theta * 180 / kPi, 0.5f);
  // The angle is measured a second time from where the arm's centre stands around the hinge at (0,
  // 10), so a wrong zero or sign in angle() would show.
  EXPECT_NEAR(std::atan2(hinge->transform()->position().y - 10, hinge->transform()->position().x) * 180 / kPi,
              theta * 180 / kPi, 0.5f);

  // The spring is switched off first so that it does not pull against the motor.
  hinge->SetUseSpring(false);
  JointMotor motor;
  motor.targetVelocity = 90;
  // Far more than the 4.905 of gravity's torque, so the arm's weight cannot hold the motor below
  // its target speed.
  motor.force = 1000;
  hinge->SetMotor(motor);
  hinge->SetUseMotor(true);
  test.Seconds(0.5);
  EXPECT_NEAR(hinge->velocity(), 90, 2);
  // The hinge reports degrees a second and the body radians a second: 90 is the same spin as
  // 1.571.
  EXPECT_NEAR(test.Find("Arm")->GetComponent<Rigidbody>()->angularVelocity().z, 90 * kPi / 180, 0.05f);
}

// The gate starts level at angle 0 and its weight swings it down, which is negative about z, so it
// comes to rest against the lower limit.
TEST(Joints, LimitsHoldTheHingeBetweenTheirAngles) {
  TestWorld test({{"scenes/gate.yaml", R"(objects:
  - name: Gate
    position: [1, 10, 0]
    components:
      - BoxCollider: {size: [2, 0.1, 0.1]}
      - Rigidbody: {}
      - HingeJoint: {axis: [0, 0, 1], anchor: [-1, 0, 0], useLimits: true, limits: {min: -30, max: 30}}
)"}});
  ASSERT_TRUE(test.Load("gate"));
  test.Seconds(3);
  EXPECT_NEAR(test.Find("Gate")->GetComponent<HingeJoint>()->angle(), -30, 1.5f);
}

TEST(Joints, BreakForceZeroBreaksBeforeTheNextSolveAndDestroysTheJoint) {
  // At 90 degrees the rod already hangs straight down, so it stays still until the hinge breaks
  // and the later drop can be put down to the break.
  TestWorld test({{"scenes/pendulum.yaml", Pendulum(1, 90)}});
  ASSERT_TRUE(test.Load("pendulum"));
  test.world().RunFrame(0.02);
  Ref<HingeJoint> hinge = test.Find("Rod")->GetComponent<HingeJoint>();
  const float y = test.Find("Rod")->transform()->position().y;
  // Set between two frames, so the very next step has to break the hinge before solving it.
  hinge->SetBreakForce(0);
  test.world().RunFrame(0.02);
  EXPECT_FALSE(hinge) << "the component is gone";
  EXPECT_EQ(test.Find("Rod")->GetComponent<BreakWatcher>()->breaks, 1);
  // One step of free fall is 9.81 * 0.0004 = 0.0039. A hinge that still held for that step would
  // leave the rod where it was.
  EXPECT_LT(test.Find("Rod")->transform()->position().y, y - 0.9f * 9.81f * 0.02f * 0.02f)
      << "it fell at once";
  test.Seconds(1);
  EXPECT_LT(test.Find("Rod")->transform()->position().y, y - 4);
}

TEST(Joints, ALoadAboveBreakForceBreaksTheJointAndAConnectedBodyHoldsOn) {
  // The bottom body's anchor, one unit above it, lies at the top body's centre at y = 10. The top
  // body hangs in turn from a fixed point at y = 11.
  TestWorld test({{"scenes/chain.yaml", R"(objects:
  - name: Top
    position: [0, 10, 0]
    components:
      - SphereCollider: {radius: 0.1}
      - Rigidbody: {mass: 1}
      - HingeJoint: {axis: [0, 0, 1], anchor: [0, 1, 0]}
  - name: Bottom
    position: [0, 9, 0]
    components:
      - SphereCollider: {radius: 0.1}
      - Rigidbody: {mass: 5}
      - HingeJoint: {axis: [0, 0, 1], anchor: [0, 1, 0], connectedBody: Top, breakForce: 200}
      - BreakWatcher: {}
)"}});
  ASSERT_TRUE(test.Load("chain"));
  test.Seconds(1);
  EXPECT_NEAR(test.Find("Bottom")->transform()->position().y, 9, 0.05f) << "hung from the top body";
  // At rest the joint carries the bottom body's weight, about 49 N, well below its limit of 200.
  EXPECT_NEAR(test.Find("Bottom")->GetComponent<HingeJoint>()->currentForce().magnitude(), 5 * 9.81f, 2);
  test.Find("Bottom")->GetComponent<Rigidbody>()->SetMass(50);  // 490 N on a joint that takes 200
  test.Seconds(0.2);
  EXPECT_FALSE(test.Find("Bottom")->GetComponent<HingeJoint>());
  EXPECT_EQ(test.Find("Bottom")->GetComponent<BreakWatcher>()->breaks, 1);
  // The upper hinge bore both bodies but was given no break force, so it must outlast the lower
  // one.
  EXPECT_TRUE(test.Find("Top")->GetComponent<HingeJoint>());
}

}  // namespace
