// Planar bodies: held in the x-y plane, turning in degrees, hinged, landing, and polygon outlines as data.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

// Counts the callbacks its object receives and keeps a copy of the last collision, so that a test
// can look at it after the frame that delivered it has ended.
class Landing2D : public MonoBehaviour {
 public:
  int enters = 0, triggers = 0;
  Collision2D last;
  void OnCollisionEnter2D(Collision2D c) {
    ++enters;
    last = c;
  }
  void OnTriggerEnter2D(Ref<Collider2D>) { ++triggers; }
};

// Runs a fixed number of frames of 0.02 s. The tests count one physics step to a frame: 10 of them
// give 0.2 s of gravity, and one carries a force for 0.02 s.
void Steps(TestWorld& test, int count) {
  for (int i = 0; i < count; ++i) test.world().RunFrame(0.02);
}

}  // namespace

// Stands at global scope, so the unnamed namespace is closed before it and opened again after it.
COMPONENT(Landing2D);

namespace {

// Ground, marker and ball lie at depths 3, 0 and 7, so they can meet only if depth is ignored. The
// ground's top is at y = 0. The marker is a trigger from x = 5.5 to 6.5 and y = 1 to 5.
const char* kStage = R"(objects:
  - name: Ground
    position: [0, -0.5, 3]
    components:
      - BoxCollider2D: {size: [40, 1]}
  - name: Marker
    position: [6, 3, 0]
    components:
      - BoxCollider2D: {size: [1, 4], isTrigger: true}
  - name: Ball
    position: [0, 3, 7]
    components:
      - CircleCollider2D: {radius: 0.5}
      - Rigidbody2D: {}
      - Landing2D: {}
)";

TEST(Planar, ABodyFallsInThePlaneKeepsItsDepthAndLandsWithAnEnterOnBothSides) {
  TestWorld test({{"scenes/stage.yaml", kStage}});
  ASSERT_TRUE(test.Load("stage"));
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
  // After 0.2 s the ball has dropped only about 0.2 from its height of 3, so nothing but gravity
  // has touched its speed.
  Steps(test, 10);
  Ref<Rigidbody2D> ball = test.Find("Ball")->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(ball->velocity().y, -9.81f * 0.2f, 1e-3f);
  // The centre has 2.5 to fall, from 3 to 0.5, which takes about 0.7 s. The rest of the time lets
  // it settle, and a bounce or a lost contact would show as a second enter.
  test.Seconds(2);
  const Vector3 p = test.Find("Ball")->transform()->position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f) << "the ground at depth 3 holds a ball at depth 7";
  EXPECT_EQ(p.z, 7.0f);
  Landing2D& landing = *test.Find("Ball")->GetComponent<Landing2D>();
  EXPECT_EQ(landing.enters, 1);
  // In the ball's callback gameObject is the other party, while otherCollider is the ball's own
  // collider.
  EXPECT_EQ(landing.last.gameObject->name(), "Ground");
  EXPECT_EQ(landing.last.otherCollider->name(), "Ball");
  // A fall of 2.5 lands at about 7 m/s downward. The value is positive because it is the ground's
  // velocity as seen from the ball.
  EXPECT_GT(landing.last.relativeVelocity.y, 4.0f);
}

TEST(Planar, VelocityForcesAndSpinInDegrees) {
  TestWorld test({{"scenes/stage.yaml", kStage}});
  ASSERT_TRUE(test.Load("stage"));
  Ref<Rigidbody2D> ball = test.Find("Ball")->GetComponent<Rigidbody2D>();
  // With gravity and angular drag off, the changes of speed below come from the forces alone.
  ball->SetGravityScale(0);
  ball->SetAngularDrag(0);
  ball->SetVelocity(Vector2(6, 0));
  ball->SetAngularVelocity(600);
  EXPECT_EQ(ball->velocity(), Vector2(6, 0));
  EXPECT_NEAR(ball->angularVelocity(), 600, 1e-3f);
  Steps(test, 1);
  EXPECT_NEAR(test.Find("Ball")->transform()->eulerAngles().z, 12, 0.01f)
      << "600 degrees a second for 0.02 s";
  ball->AddForce(Vector2(0, 50));  // 50 N on 1 kg for one step
  ball->AddForce(Vector2(0, 1), ForceMode2D::Impulse);
  Steps(test, 1);
  // The force gives 50 N * 0.02 s / 1 kg = 1 m/s and the impulse another 1, so the ball now rises
  // at 2 m/s.
  EXPECT_NEAR(ball->velocity().y, 50 * 0.02f + 1, 1e-4f);
  // A disc of radius 0.5 and 1 kg has I = m r² / 2 = 0.125: a torque impulse of 0.125 adds 1 rad/s.
  ball->AddTorque(0.125f, ForceMode2D::Impulse);
  Steps(test, 1);
  // The spin is set and read in degrees but the impulse acts in radians; 57.2958 is the number of
  // degrees in one radian.
  EXPECT_NEAR(ball->angularVelocity(), 600 + 57.2958f, 0.5f);
  // At 6 m/s the ball's edge reaches the marker at x = 5.5 after about 0.83 s, when its centre has
  // risen to about 4.6, still below the marker's top at 5. By the end it is at about x = 7.6 and
  // clear again, so one pass must give one trigger enter.
  Steps(test, 60);
  EXPECT_EQ(test.Find("Ball")->GetComponent<Landing2D>()->triggers, 1) << "it crossed the marker";
}

// The box is 2 long and centred on (1, 5), so the anchor at its left end is the world point (0,
// 5). The joint names no other body, and the limb swings about that fixed point.
TEST(Planar, AHingedLimbSwingsAboutItsAnchorWithinItsLimitsAndAMotorTurnsIt) {
  TestWorld test({{"scenes/limb.yaml", R"(objects:
  - name: Limb
    position: [1, 5, 0]
    components:
      - BoxCollider2D: {size: [2, 0.2]}
      - Rigidbody2D: {}
      - HingeJoint2D: {anchor: [-1, 0], useLimits: true, limits: {min: -45, max: 45}}
)"}});
  ASSERT_TRUE(test.Load("limb"));
  test.Seconds(3);
  Ref<HingeJoint2D> hinge = test.Find("Limb")->GetComponent<HingeJoint2D>();
  // Gravity pulls the free end down, which counts as a negative angle, until the lower limit holds
  // it.
  EXPECT_NEAR(hinge->jointAngle(), -45, 2);
  const Vector3 p = test.Find("Limb")->transform()->position();
  EXPECT_NEAR((Vector2(p.x, p.y) - Vector2(0, 5)).magnitude(), 1, 0.02f) << "it stays on its anchor";
  // The angle worked out from the body's position must agree with the one the joint reports.
  EXPECT_NEAR(std::atan2(p.y - 5, p.x) * 57.2958f, -45, 2);

  // The limits go first: at 90 degrees a second the limb would cross the whole range from -45 to
  // 45 within the second run below and stop there.
  hinge->SetUseLimits(false);
  JointMotor2D motor;
  motor.motorSpeed = 90;
  hinge->SetMotor(motor);
  // Setting the motor's values and switching it on are separate calls.
  hinge->SetUseMotor(true);
  test.Seconds(1);
  EXPECT_NEAR(hinge->jointSpeed(), 90, 3);
}

TEST(Planar, APolygonColliderKeepsItsPathsAndTakesNoPartInTheSimulation) {
  TestWorld test({{"scenes/outline.yaml", R"(objects:
  - name: Shelf
    components:
      - PolygonCollider2D: {points: [[-2, 0], [2, 0], [0, -1]]}
  - name: Ball
    position: [0, 2, 0]
    components:
      - CircleCollider2D: {radius: 0.5}
      - Rigidbody2D: {}
)"}});
  ASSERT_TRUE(test.Load("outline"));
  Ref<PolygonCollider2D> shelf = test.Find("Shelf")->GetComponent<PolygonCollider2D>();
  EXPECT_EQ(shelf->pathCount(), 1);
  EXPECT_EQ(shelf->GetPath(0)[2], Vector2(0, -1));
  // Growing the count adds a path to fill in. The one set next has a single point, too few for an
  // outline, and is kept as given.
  shelf->SetPathCount(2);
  shelf->SetPath(1, List<Vector2>{Vector2(1, 1)});
  EXPECT_EQ(shelf->GetPath(1).Count(), 1);
  test.Seconds(1);
  // In one second the ball falls about 4.9 from y = 2. It ends below the shelf's lowest point at
  // -1 only because the outline does not stop it.
  EXPECT_LT(test.Find("Ball")->transform()->position().y, -1.0f);
  EXPECT_FALSE(Physics2D::Raycast(Vector2(0, 5), Vector2::down, 4));
}

TEST(Planar, ARayInThePlaneHitsTheNearestCollider) {
  TestWorld test({{"scenes/stage.yaml", kStage}});
  ASSERT_TRUE(test.Load("stage"));
  // The direction has length 3, yet the distance comes back as 10 in world units, so it is
  // normalised first. At x = -5 the ray passes clear of both ball and marker.
  RaycastHit2D hit = Physics2D::Raycast(Vector2(-5, 10), Vector2(0, -3));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Ground");
  EXPECT_NEAR(hit.distance, 10, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  // With a limit of 5 the ray ends at y = 5, short of the ground's top at 0.
  EXPECT_FALSE(Physics2D::Raycast(Vector2(-5, 10), Vector2(0, -3), 5));
}

}  // namespace
