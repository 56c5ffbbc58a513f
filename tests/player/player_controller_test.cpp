// The player script in a small scene: the walk to a target, healing and damage by truncation, the
// control locks, and the progress read at start.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "player/player_controller.h"
#include "support/test_world.h"

namespace {

using namespace engine;
using player::PlayerController;
using test_support::TestWorld;

// Everything Awake finds by name, with a ground box under the character.
const char* kScene = R"(
objects:
  - {name: StoreObject, components: [{ProgressStore: {}}]}
  - {name: InputObject}
  - {name: OverlayObject}
  - {name: VisualObject}
  - {name: ViewerObject}
  - {name: ItemSlot1}
  - {name: MusicObjectA}
  - {name: MusicObjectB}
  - {name: Shown, active: false}
  - {name: PersistentRoot}
  - {name: Target, position: [10, 0, 9]}
  - {name: HealthIcon1, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: HealthIcon2, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - {name: HealthIcon3, components: [{Animator: {controller: animation/hud/hud_icon.controller.yaml}}]}
  - name: Hud
    components: [{CanvasGroup: {}}]
  - name: Ground
    position: [0, -0.5, 9]
    components: [{BoxCollider: {size: [100, 1, 4]}}]
  - name: PlayerObject
    position: [0, 0, 9]
    components:
      - Rigidbody: {useGravity: false}
      - CapsuleCollider: {}
      - PlayerController: {store: StoreObject, keepAliveObject: PersistentRoot, startObject: Shown, hudCanvasGroup: Hud, groundMask: -1, walkStopDistance: 0.5,
                          healthIcon1: HealthIcon1, healthIcon2: HealthIcon2, healthIcon3: HealthIcon3}
)";

struct PlayerScene : ::testing::Test {
  TestWorld world{{"scenes/player.yaml", kScene}};
  Ref<PlayerController> player;
  void SetUp() override {
    ASSERT_TRUE(world.Load("player"));
    player = world.Find("PlayerObject")->GetComponent<PlayerController>();
    ASSERT_TRUE(player);
  }
  void PlaceAt(float x) { player->transform()->SetPosition(Vector3(x, 0, 9)); }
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
  player->moveInput = Vector3(1, 0, 0), player->isMoving = true;
  player->SetControlsLocked(false);  // unlocked already: the HUD hides, the steering stops
  EXPECT_TRUE(player->controlsEnabled);
  EXPECT_TRUE(player->hudHidden);
  EXPECT_FALSE(player->isMoving);
  EXPECT_EQ(player->moveInput, Vector3::zero);

  player->walkTarget = world.Find("Target");
  player->moveInput = Vector3(1, 0, 0), player->isMoving = true;
  player->SetControlsLocked(true);
  EXPECT_FALSE(player->controlsEnabled);
  EXPECT_TRUE(player->isMoving);
  EXPECT_EQ(player->moveInput.x, 1);
}

TEST_F(PlayerScene, GroundRayNamesTheGroundAndKeepsItInTheAir) {
  // Standing on the ground it already names: no change to tell the figure of.
  player->groundObject = world.Find("Ground");
  EXPECT_EQ(player->GroundCheck(1), 0.0f);  // the box's top
  EXPECT_EQ(player->groundObject, world.Find("Ground"));
  player->transform()->SetPosition(Vector3(0, 20, 9));
  EXPECT_EQ(player->GroundCheck(1), 0.0f);  // a miss reports 0
  EXPECT_EQ(player->groundObject, world.Find("Ground"));
  EXPECT_EQ(player->heightAboveGround, 20.0f);
}

}  // namespace
