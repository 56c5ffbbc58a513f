// Bodies: gravity, the force modes, constraints, rest, kinematic motion and teleports.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

// The fixed step these tests assume. The expected values multiply by it, so a frame of this length
// has to run exactly one physics step for them to hold.
constexpr float kStep = 0.02f;

/// Runs whole fixed steps: one frame of 0.02 s is one step.
void Steps(TestWorld& test, int count) {
  for (int i = 0; i < count; ++i) test.world().RunFrame(kStep);
}

// Gravity is off, so a change of velocity comes from what the test itself does. The mass is 2, not
// 1, so that modes which divide by mass give other results than modes which ignore it.
const char* kFloatingBall = R"(objects:
  - name: Ball
    position: [0, 10, 0]
    components:
      - SphereCollider: {radius: 0.5}
      - Rigidbody: {mass: 2, useGravity: false}
)";

// Nothing lies below the ball, so the whole second is free fall with no contact to disturb the
// numbers.
TEST(Bodies, GravityIsMinus981AndAFallMatchesTheStepwiseFormula) {
  TestWorld test({{"scenes/fall.yaml", R"(objects:
  - name: Ball
    position: [0, 100, 0]
    components:
      - SphereCollider: {}
      - Rigidbody: {}
)"}});
  ASSERT_TRUE(test.Load("fall"));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  Steps(test, 50);
  Ref<Rigidbody> ball = test.Find("Ball")->GetComponent<Rigidbody>();
  // Semi-implicit Euler: v_n = -g n dt, y_n = y0 - g dt² n(n+1)/2.
  EXPECT_NEAR(ball->velocity().y, -9.81f * 50 * kStep, 1e-3f);
  // After 50 steps the stepwise drop is 9.81 * 0.0004 * 1275 = 5.003. The continuous formula g
  // t²/2 would give 4.905, so the tolerance tells the two apart.
  EXPECT_NEAR(ball->transform()->position().y, 100 - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
}

// Each mode gets a fresh world, so no velocity carries over from one case to the next.
TEST(Bodies, EachForceModeActsOnceInTheNextStepAndNotBefore) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step for a push of 10 on a 2 kg body
  };
  // Force is divided by mass and multiplied by the step (0.1), Acceleration is only multiplied by
  // the step (0.2), Impulse is only divided by mass (5), and VelocityChange is taken as it is
  // (10).
  const Case cases[] = {{ForceMode::Force, 10.0f / 2 * kStep},
                        {ForceMode::Acceleration, 10.0f * kStep},
                        {ForceMode::Impulse, 10.0f / 2},
                        {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    TestWorld test({{"scenes/ball.yaml", kFloatingBall}});
    ASSERT_TRUE(test.Load("ball"));
    Ref<Rigidbody> ball = test.Find("Ball")->GetComponent<Rigidbody>();
    ball->AddForce(Vector3(10, 0, 0), c.mode);
    EXPECT_EQ(ball->velocity(), Vector3::zero) << "a force shows only after the step";
    Steps(test, 1);
    EXPECT_NEAR(ball->velocity().x, c.expected, 1e-5f) << int(c.mode);
    Steps(test, 1);
    // A push that stayed in the accumulator would be applied again here: Force would then read 0.2
    // instead of 0.1.
    EXPECT_NEAR(ball->velocity().x, c.expected, 1e-5f) << "acts once: " << int(c.mode);
  }
}

TEST(Bodies, ForcesOfDifferentModesAddUpAndVelocityIsImmediate) {
  TestWorld test({{"scenes/ball.yaml", kFloatingBall}});
  ASSERT_TRUE(test.Load("ball"));
  Ref<Rigidbody> ball = test.Find("Ball")->GetComponent<Rigidbody>();
  // Unlike a force, a written velocity can be read back before a step has run.
  ball->SetVelocity(Vector3(0, 3, 0));
  EXPECT_EQ(ball->velocity(), Vector3(0, 3, 0));
  ball->AddForce(Vector3(0, 0, 100));                           // 100 N on 2 kg: +1 in a step
  ball->AddForce(Vector3(0, 0, 1), ForceMode::VelocityChange);  // +1
  ball->AddForce(Vector3(0, 0, 2), ForceMode::Impulse);         // +1
  ball->AddForce(Vector3(0, 0, 50), ForceMode::Acceleration);   // +1
  Steps(test, 1);
  // The four pushes are chosen to add 1 each, so one that is lost or applied twice moves the sum
  // by a whole unit. The y speed set earlier must come through untouched.
  EXPECT_NEAR(ball->velocity().z, 4, 1e-5f);
  EXPECT_NEAR(ball->velocity().y, 3, 1e-5f);
}

TEST(Bodies, TorqueTurnsTheBodyAndSpinIsCappedAtSevenRadiansASecond) {
  TestWorld test({{"scenes/ball.yaml", kFloatingBall}});
  ASSERT_TRUE(test.Load("ball"));
  Ref<Rigidbody> ball = test.Find("Ball")->GetComponent<Rigidbody>();
  // Without angular drag the spin carries over unchanged from step to step, so the next push can
  // be checked as 1 + 1 = 2.
  ball->SetAngularDrag(0);
  ball->AddTorque(Vector3(0, 0, 1), ForceMode::VelocityChange);
  Steps(test, 1);
  EXPECT_NEAR(ball->angularVelocity().z, 1, 1e-5f);
  // A solid sphere of 2 kg and radius 0.5 has I = 0.4 m r² = 0.2: an impulse of 0.2 adds 1 rad/s.
  ball->AddTorque(Vector3(0, 0, 0.2f), ForceMode::Impulse);
  Steps(test, 1);
  EXPECT_NEAR(ball->angularVelocity().z, 2, 1e-4f);
  // The spin would become 2 + 100 = 102 and is cut to 7. The check uses the magnitude because the
  // cap applies to the length of the vector.
  ball->AddTorque(Vector3(0, 0, 100), ForceMode::VelocityChange);
  Steps(test, 1);
  EXPECT_NEAR(ball->angularVelocity().magnitude(), 7, 1e-4f);
  // The cap belongs to the body and can be raised while it spins: 7 + 100 is now cut to 20.
  ball->SetMaxAngularVelocity(20);
  ball->AddTorque(Vector3(0, 0, 100), ForceMode::VelocityChange);
  Steps(test, 1);
  EXPECT_NEAR(ball->angularVelocity().magnitude(), 20, 1e-3f);
}

TEST(Bodies, DragsSlowTheBodyByTheirFractionAStep) {
  TestWorld test({{"scenes/ball.yaml", kFloatingBall}});
  ASSERT_TRUE(test.Load("ball"));
  Ref<Rigidbody> ball = test.Find("Ball")->GetComponent<Rigidbody>();
  ball->SetDrag(5);
  ball->SetVelocity(Vector3(10, 0, 0));
  Steps(test, 1);
  // The factor is linear in the step: 10 * (1 - 0.1) = 9. An exponential decay would give about
  // 9.05 and fail the tolerance.
  EXPECT_NEAR(ball->velocity().x, 10 * (1 - 5 * kStep), 1e-4f);
}

TEST(Bodies, ConstraintBitsFreezeTheirAxes) {
  TestWorld test({{"scenes/ball.yaml", kFloatingBall}});
  ASSERT_TRUE(test.Load("ball"));
  Ref<Rigidbody> ball = test.Find("Ball")->GetComponent<Rigidbody>();
  // The numeric values are pinned as well as the behaviour, so reordering or renumbering the enum
  // fails here.
  EXPECT_EQ(int(RigidbodyConstraints::FreezePositionX), 2);
  EXPECT_EQ(int(RigidbodyConstraints::FreezeRotationZ), 64);
  // Position x and the whole rotation are frozen, while y and z stay free. The pushes below act on
  // both kinds of axis, so the test sees what is blocked and what still moves.
  ball->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  ball->SetUseGravity(true);
  ball->AddForce(Vector3(5, 0, 5), ForceMode::VelocityChange);
  ball->AddTorque(Vector3(1, 2, 3), ForceMode::VelocityChange);
  // In 0.4 s the push of 5 along z carries the ball about 2 units and gravity drops it about 0.8,
  // which the loose bounds below allow for.
  Steps(test, 20);
  Ref<Transform> t = ball->transform();
  // Exact equality is intended: a frozen axis must not drift even by a rounding error.
  EXPECT_EQ(t->position().x, 0.0f);
  EXPECT_GT(t->position().z, 1.0f);
  EXPECT_LT(t->position().y, 10.0f);
  EXPECT_EQ(t->rotation(), Quaternion::identity);
  EXPECT_TRUE(ball->freezeRotation());
}

// The floor's top is at 0.5 and the unit crate is centred at 1, so they touch from the start and
// the crate has only to settle and fall asleep.
TEST(Bodies, ABodyAtRestReportsExactlyZero) {
  TestWorld test({{"scenes/rest.yaml", R"(objects:
  - name: Floor
    components:
      - BoxCollider: {size: [20, 1, 20]}
  - name: Crate
    position: [0, 1, 0]
    components:
      - BoxCollider: {}
      - Rigidbody: {}
)"}});
  ASSERT_TRUE(test.Load("rest"));
  Ref<Rigidbody> crate = test.Find("Crate")->GetComponent<Rigidbody>();
  test.Seconds(5);
  EXPECT_TRUE(crate->IsSleeping());
  // These compare with zero without a tolerance, so a tiny speed left over from the solver counts
  // as a failure.
  EXPECT_EQ(crate->velocity().x, 0.0f);
  EXPECT_EQ(crate->velocity().y, 0.0f);
  EXPECT_EQ(crate->velocity().z, 0.0f);
  EXPECT_EQ(crate->angularVelocity().sqrMagnitude(), 0.0f);
  EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.02f);
}

TEST(Bodies, AnUprightCapsuleThatJumpsAndLandsStandsWithNoVerticalSpeedWhileAwake) {
  // A character's body never sleeps: its motor touches it every step. Once it has landed, the contact
  // must hold it still, not leave the overlap's push-out in its velocity.
  TestWorld test({{"scenes/jump.yaml", R"(objects:
  - name: Floor
    position: [0, -0.5, 0]
    components:
      - BoxCollider: {size: [40, 1, 6]}
  - name: Walker
    position: [0, 0.02, 0]
    components:
      - CapsuleCollider: {center: [0, 1, 0]}
      - Rigidbody: {constraints: FreezeRotation}
)"}});
  ASSERT_TRUE(test.Load("jump"));
  Ref<Rigidbody> walker = test.Find("Walker")->GetComponent<Rigidbody>();
  // The walker starts 0.02 above the floor. One second lets it land and settle, so the jump begins
  // from a standing pose.
  Steps(test, 50);
  // A jump at 5 units a second peaks near 25 / (2 * 9.81) = 1.27 and lasts about 1.02 s, or 51
  // steps. That is why `rose` tests for a height above 1 and why the standing checks can begin at
  // step 100.
  walker->SetVelocity({0, 5, 0});
  bool rose = false;
  for (int step = 0; step < 150; ++step) {
    // The zero push and the wake-up stand in for a motor. They come before the step so that the
    // body is awake while it is solved, and sleep cannot be what clears its speed.
    walker->AddForce(Vector3::zero, ForceMode::VelocityChange);
    walker->WakeUp();
    Steps(test, 1);
    rose = rose || walker->transform()->position().y > 1;
    if (step >= 100) {
      // A fatal check, so the loop ends at the first bad step and reports its number instead of
      // repeating the failure.
      ASSERT_EQ(walker->velocity().y, 0.0f) << "step " << step;
      EXPECT_FALSE(walker->IsSleeping());
    }
  }
  EXPECT_TRUE(rose);
  // The capsule's centre lies 1 above the transform, so the origin is at its feet and a standing
  // walker reads 0.
  EXPECT_NEAR(walker->transform()->position().y, 0, 0.02f);
}

TEST(Bodies, WritingTheTransformTeleportsAndKeepsVelocity) {
  TestWorld test({{"scenes/ball.yaml", kFloatingBall}});
  ASSERT_TRUE(test.Load("ball"));
  Ref<Rigidbody> ball = test.Find("Ball")->GetComponent<Rigidbody>();
  ball->SetVelocity(Vector3(1, 0, 0));
  Steps(test, 1);
  // The position is written between steps, while the body is moving.
  ball->transform()->SetPosition(Vector3(50, 0, 0));
  RaycastHit hit;
  // No step has run since the write, so the query itself has to see the new pose. The ray starts
  // at y = 5 and goes down on to the ball at y = 0.
  EXPECT_TRUE(Physics::Raycast(Vector3(50, 5, 0), Vector3::down, hit)) << "the next cast sees the new place";
  Steps(test, 1);
  // One more step at the old speed of 1 adds 0.02. The jump of about 50 units must not be read as
  // motion, which would show up as a huge velocity.
  EXPECT_NEAR(ball->transform()->position().x, 50 + kStep, 1e-4f);
  EXPECT_NEAR(ball->velocity().x, 1, 1e-5f);
}

TEST(Bodies, AKinematicBodyMovedByMovePositionHasAPointVelocity) {
  TestWorld test({{"scenes/lift.yaml", R"(objects:
  - name: Lift
    components:
      - BoxCollider: {size: [4, 0.5, 4]}
      - Rigidbody: {isKinematic: true}
)"}});
  ASSERT_TRUE(test.Load("lift"));
  Ref<Rigidbody> lift = test.Find("Lift")->GetComponent<Rigidbody>();
  // The move is a target for the next step, and the velocity follows from distance over time: 0.1
  // / 0.02 = 5 units a second.
  lift->MovePosition(Vector3(0.1f, 0, 0));
  Steps(test, 1);
  EXPECT_NEAR(lift->transform()->position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(lift->GetPointVelocity(Vector3(1, 0, 0)).x, 0.1f / kStep, 1e-3f);
  lift->MoveRotation(Quaternion::Euler(0, 0, 1));  // 1 degree in 0.02 s about z
  Steps(test, 1);
  // One degree is 0.01745 rad, and over 0.02 s that makes about 0.873 rad/s.
  const float spin = 1 * 0.017453292f / kStep;
  // A point 1 unit to the right moves up at ω·r, the left one down.
  EXPECT_NEAR(lift->GetPointVelocity(Vector3(1.1f, 0, 0)).y, spin, 1e-2f);
  EXPECT_NEAR(lift->GetPointVelocity(Vector3(-0.9f, 0, 0)).y, -spin, 1e-2f);
  // This step gets no new target, so the velocity derived from the last move must not linger.
  Steps(test, 1);
  EXPECT_NEAR(lift->GetPointVelocity(Vector3(1, 0, 0)).magnitude(), 0, 1e-4f) << "no move, no motion";
}

// The crate's near face starts at 0.7 and the pusher's front at 0.5, so they meet after a gap of
// 0.2.
TEST(Bodies, AKinematicBodyPushesADynamicOne) {
  TestWorld test({{"scenes/push.yaml", R"(objects:
  - name: Pusher
    components:
      - BoxCollider: {}
      - Rigidbody: {isKinematic: true}
  - name: Crate
    position: [1.2, 0, 0]
    components:
      - BoxCollider: {}
      - Rigidbody: {useGravity: false}
)"}});
  ASSERT_TRUE(test.Load("push"));
  Ref<Rigidbody> pusher = test.Find("Pusher")->GetComponent<Rigidbody>();
  for (int i = 1; i <= 50; ++i) {
    // Targets 0.04 apart make 2 units a second. The pusher ends at x = 2 with its front at 2.5,
    // which puts a crate that was pushed ahead near 3; one that was passed through would still be
    // near 1.2.
    pusher->MovePosition(Vector3(0.04f * i, 0, 0));
    Steps(test, 1);
  }
  EXPECT_GT(test.Find("Crate")->transform()->position().x, 2.5f);
}

TEST(Bodies, MassKinematicAndSizeMayChangeEveryStepAndTheBodyStillRests) {
  TestWorld test({{"scenes/rest.yaml", R"(objects:
  - name: Floor
    components:
      - BoxCollider: {size: [20, 1, 20]}
  - name: Crate
    position: [0, 1, 0]
    components:
      - BoxCollider: {}
      - Rigidbody: {}
)"}});
  ASSERT_TRUE(test.Load("rest"));
  Ref<Rigidbody> crate = test.Find("Crate")->GetComponent<Rigidbody>();
  Steps(test, 30);
  // Mass, kinematic state and size all change between steps while the crate touches the floor. The
  // size grows by at most 0.019, so the resting height moves by about 0.01 and stays inside the
  // final tolerance of 0.05.
  for (int i = 0; i < 20; ++i) {
    crate->SetMass(1.0f + float(i));
    crate->SetIsKinematic(i % 2 == 0);
    crate->GetComponent<BoxCollider>()->SetSize(Vector3::one * (1.0f + 0.001f * float(i)));
    Steps(test, 1);
  }
  crate->SetIsKinematic(false);
  Steps(test, 30);
  EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.05f);
  EXPECT_TRUE(test.errors().empty());
}

// The body has no collider of its own; its shape comes from the two children. They are equal
// spheres at local x = -1 and 3, so the centre of mass is their midpoint, 1, at the parent's
// height of 5.
TEST(Bodies, ACompoundBodyOfChildCollidersHasItsCentreOfMassBetweenThem) {
  TestWorld test({{"scenes/dumbbell.yaml", R"(objects:
  - name: Dumbbell
    position: [0, 5, 0]
    components:
      - Rigidbody: {useGravity: false}
    children:
      - name: Left
        position: [-1, 0, 0]
        components:
          - SphereCollider: {radius: 0.5}
      - name: Right
        position: [3, 0, 0]
        components:
          - SphereCollider: {radius: 0.5}
)"}});
  ASSERT_TRUE(test.Load("dumbbell"));
  Ref<Rigidbody> body = test.Find("Dumbbell")->GetComponent<Rigidbody>();
  // A collider on a child without a Rigidbody belongs to the body above it.
  EXPECT_EQ(test.Find("Left")->GetComponent<SphereCollider>()->attachedRigidbody(), body);
  EXPECT_EQ(body->worldCenterOfMass(), Vector3(1, 5, 0));
  // Child positions are local, so the world bounds must include the parent's offset: (3, 0, 0)
  // under (0, 5, 0) is centred at (3, 5, 0).
  Bounds box = test.Find("Right")->GetComponent<SphereCollider>()->bounds();
  EXPECT_EQ(box.center, Vector3(3, 5, 0));
  EXPECT_EQ(box.extents, Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
