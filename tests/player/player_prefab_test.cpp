// The shipped player and what it keeps, in the shipped yard: the figure starts on idle, the HUD arrow
// walks the character, the jump key lifts it and it lands again, all without an error. Then the player
// script's animator operations on the real HUD: health icons, hits, death and the HUD's shared bool.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/screen_rect.h"
#include "names/keys.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/dialogue/hud_overlay.h"
#include "support/test_world.h"
#include "yard.h"

namespace {

using namespace engine;
using player::PlayerController;
using test_support::TestWorld;

struct Yard : ::testing::Test {
  TestWorld world;
  Ref<PlayerController> player;
  Ref<SkeletonAnimation> figure;

  void SetUp() override {
    ASSERT_TRUE(world.Load("PlayerYard"));
    player = world.Find("PlayerObject")->GetComponent<PlayerController>();
    figure = world.Find("VisualObject")->GetComponent<SkeletonAnimation>();
    world.Seconds(1);  // the character settles on the ground
  }
  float x() const { return player->transform()->position().x; }
  float y() const { return player->transform()->position().y; }
};

TEST_F(Yard, StandsOnIdleThenWalksAndJumpsWithoutAnError) {
  EXPECT_TRUE(player->isGrounded);
  EXPECT_NEAR(y(), 0, 0.1);
  EXPECT_EQ(figure->animationName(), "idle");

  // Walking right by the HUD's arrow: a finger held on it.
  Rect arrow;
  ASSERT_TRUE(UiScreenRect(*world.Find("RightArrow"), &arrow));
  const float start = x();
  InputFeed::TouchDown(0, arrow.center().x, arrow.center().y);
  world.Seconds(1);
  EXPECT_GT(x(), start + 2);
  EXPECT_EQ(player->facing, 1);
  EXPECT_EQ(figure->animationName(), "walk");
  InputFeed::TouchUp(0, arrow.center().x, arrow.center().y);
  world.Seconds(1);
  EXPECT_FALSE(player->isMoving);

  // The jump key: up in the air, down again, back on idle.
  InputFeed::KeyDown(KeyCode::UpArrow);
  world.Seconds(0.3);
  InputFeed::KeyUp(KeyCode::UpArrow);
  EXPECT_GT(y(), 0.8);
  EXPECT_FALSE(player->isGrounded);
  EXPECT_EQ(figure->animationName(), "jump");
  world.Seconds(2);
  EXPECT_TRUE(player->isGrounded);
  EXPECT_NEAR(y(), 0, 0.1);
  EXPECT_EQ(player->transform()->position().z, 9);

  EXPECT_EQ(player_test::UnexpectedErrors(world.errors()), std::vector<std::string>{});
}

TEST_F(Yard, TheAimMarkerShowsUnderTheFingerAndRipplesAwayWhereTheAimEnds) {
  player->store->SetInt(std::string(names::ItemStage1Key), 1);
  player->store->SetInt(std::string(names::ItemStageKey), 1);
  world.Seconds(1.5);  // the figure readies the item and lets touches through
  ASSERT_EQ(player->itemStage, 1);
  const Ref<GameObject> marker = player->aimMarker;
  auto alpha = [&] { return marker->GetComponent<SpriteRenderer>()->color().a; };
  EXPECT_EQ(alpha(), 0) << "no aim, no marker";

  InputFeed::TouchDown(0, 760, 420);
  world.Frames(2);
  InputFeed::TouchMove(0, 560, 520);
  world.Seconds(0.3);
  ASSERT_TRUE(player->isAiming);
  EXPECT_GT(alpha(), 0.8f) << "it shows while the finger aims";
  // Under the finger, as far as the camera's following since the finger's last move lets one say.
  const Vector3 finger = Camera::main()->ScreenToWorldPoint(Vector3(560, 520, 0));
  EXPECT_NEAR(marker->transform()->position().x, finger.x, 0.1f);
  EXPECT_NEAR(marker->transform()->position().y, finger.y, 0.1f);

  InputFeed::TouchUp(0, 560, 520);
  world.Frames(1);
  EXPECT_FALSE(player->isAiming);
  ASSERT_TRUE(player->aimAnimation->IsPlaying("MarkerAnimation"));
  // While it ripples, the throw point holds where the throw went; the lifted finger is still listed.
  const Vector3 held(1, 2, -9);
  player->throwTarget->transform()->SetPosition(held);
  EXPECT_EQ(player->ThrowPoint(0), held);
  world.Seconds(0.5);
  EXPECT_EQ(alpha(), 0) << "faded where the aim ended";

  InputFeed::TouchDown(0, 560, 520);
  world.Frames(1);
  EXPECT_NE(player->ThrowPoint(0), held) << "a new aim follows the finger again";
  EXPECT_NEAR(player->ThrowPoint(0).x, finger.x, 0.1f);
  InputFeed::TouchUp(0, 560, 520);
  world.Frames(1);
  EXPECT_EQ(player_test::UnexpectedErrors(world.errors()), std::vector<std::string>{});
}

bool Flag(const Ref<GameObject>& object, std::string_view name) {
  return object->GetComponent<Animator>()->GetBool(name);
}

TEST_F(Yard, HealthIconsShowTheHealthLeft) {
  struct Case {
    int health;
    bool lost1, warn1, lost2, lost3;
  };
  for (const Case c : {Case{4, false, false, false, false}, Case{3, false, false, false, false},
                       Case{2, false, false, false, true}, Case{1, false, true, true, true},
                       Case{0, true, false, true, true}, Case{-1, true, false, true, true}}) {
    player->health = c.health;
    player->RefreshHealthIcons();
    EXPECT_EQ(Flag(player->healthIcon1, "Lost"), c.lost1) << c.health;
    EXPECT_EQ(Flag(player->healthIcon1, "Warn"), c.warn1) << c.health;
    EXPECT_EQ(Flag(player->healthIcon2, "Lost"), c.lost2) << c.health;
    EXPECT_EQ(Flag(player->healthIcon3, "Lost"), c.lost3) << c.health;
  }
}

TEST_F(Yard, HitsLandOnlyInTheHitStateAndTheLastPointKills) {
  const Ref<Animator> model = player->modelObject->GetComponent<Animator>();
  EXPECT_FALSE(player->TakeHitIfInState(player->gameObject(), 5));
  EXPECT_EQ(player->health, 3);

  model->Play("Hit");
  world.Frames(1);
  EXPECT_TRUE(player->TakeHitIfInState(player->gameObject(), 5));  // one point, whatever the amount
  EXPECT_EQ(player->health, 2);
  world.Frames(1);
  EXPECT_TRUE(model->GetCurrentAnimatorStateInfo(0).IsName("Hurt"));

  player->health = 1;
  player->TakeDamage(player->gameObject(), "Hurt", 1);
  world.Frames(1);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(model->GetCurrentAnimatorStateInfo(0).IsName("Death"));
  EXPECT_TRUE(Flag(player->healthIcon1, "Lost"));
  player->TakeDamage(player->gameObject(), "Hurt", 1);
  EXPECT_EQ(player->health, 0);
}

TEST_F(Yard, HudBoolsAndTheViewerPanelsFlags) {
  player->SetHealthIconsFlag(true);
  player->SetPanelFlag(true);
  player->SetStartObjectFlag(true);
  player->SetAnimatorFlag(true);
  for (const Ref<GameObject>& icon : {player->healthIcon1, player->healthIcon2, player->healthIcon3})
    EXPECT_TRUE(Flag(icon, "HudShowBool"));
  EXPECT_TRUE(Flag(player->hudPanelB, "HudShowBool"));
  EXPECT_TRUE(Flag(player->startObject, "HudShowBool"));
  EXPECT_TRUE(player->characterAnimator->GetBool("Active"));
  player->SetHealthIconsFlag(false);
  EXPECT_FALSE(Flag(player->healthIcon2, "HudShowBool"));

  screens::HudOverlay& panel = *player->linkedScript->panel;
  panel.shown = false, panel.closing = false;
  player->SwapLinkedStateFlags();
  EXPECT_FALSE(panel.closing);  // nothing to end
  panel.shown = true;
  player->SwapLinkedStateFlags();
  EXPECT_FALSE(panel.shown);
  EXPECT_TRUE(panel.closing);
}

}  // namespace
