// The player's figure in the yard: a thrown item leaves toward the target and the shown item hides once
// the character walks on; the stage switch steps over a stage not owned; the look follows progress; the
// ground's name picks the footstep and makes one ground slippery.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/rigidbody.h"
#include "player/figure/character_feedback.h"
#include "player/player_controller.h"
#include "support/test_world.h"
#include "yard.h"

namespace {

using namespace engine;
using player::CharacterFeedback;
using player::PlayerController;
using test_support::TestWorld;

// What the figure throws here: a body that flies straight, far from the yard until cloned.
const char* kPebble = R"(
  - name: Pebble
    position: [100, 50, 12]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {radius: 0.1}}]
)";

struct Figure : ::testing::Test {
  TestWorld world{{"scenes/yard.yaml", player_test::Yard(kPebble)}};
  Ref<PlayerController> player;
  Ref<CharacterFeedback> figure;

  void SetUp() override {
    ASSERT_TRUE(world.Load("yard"));
    player = world.Find("PlayerObject")->GetComponent<PlayerController>();
    figure = world.Find("VisualObject")->GetComponent<CharacterFeedback>();
    world.Seconds(1);
  }
  void Progress(std::string_view key, int value) { player->store->SetInt(std::string(key), value); }
  int Progress(std::string_view key) { return player->store->GetInt(std::string(key)); }
  void OwnItemStage(int stage) {
    Progress("ItemStage1Key", 1);
    Progress("ItemStageKey", stage);
    world.Seconds(0.6);  // the next appearance pass reads the stage
  }
  void ShowItem() {
    figure->StartCoroutine("ShowItem");
    world.Frames(2);
  }
};

TEST_F(Figure, ThrowsTowardTheTargetAndHidesTheItemOnceItWalksOn) {
  OwnItemStage(1);
  ASSERT_EQ(player->itemStage, 1);
  ShowItem();
  EXPECT_TRUE(player->idleMode);
  EXPECT_TRUE(figure->heldItem->activeSelf());

  const Vector3 shotAim = world.Find("ShotAim")->transform()->position();
  player->throwTarget->transform()->SetPosition(shotAim + Vector3(3, 3, 0));
  world.Frames(1);  // the followers turn toward the target
  figure->projectilePrefab = world.Find("Pebble");
  figure->effectPrefab = world.Find("Pebble");
  figure->SetShotSpeed(10);
  figure->StartCoroutine("UseItem");
  world.Frames(2);

  const Ref<GameObject> shot = world.Find("Pebble(Clone)");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->transform()->position().z, 12);
  const Vector3 velocity = shot->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(velocity.magnitude(), std::sqrt(100.0f + 0.25f), 0.01);
  // Up and to the right, within the small downward tilt of the throw.
  EXPECT_NEAR(std::atan2(velocity.y, velocity.x) * Mathf::Rad2Deg, 45 - 2.86f, 0.5);

  // Walking: the item stays for two seconds after its last use, then goes.
  player->PressRightButton();
  world.Seconds(1.5);
  EXPECT_TRUE(player->isMoving);
  EXPECT_TRUE(player->idleMode);
  world.Seconds(1);
  EXPECT_FALSE(player->idleMode);
  EXPECT_EQ(player_test::UnexpectedErrors(world.errors()), std::vector<std::string>{});
}

TEST_F(Figure, HidesTheItemWhenTheStageGoesToNoneThoughTheButtonsWait) {
  OwnItemStage(1);
  ShowItem();
  ASSERT_TRUE(player->idleMode);
  Progress("ItemStageKey", 0);
  world.Seconds(0.6);
  EXPECT_EQ(player->itemStage, 0);
  EXPECT_FALSE(player->idleMode);
}

TEST_F(Figure, StageSwitchStepsOverAStageNotOwned) {
  struct Case {
    bool ownsThird;
    int after;
  };
  for (const Case c : {Case{false, 1}, Case{true, 3}}) {
    Progress("ItemStage3Key", c.ownsThird ? 1 : 0);
    OwnItemStage(1);
    figure->StartCoroutine("ChangeStage", 1);
    world.Seconds(1);
    EXPECT_EQ(player->itemStage, c.after) << c.ownsThird;
    EXPECT_EQ(Progress("ItemStageKey"), c.after) << c.ownsThird;
  }
  EXPECT_TRUE(player->idleMode);  // shown again after the switch
}

TEST_F(Figure, LookFollowsProgress) {
  const Ref<SkeletonAnimation> skeleton = world.Find("VisualObject")->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(skeleton->skeleton()->skinName(), "SkinB");
  EXPECT_FALSE(world.Find("VisualObject/HandLantern")->activeSelf());

  Progress("SkinKeyA", 1);
  Progress("AttachmentKeyA", 1);
  Progress("AttachmentFlag", 1);
  world.Seconds(0.6);
  EXPECT_EQ(skeleton->skeleton()->skinName(), "SkinA");
  EXPECT_EQ(skeleton->skeleton()->FindSlot("badge")->attachmentName(), "badge");
  EXPECT_TRUE(world.Find("VisualObject/HandLantern")->activeSelf());
  EXPECT_EQ(skeleton->state()->GetCurrent(2)->animationName(), "lanternOn");

  Progress("SkinKeyA", 0);
  Progress("SkinFlag", 1);
  Progress("AttachmentKeyA", 0);
  world.Seconds(0.6);
  EXPECT_EQ(skeleton->skeleton()->skinName(), "SkinC");
  EXPECT_EQ(skeleton->skeleton()->FindSlot("badge")->attachmentName(), "");
}

TEST_F(Figure, GroundNamePicksTheStepAndOneGroundIsSlippery) {
  const Ref<GameObject> ground = world.Find("Ground");
  player->groundObject = ground;
  struct Case {
    const char* name;
    int clip;  // index into stepClips
    float surfaceFactor;
  };
  for (const Case c : {Case{"SurfaceName10", 10, 1}, Case{"SurfaceName4", 0, 20}, Case{"Gravel", 2, 20},
                       Case{"SurfaceName1", 8, 20}}) {
    ground->SetName(c.name);
    figure->ChooseStepClip();
    EXPECT_EQ(figure->currentStepClip, figure->stepClips[c.clip]) << c.name;
    EXPECT_EQ(player->surfaceFactor, c.surfaceFactor) << c.name;
  }

  // Walking fires the walk's footstep events: each puts the step on the side behind the facing.
  player->PressRightButton();
  world.Seconds(1);
  EXPECT_EQ(player->stepSide, -1);
}

}  // namespace
