// The character kit's variants on the real engine: a stride whose root motion walks the character on
// the ground, a second jump in the air, steering by the camera's heading, and a walk to a clicked point
// round a wall.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/input/input_feed.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/script.h"
#include "player/motor/kit_world.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using kit_test::Kit;
using kit_test::VariantCharacter;
using test_support::GetField;
using test_support::TestWorld;

// Stands until asked to move forward, then strides: the stride's root travels 1.6 units a second.
constexpr const char* kStandClip = R"(length: 1
curves:
  - property: Transform.localPosition.z
    keys: [[0, 0], [1, 0]]
)";
// Looping keeps the root moving through a walk longer than the clip's one second.
constexpr const char* kStrideClip = R"(wrapMode: Loop
curves:
  - property: Transform.localPosition.z
    keys: [[0, 0], [1, 1.6]]
)";
// Both conditions in one `when` list must hold, while the two transitions out of Stride are
// alternatives: slowing down or leaving the ground is enough. At exactly 0.1 neither Forward
// condition holds, so the state stays as it is.
constexpr const char* kStrideController = R"(parameters:
  - {name: Forward, type: Float}
  - {name: Turn, type: Float}
  - {name: OnGround, type: Bool, default: true}
  - {name: VerticalSpeed, type: Float}
  - {name: LeadingLeg, type: Float}
states:
  - name: Stand
    clip: animation/stand.clip.yaml
    transitions: [{to: Stride, when: ["Forward > 0.1", OnGround]}]
  - name: Stride
    clip: animation/stride.clip.yaml
    transitions: [{to: Stand, when: ["Forward < 0.1"]}, {to: Stand, when: ["!OnGround"]}]
)";

/// The strider of workshop/characters: a character facing +x, with a striding model child whose root
/// motion the relay hands on.
Kit Strider(bool useRootMotion) {
  // The extra text opens with a `rotation` key at four spaces, so it belongs to the Character item
  // itself. The yaw of 90 turns the clip's travel along local z into world +x, the way the right
  // arrow walks.
  return Kit(VariantCharacter(std::string("AnimatedCharacterMotor: {useRootMotion: ") +
                                  (useRootMotion ? "true" : "false") + "}",
                              R"(    rotation: [0, 90, 0]
    children:
      - name: Model
        components:
          - Animator: {controller: animation/stride.controller.yaml}
          - RootMotionRelay: {}
)"),
             {{"animation/stand.clip.yaml", kStandClip},
              {"animation/stride.clip.yaml", kStrideClip},
              {"animation/stride.controller.yaml", kStrideController}});
}

TEST(AnimatedCharacterMotor, OnTheGroundTheStridesRootMotionSetsTheSpeedAndInTheAirItIsOff) {
  struct Case {
    bool useRootMotion;
    float speed;  // the stride's 1.6 with root motion, else the motor's own speed of 5
  };
  // The second case is the control: the same model and clips with root motion off. The speeds 1.6
  // and 5 lie far enough apart that a tolerance of 0.1 cannot confuse them.
  for (const Case c : {Case{true, 1.6f}, Case{false, 5}}) {
    SCOPED_TRACE(c.useRootMotion);
    Kit kit = Strider(c.useRootMotion);
    const Ref<Animator> animator = kit.test.Find("Character/Model")->GetComponent<Animator>();
    InputFeed::KeyDown(KeyCode::RightArrow);
    kit.Seconds(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stride"));
    EXPECT_EQ(animator->applyRootMotion(), c.useRootMotion);
    EXPECT_NEAR(kit.body->velocity().x, c.speed, 0.1f);
    EXPECT_NEAR(kit.object->transform()->position().z, 0, 0.01f);

    // A jump: no root motion for as long as the character is off the ground.
    InputFeed::KeyDown(KeyCode::W);
    // Without this flag the loop would pass unnoticed if the character never left the ground,
    // since its check runs only in the air.
    bool flew = false;
    // The 90 frames, 1.5 s, have to cover the whole flight, because the checks after the loop
    // expect the character back on the ground.
    for (int frame = 0; frame < 90; ++frame) {
      kit.Frames(1);
      if (frame == 5) InputFeed::KeyUp(KeyCode::W);
      if (!kit.probe->isGrounded) {
        flew = true;
        EXPECT_FALSE(animator->applyRootMotion()) << frame;
      }
    }
    // No frame runs after this release, so the checks below see the state of the last frame, with
    // the walk key still down.
    InputFeed::KeyUp(KeyCode::RightArrow);
    EXPECT_TRUE(flew);
    EXPECT_TRUE(kit.probe->isGrounded);
    EXPECT_EQ(animator->applyRootMotion(), c.useRootMotion) << "back on the ground";
    // The streamed message is evaluated only when the check fails, so `front()` is not called on
    // an empty list.
    EXPECT_TRUE(kit.test.errors().empty()) << kit.test.errors().front();
  }
}

TEST(DoubleJumpMotor, JumpsOnceMoreInTheAirAndLandingGivesTheAirJumpBack) {
  Kit kit(VariantCharacter("DoubleJumpMotor: {}"));
  const auto verticalSpeed = [&] { return kit.body->velocity().y; };
  // Three frames of the key, enough for the ground jump; the release then lets the next press
  // count as a new one.
  kit.Hold(KeyCode::W, 3.0 / 60);
  kit.Seconds(0.5);
  ASSERT_FALSE(kit.probe->isGrounded);
  EXPECT_LT(verticalSpeed(), -2) << "falling from the first jump";
  // The jump from the ground must not use up the air jump.
  EXPECT_TRUE(GetField(kit.motor, "airJumpAvailable").AsBool());

  InputFeed::KeyDown(KeyCode::W);
  kit.Frames(2);
  // The jump speed replaces the fall instead of adding to it: 10 added to a fall faster than -2
  // would give less than 8. The margin below 10 leaves room for two frames of gravity.
  EXPECT_GT(verticalSpeed(), 9) << "the air jump sets the jump speed of 10 again";
  EXPECT_FALSE(GetField(kit.motor, "airJumpAvailable").AsBool());
  InputFeed::KeyUp(KeyCode::W);
  kit.Seconds(0.5);
  // A fresh press with the air jump already spent; the speed must stay downward.
  InputFeed::KeyDown(KeyCode::W);
  kit.Frames(2);
  EXPECT_LT(verticalSpeed(), 0) << "no third jump";
  InputFeed::KeyUp(KeyCode::W);

  kit.Seconds(1.5);
  EXPECT_TRUE(kit.probe->isGrounded);
  EXPECT_TRUE(GetField(kit.motor, "airJumpAvailable").AsBool());
  EXPECT_TRUE(kit.test.errors().empty()) << kit.test.errors().front();
}

TEST(DoubleJumpMotor, WalkingOffALedgeLeavesTheAirJumpToUseAtOnce) {
  Kit kit(VariantCharacter("DoubleJumpMotor: {}"));
  // Only the width shrinks, after the character has settled. Height and depth stay as they were,
  // so the top remains at y = 0 under its feet.
  kit.floor->GetComponent<BoxCollider>()->SetSize({4, 1, 20});  // the ledge is at x = 2
  InputFeed::KeyDown(KeyCode::RightArrow);
  while (kit.probe->isGrounded) kit.Frames(1);
  kit.Frames(3);
  // Not rising yet, so the upward speed checked below can come only from the key press.
  EXPECT_LE(kit.body->velocity().y, 0);
  EXPECT_FALSE(kit.motor->hasJumped) << "no grace time: the ground jump is gone";
  InputFeed::KeyDown(KeyCode::W);
  kit.Frames(4);
  InputFeed::KeyUp(KeyCode::W);
  InputFeed::KeyUp(KeyCode::RightArrow);
  // The bound is looser than in the test above because up to four frames of gravity, not two, may
  // have slowed the jump.
  EXPECT_GT(kit.body->velocity().y, 8);
  EXPECT_FALSE(GetField(kit.motor, "airJumpAvailable").AsBool());
}

TEST(ThirdPersonMotor, MovesAndTurnsTheWayTheCameraFaces) {
  Kit kit(VariantCharacter("ThirdPersonMotor: {}"));
  const Ref<Transform> camera = Camera::main()->transform();
  // The kit's camera starts out looking along +z, where steering by the camera and by the world
  // axes would agree. Turned by 90 degrees they differ: the up arrow must now lead along +x.
  camera->SetRotation(Quaternion::Euler(20, 90, 0));  // looking down and along +x
  kit.Hold(KeyCode::UpArrow, 1.5);
  // Hold has released the key, but no frame has run since, so this is still the walking speed.
  EXPECT_NEAR(kit.body->velocity().x, 5, 0.1f) << "along the camera's heading, its tilt ignored";
  EXPECT_NEAR(kit.body->velocity().z, 0, 0.1f);
  EXPECT_NEAR(Vector3::Angle(kit.object->transform()->forward(), Vector3::right), 0, 2);

  // Right of the camera's heading is -z.
  kit.Hold(KeyCode::RightArrow, 1.5);
  EXPECT_NEAR(kit.body->velocity().z, -5, 0.1f);
  EXPECT_NEAR(Vector3::Angle(kit.object->transform()->forward(), Vector3::back), 0, 2);
  EXPECT_TRUE(kit.test.errors().empty()) << kit.test.errors().front();
}

// A yard seen from straight above, a wall across the way, and a walker that goes where it is clicked.
const char* kYard = R"(objects:
  - name: Floor
    position: [0, -0.5, 0]
    components: [{BoxCollider: {size: [30, 1, 30]}}]
  - name: Wall
    position: [0, 1, 0]
    components: [{BoxCollider: {size: [2, 2, 12]}}]
  - name: Camera
    tag: MainCamera
    position: [0, 30, 0]
    rotation: [90, 0, 0]
    components: [{Camera: {orthographic: true, orthographicSize: 16}}]
  - name: Walker
    position: [-8, 1.02, 0]
    components:
      - Rigidbody: {}
      - CapsuleCollider: {}
      - RayGroundProbe: {}
      - MotorBody: {}
      - NavMeshAgent: {}
      - NavClickMover: {stoppingDistance: 0.5}
)";

// Presses the left button at the pixel where the main camera sees the point, so a scene with such
// a camera must be loaded. The button stays down; the caller runs frames and then releases it.
void Click(Vector3 at) {
  const Vector3 pixel = Camera::main()->WorldToScreenPoint(at);
  InputFeed::MouseMove(pixel.x, pixel.y);
  InputFeed::MouseButton(0, true);
}

// The wall covers x from -1 to 1 and z from -6 to 6, squarely between the walker at x = -8 and the
// target at x = 8, so the straight line is blocked.
TEST(NavClickMover, WalksRoundTheWallToTheClickedPointAndStopsShortByItsStoppingDistance) {
  TestWorld test({{"scenes/yard.yaml", kYard}});
  ASSERT_TRUE(test.Load("yard"));
  const Ref<Transform> walker = test.Find("Walker")->transform();
  test.Seconds(0.5);
  Click({8, 0, 0});
  test.Frames(2);
  InputFeed::MouseButton(0, false);
  bool wentRound = false;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    test.Frames(1);
    const Vector3 p = walker->position();
    // The band is half a unit wider than the wall on each side. Inside it the walker's centre has
    // to be beyond the wall's ends at z = 6 or -6.
    if (Mathf::Abs(p.x) < 1.5f) {
      EXPECT_GT(Mathf::Abs(p.z), 6) << "never through the wall";
      wentRound = true;
    }
  }
  // Shows that the walker crossed the band at all; otherwise the check in the loop might never
  // have run.
  EXPECT_TRUE(wentRound);
  const Vector3 p = walker->position();
  // Height is left out, because the walker's centre stands above the clicked floor point. The
  // bounds allow 0.3 either way around the stopping distance of 0.5.
  const float left = Vector2(p.x - 8, p.z).magnitude();
  EXPECT_LE(left, 0.8f);
  EXPECT_GE(left, 0.2f) << "it stops about its stopping distance short";
  EXPECT_FALSE(test.Find("Walker")->GetComponent<NavMeshAgent>()->hasPath());
  EXPECT_TRUE(test.errors().empty());
}

TEST(NavClickMover, AClickWithinTheStoppingDistanceEndsThePathAtOnce) {
  TestWorld test({{"scenes/yard.yaml", kYard}});
  ASSERT_TRUE(test.Load("yard"));
  const Ref<Transform> walker = test.Find("Walker")->transform();
  test.Seconds(0.5);
  const Vector3 start = walker->position();
  // The point is 0.3 and 0.2 away from the walker's start at (-8, 0), about 0.36 in all, which is
  // inside the stopping distance of 0.5.
  Click({-7.7f, 0, 0.2f});
  // A single frame has to be enough to take the click and drop the path; the button is still down
  // at the check.
  test.Frames(1);
  EXPECT_FALSE(test.Find("Walker")->GetComponent<NavMeshAgent>()->hasPath());
  InputFeed::MouseButton(0, false);
  test.Seconds(1);
  // A second later the walker must still be where it had settled, which is why `start` is read
  // after the first half second and not taken from the scene.
  EXPECT_LT(Vector3::Distance(walker->position(), start), 0.02f);
}

}  // namespace
