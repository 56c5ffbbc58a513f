// CharacterController: an immediate sweep and slide, grounding, steps, and the messages it sends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

// Keeps names in the order the messages arrive. `lastDirection` is overwritten by each hit, so it
// goes with the last entry in `hits`.
class HitLog : public MonoBehaviour {
 public:
  std::vector<std::string> hits;
  std::vector<std::string> triggers;
  Vector3 lastDirection;
  void OnControllerColliderHit(ControllerColliderHit hit) {
    hits.push_back(hit.collider->name());
    lastDirection = hit.moveDirection;
  }
  void OnTriggerEnter(Ref<Collider> other) { triggers.push_back(other->name()); }
};

}  // namespace

COMPONENT(HitLog);

namespace {

// The floor's top is at y = 0. The hero is 2 tall and centred at 1.2, so it starts with its feet
// 0.2 in the air. The step covers x from -3.5 to -2.5, the zone z from -7 to -5. The text must go
// on ending with an object at this indentation, because a later test appends another one.
const char* kRoom = R"(objects:
  - name: Floor
    position: [0, -0.5, 0]
    components:
      - BoxCollider: {size: [40, 1, 40]}
  - name: Wall
    position: [3, 2, 0]
    rotation: [0, 45, 0]
    components:
      - BoxCollider: {size: [1, 4, 20]}
  - name: Step
    position: [-3, 0.1, 0]
    components:
      - BoxCollider: {size: [1, 0.2, 4]}
  - name: Zone
    position: [-8, 1, -6]
    components:
      - BoxCollider: {size: [2, 2, 2], isTrigger: true}
  - name: Hero
    position: [0, 1.2, 0]
    components:
      - CharacterController: {radius: 0.5, height: 2}
      - HitLog: {}
)";

TEST(CharacterControllers, MoveIsImmediateHasNoGravityAndGroundsOnAFloor) {
  TestWorld test({{"scenes/room.yaml", kRoom}});
  ASSERT_TRUE(test.Load("room"));
  Ref<CharacterController> hero = test.Find("Hero")->GetComponent<CharacterController>();
  // No frame is run in this test, so each result comes from the Move calls alone.
  hero->Move(Vector3(0, 0, 0.5f));
  EXPECT_NEAR(hero->transform()->position().z, 0.5f, 1e-4f) << "at once, within the call";
  EXPECT_NEAR(hero->transform()->position().y, 1.2f, 1e-4f) << "no gravity of its own";
  EXPECT_FALSE(hero->isGrounded());
  // The request is five times the 0.2 gap, so the sweep has to stop early, a skin width above the
  // floor.
  hero->Move(Vector3(0, -1, 0));
  EXPECT_TRUE(hero->isGrounded());
  EXPECT_NEAR(hero->transform()->position().y, 1 + hero->skinWidth(), 2e-3f) << "a skin above the floor";
  EXPECT_EQ(test.Find("Hero")->GetComponent<HitLog>()->hits.back(), "Floor");
  EXPECT_EQ(test.Find("Hero")->GetComponent<HitLog>()->lastDirection, Vector3::down);
  hero->Move(Vector3(0, -0.01f, 0));
  EXPECT_TRUE(hero->isGrounded()) << "a small push down still finds the ground";
  // The velocity reports the motion achieved, not the push asked for, which the floor blocked.
  EXPECT_NEAR(hero->velocity().y, 0, 1e-3f);
}

TEST(CharacterControllers, AMoveIntoAWallSlidesAlongIt) {
  TestWorld test({{"scenes/room.yaml", kRoom}});
  ASSERT_TRUE(test.Load("room"));
  Ref<CharacterController> hero = test.Find("Hero")->GetComponent<CharacterController>();
  hero->Move(Vector3(0, -0.3f, 0));
  // Straight at a wall turned 45 degrees: the move turns along it, towards -z.
  for (int i = 0; i < 20; ++i) hero->Move(Vector3(0.25f, -0.05f, 0));
  const Vector3 p = hero->transform()->position();
  EXPECT_GT(p.z, 1.0f) << "slid along the wall";
  EXPECT_NE(int(hero->collisionFlags()) & int(CollisionFlags::Sides), 0);
  // The wall runs along (1, 0, 1) through (3, 0, 0); half its thickness, the radius and the skin lie between.
  const float distance = (p.x - p.z - 3) * 0.70710678f;
  EXPECT_NEAR(distance, -(0.5f + 0.5f + hero->skinWidth()), 0.03f);
}

TEST(CharacterControllers, ItClimbsALowStepAndEntersTriggers) {
  TestWorld test({{"scenes/room.yaml", kRoom}});
  ASSERT_TRUE(test.Load("room"));
  Ref<CharacterController> hero = test.Find("Hero")->GetComponent<CharacterController>();
  hero->Move(Vector3(0, -0.3f, 0));
  ASSERT_TRUE(hero->isGrounded());
  // Thirty moves of 0.1 lead to x = -3, the middle of the step. Standing there, the centre is at
  // 0.2 for the step plus 1 for half the height, plus the skin.
  for (int i = 0; i < 30; ++i) hero->Move(Vector3(-0.1f, -0.05f, 0));
  EXPECT_NEAR(hero->transform()->position().y, 1.2f + hero->skinWidth(), 0.01f) << "standing on the 0.2 step";
  hero->SetStepOffset(0);
  // Goes back to the floor in front of the step and repeats the same walk, now with the offset at
  // zero. Unhindered it would reach x = -4.
  hero->transform()->SetPosition(Vector3(-1, 1.08f, 0));
  for (int i = 0; i < 30; ++i) hero->Move(Vector3(-0.1f, -0.05f, 0));
  EXPECT_GT(hero->transform()->position().x, -2.5f) << "without a step offset the step is a wall";

  // Starts outside the zone and walks in along z: -4, -5, -6.
  hero->transform()->SetPosition(Vector3(-8, 1.1f, -3));
  for (int i = 0; i < 3; ++i) {
    hero->Move(Vector3(0, 0, -1));
    // A frame runs after each move so that trigger messages can be delivered. The hero is inside
    // for more than one frame, yet the log must hold a single enter.
    test.world().RunFrame(0.02);
  }
  EXPECT_EQ(test.Find("Hero")->GetComponent<HitLog>()->triggers, std::vector<std::string>{"Zone"});
}

// The hero's head is at 2.2 and the ball's radius is 0.3, so a ball resting on it is centred at
// 2.5. Missing the controller, it would fall well below the bound of 2.4 within the second.
TEST(CharacterControllers, ItPushesNothingByItselfButBodiesMeetIt) {
  TestWorld test({{"scenes/room.yaml", std::string(kRoom) + R"(  - name: Ball
    position: [0, 4, 0]
    components:
      - SphereCollider: {radius: 0.3}
      - Rigidbody: {}
)"}});
  ASSERT_TRUE(test.Load("room"));
  test.Seconds(1);
  EXPECT_GT(test.Find("Ball")->transform()->position().y, 2.4f) << "the ball lands on the controller's head";
  // The hero hangs in the air with no Move call, so a change in height could come only from the
  // ball or from gravity, and neither may shift it.
  EXPECT_NEAR(test.Find("Hero")->transform()->position().y, 1.2f, 1e-4f);
}

}  // namespace
