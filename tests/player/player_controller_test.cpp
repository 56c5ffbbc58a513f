// The player script in a small scene: the walk to a target, healing and damage by truncation, the
// control locks, and the progress read at start.

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "engine/physics/rigidbody.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/test_world.h"

namespace {

using namespace engine;
using player::PlayerController;
using test_support::TestWorld;

// The player as the game has it beside what it keeps, on a ground box, with a point to walk to.
std::string Scene() {
  return "objects:\n  - {name: Field}\n" + test_support::PlayerHub("Field", "  ", false) +
         test_support::Player("", ", position: [0, 0.02, 9]") + R"(
  - {name: Target, position: [10, 0, 9]}
  - name: Ground
    position: [0, -0.5, 9]
    components: [{BoxCollider: {size: [100, 1, 4]}}]
)";
}

struct PlayerScene : ::testing::Test {
  TestWorld world{{"scenes/Field.yaml", Scene()}};
  Ref<PlayerController> player;
  void SetUp() override {
    ASSERT_TRUE(world.Load("Field"));
    player = world.Find("PlayerObject")->GetComponent<PlayerController>();
    ASSERT_TRUE(player);
    world.Seconds(0.3);  // the character settles on the ground
  }
  void TearDown() override {
    InputFeed::KeyUp(KeyCode::RightArrow);
    InputFeed::KeyUp(KeyCode::LeftArrow);
  }
  void PlaceAt(float x) { player->transform()->SetPosition(Vector3(x, 0, 9)); }
  /// Holds the right arrow key until the character walks.
  void WalkRight() {
    InputFeed::KeyDown(KeyCode::RightArrow);
    world.Frames(3);
    ASSERT_TRUE(player->isMoving);
    ASSERT_EQ(player->moveInput.x, 1);
  }
};

TEST_F(PlayerScene, WalksToItsTargetAndArrivesInsideTheStopDistance) {
  struct Case {
    float x;
    float moveX;
    bool moving, arrived;
  };
  // Stop distance 0.5 around x = 10: outside it the character walks; inside it arrives; on a border
  // nothing changes.
  for (const Case c : {Case{8, 1, true, false}, Case{9.7f, 0, false, true}, Case{12, -1, true, false},
                       Case{10.3f, 0, false, true}}) {
    player->walkTarget = world.Find("Target");
    player->moveInput = Vector3(7, 0, 0), player->isMoving = !c.moving, player->walkArrived = !c.arrived;
    PlaceAt(c.x);
    player->WalkToTarget();
    EXPECT_EQ(player->moveInput.x, c.moveX) << c.x;
    EXPECT_EQ(player->isMoving, c.moving) << c.x;
    EXPECT_EQ(player->walkArrived, c.arrived) << c.x;
    EXPECT_EQ(bool(player->walkTarget), !c.arrived) << c.x;
  }
  PlaceAt(9.5f);
  player->walkTarget = world.Find("Target");
  player->moveInput = Vector3(7, 0, 0);
  player->WalkToTarget();
  EXPECT_EQ(player->moveInput.x, 7);  // exactly on t - s
}

TEST_F(PlayerScene, LockedItWalksItselfToATargetAndStopsThere) {
  // As a camera takeover sends the player to its spot: the controls are locked and the character walks.
  PlaceAt(0);
  world.Frames(5);
  player->SetControlsLocked(true);
  player->walkTarget = world.Find("Target");
  InputFeed::KeyDown(KeyCode::LeftArrow);  // the player's keys have no say meanwhile
  for (int frame = 0; frame < 600 && player->walkTarget; ++frame) world.Frames(1);
  InputFeed::KeyUp(KeyCode::LeftArrow);
  ASSERT_FALSE(player->walkTarget) << "it arrived";
  EXPECT_TRUE(player->walkArrived);
  EXPECT_NEAR(player->transform()->position().x, 10, 0.6f);
  EXPECT_GE(player->transform()->position().x, 9.5f);
  world.Frames(10);
  EXPECT_EQ(player->moveInput.x, 0);
  EXPECT_NEAR(player->transform()->position().x, 10, 0.6f) << "it stays where it stopped";
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

TEST_F(PlayerScene, HealsOnlyBetweenOneAndTwo) {
  struct Case {
    int before;
    float amount;
    int after;
  };
  for (const Case c : {Case{3, 1, 3}, Case{0, 1, 0}, Case{-1, 1, 0}, Case{2, 1.5f, 3}, Case{1, 0.5f, 1}}) {
    player->health = c.before;
    player->Heal(c.amount);
    EXPECT_EQ(player->health, c.after) << c.before << " + " << c.amount;
  }
}

TEST_F(PlayerScene, LockKeepsTheWalkToATargetAndASecondLockNeedsSteering) {
  WalkRight();
  player->SetControlsLocked(false);  // unlocked already: the HUD hides, the steering stops
  EXPECT_TRUE(player->controlsEnabled);
  EXPECT_TRUE(player->hudHidden);
  EXPECT_FALSE(player->isMoving);
  EXPECT_EQ(player->moveInput, Vector3::zero);

  world.Frames(3);
  WalkRight();
  player->walkTarget = world.Find("Target");
  player->SetControlsLocked(true);
  EXPECT_FALSE(player->controlsEnabled);
  EXPECT_TRUE(player->isMoving);
  EXPECT_EQ(player->moveInput.x, 1);
}

TEST_F(PlayerScene, GroundRayNamesTheGroundAndKeepsItInTheAir) {
  // Standing on the ground it already names: no change to tell the figure of.
  ASSERT_EQ(player->groundObject, world.Find("Ground")) << "its own steps found the ground";
  EXPECT_EQ(player->GroundCheck(1), 0.0f);  // the box's top
  EXPECT_EQ(player->groundObject, world.Find("Ground"));
  player->transform()->SetPosition(Vector3(0, 20, 9));
  EXPECT_EQ(player->GroundCheck(1), 0.0f);  // a miss reports 0
  EXPECT_EQ(player->groundObject, world.Find("Ground"));
  EXPECT_EQ(player->heightAboveGround, 20.0f);
}

}  // namespace
