// The follow camera beside the player as the game has it: its targets from where the player stands, its
// easing, the way home while a conversation or a shown item keeps the player busy, and the vertical
// follow.

#include <gtest/gtest.h>

#include <cmath>

#include "camera_player.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "player/camera/camera_follow_2d.h"
#include "support/test_world.h"

namespace {

using player::CameraFollow2D;
using test_support::TestWorld;

std::string Scene(float px, float py, const std::string& follow, const std::string& more) {
  return camera_test::PlayerObjects(px, py) + more +
         "  - name: Main\n"
         "    tag: MainCamera\n"
         "    position: [0, 0, -10]\n"
         "    components: [{Camera: {orthographic: true, orthographicSize: 5}}, {CameraFollow2D: " +
         follow + "}]\n";
}

/// The player placed at (px, py). Without `floor` it floats where it was placed: its gravity is off, so
/// the heights the follow compares stay exact.
struct Fixture {
  explicit Fixture(float px, float py, const std::string& follow = "{}", bool floor = false,
                   const std::string& more = "")
      : test({{"scenes/view.yaml", Scene(px, py, follow, (floor ? camera_test::kFloor : "") + more)}}) {
    EXPECT_TRUE(test.Load("view"));
    player = camera_test::ThePlayer(test);
    if (!floor) player->body->SetUseGravity(false);
  }
  Ref<CameraFollow2D> follow() { return test.Find("Main")->GetComponent<CameraFollow2D>(); }
  Ref<Camera> camera() { return test.Find("Main")->GetComponent<Camera>(); }
  Vector3 position() { return test.Find("Main")->transform()->position(); }
  float playerX() { return player->transform()->position().x; }
  /// Puts the floating player elsewhere, as an arrival does.
  void MovePlayer(float x, float y) { player->transform()->SetPosition({x, y, 9}); }
  TestWorld test;
  Ref<player::PlayerController> player;
};

TEST(CameraFollow2D, StartSetsTheZoomTheAimAndTheBackdrop) {
  Fixture f(0, 1);
  f.test.Frames(1);
  EXPECT_FLOAT_EQ(f.follow()->startSize, 5);
  EXPECT_FLOAT_EQ(f.follow()->minSize, 4.35f);
  EXPECT_FLOAT_EQ(f.follow()->targetSize, 4.35f);
  EXPECT_NEAR(f.camera()->orthographicSize(), 4.35f, 1e-5);
  // The player's own aim point and backdrop, children of PlayerObject.
  EXPECT_EQ(f.player->throwTarget->transform()->position(), Vector3(0, 0, -9));
  EXPECT_EQ(f.player->backdrop->transform()->localScale(), Vector3(7.26f, 7.26f, 7.26f));
  EXPECT_TRUE(f.player->backdrop->activeSelf());
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(CameraFollow2D, HorizontalTargetIsATenthOfThePlayersXWithinTheLimits) {
  struct Case {
    float px;
    float targetX;
  };
  for (const Case c : {Case{3, 0.3f}, {4, 0.4f}, {9, 0.4f}, {-4, -0.4f}, {-7, -0.4f}, {0, 0}}) {
    Fixture f(c.px, 1);
    f.test.Frames(1);
    EXPECT_NEAR(f.follow()->targetX, c.targetX, 1e-6) << "player x " << c.px;
    EXPECT_NEAR(f.follow()->targetSize, std::fabs(c.px) / 20 + 4.35f, 1e-5) << "player x " << c.px;
  }

  // Following fully, the target is the player's x while it walks left, and stays where it was once the
  // player has passed the limit.
  Fixture f(2, 0, "{followXFully: true}", true);
  f.test.Frames(1);
  EXPECT_FLOAT_EQ(f.follow()->targetX, 2);
  ASSERT_TRUE(camera_test::WalkUntil(f.test, KeyCode::LeftArrow, [&] { return f.playerX() < 0; }));
  EXPECT_NEAR(f.follow()->targetX, f.playerX(), 0.1f) << "the player walked left";
  ASSERT_TRUE(camera_test::WalkUntil(f.test, KeyCode::LeftArrow, [&] { return f.playerX() < -6; }));
  const float left = f.follow()->targetX;
  EXPECT_GT(left, -4);
  EXPECT_LT(left, -3.8f);
  camera_test::Press(f.test, KeyCode::LeftArrow, 30);
  EXPECT_LT(f.playerX(), -6.5f);
  EXPECT_FLOAT_EQ(f.follow()->targetX, left);
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(CameraFollow2D, BandAndLiftFollowThePlayersHeight) {
  struct Case {
    float py;
    const char* follow;
    float bandOffsetY;
  };
  for (const Case c : {Case{0.1f, "{}", 0.1f},
                       {0.269f, "{}", 0},
                       {0.5f, "{}", 0},
                       {-0.366f, "{}", 0},
                       {-0.5f, "{ignoreBandBottom: true}", -0.5f},
                       {0.1f, "{baseY: 2}", 2.1f}}) {
    Fixture f(0, c.py, c.follow);
    f.test.Frames(1);
    EXPECT_NEAR(f.follow()->bandOffsetY, c.bandOffsetY, 1e-6) << "player y " << c.py << " " << c.follow;
  }

  // At x = 0 a player above the ground line raises the view by 10/15, one below lowers it.
  Fixture f(0, 1);
  f.test.Frames(1);
  EXPECT_NEAR(f.follow()->liftY, -10.0f / 15, 1e-6);
  f.MovePlayer(0, -1);
  f.test.Frames(1);
  EXPECT_NEAR(f.follow()->liftY, 10.0f / 15, 1e-6);
  f.MovePlayer(3, 0);  // exactly at 0 the lift keeps its value
  f.test.Frames(1);
  EXPECT_NEAR(f.follow()->liftY, 10.0f / 15, 1e-6);

  // The camera settles on the band offset minus the lift.
  f.MovePlayer(0, 1);
  f.test.Seconds(20);
  EXPECT_NEAR(f.position().y, 10.0f / 15, 1e-3);
  EXPECT_NEAR(f.position().x, 0, 1e-3);
  EXPECT_NEAR(f.camera()->orthographicSize(), 4.35f, 1e-3);
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(CameraFollow2D, TheFirstStepAfterAResetGoesFourThirdsOfTheWay) {
  Fixture f(3, 1);
  f.test.Frames(2);
  Ref<CameraFollow2D> follow = f.follow();
  f.test.Find("Main")->transform()->SetPosition({0, 0, -10});
  follow->xEaseTime = 0;
  follow->FollowStep();
  EXPECT_NEAR(f.position().x, 0.4f, 1e-5);  // 4/3 of the target 0.3
}

TEST(CameraFollow2D, AFrameOfNoTimeBeforeTheEaseHasRisenLeavesTheCameraWhereItIs) {
  Fixture f(3, 1);
  Time::SetTimeScale(0);
  f.test.Frames(2);
  EXPECT_EQ(f.follow()->xEaseTime, 0);
  EXPECT_EQ(f.position(), Vector3(0, 0, -10));
  Time::SetTimeScale(1);
  f.test.Seconds(20);
  EXPECT_NEAR(f.position().x, 0.3f, 1e-3);
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(CameraFollow2D, AConversationSendsTheCameraHome) {
  // The player walks right to the ferryman and talks to him.
  Fixture f(0, 0, "{baseY: 1}", true, camera_test::Conversation(7));
  f.test.Frames(1);
  ASSERT_TRUE(camera_test::WalkUntil(f.test, KeyCode::RightArrow, [&] { return f.playerX() > 5.8f; }));
  f.test.Seconds(10);
  EXPECT_NEAR(f.position().x, 0.4f, 1e-2) << "at the limit of the follow";
  EXPECT_GT(f.camera()->orthographicSize(), 4.6f) << "zoomed out with the distance";
  camera_test::Press(f.test, KeyCode::Space);
  f.test.Frames(1);
  ASSERT_TRUE(f.player->levelInputBlock) << "the conversation holds the player";
  f.test.Seconds(20);
  EXPECT_NEAR(f.position().x, 0, 1e-3);
  EXPECT_NEAR(f.position().y, 1, 1e-3);
  EXPECT_NEAR(f.camera()->orthographicSize(), 5, 1e-3);
  EXPECT_EQ(f.follow()->playerDistanceX, 0);
  EXPECT_TRUE(f.player->levelInputBlock);
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(CameraFollow2D, AConversationLowersTheViewUntilThePlayerStandsClearAboveThePanel) {
  // At home (baseY 1, size 5) the player's feet stand at 0.4 of the view's height; during the
  // conversation at 0.3 × the aspect of it, at most 0.6, and never lower than at home.
  struct Case {
    float aspect;
    float feet;
  };
  for (const Case c : {Case{4.0f / 3, 0.4f}, {16.0f / 9, 0.3f * 16 / 9}, {19.5f / 9, 0.6f}}) {
    Fixture f(-3, 0, "{baseY: 1, conversationFloor: 0.3}", true, camera_test::Conversation(0));
    f.camera()->SetAspect(c.aspect);
    const auto feet = [&] { return f.camera()->WorldToViewportPoint(f.player->transform()->position()).y; };
    f.test.Frames(1);
    ASSERT_TRUE(camera_test::WalkUntil(f.test, KeyCode::RightArrow, [&] { return f.playerX() > -1.5f; }));
    f.test.Seconds(8);
    const float walking = feet();
    camera_test::Press(f.test, KeyCode::Space);
    f.test.Seconds(8);
    ASSERT_TRUE(f.player->levelInputBlock);
    EXPECT_NEAR(feet(), c.feet, 0.01f) << "talking, at " << c.aspect;

    // Page by page to its end; then the view comes back.
    for (int page = 0; page < 12 && f.player->levelInputBlock; ++page) {
      camera_test::Press(f.test, KeyCode::Space);
      f.test.Seconds(1.5);
    }
    ASSERT_FALSE(f.player->levelInputBlock) << "the conversation ended";
    f.test.Seconds(8);
    EXPECT_NEAR(feet(), walking, 0.01f) << "after, at " << c.aspect;
    EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
  }
}

TEST(CameraFollow2D, AShownItemKeepsTheCameraWhereItWasWithoutTheWayHome) {
  Fixture f(6, 0, "{returnHomeWhenBusy: false}", true);
  // Before the player's start: it carries the first two item stages and has the first in hand.
  for (const char* key : {"ItemStageKey", "ItemStage1Key", "ItemStage2Key"}) f.player->store->SetInt(key, 1);
  f.test.Seconds(10);
  ASSERT_FALSE(f.player->idleMode);
  const Vector3 before = f.position();
  const float size = f.camera()->orthographicSize();
  EXPECT_NEAR(before.x, 0.4f, 1e-2);
  camera_test::Press(f.test, KeyCode::E);  // the next item stage, which shows the item
  f.test.Seconds(0.6);
  ASSERT_TRUE(f.player->idleMode) << "the player holds its item up";
  f.test.Seconds(3);
  ASSERT_TRUE(f.player->idleMode);
  EXPECT_NEAR(f.position().x, before.x, 1e-2);
  EXPECT_FLOAT_EQ(f.camera()->orthographicSize(), size);
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(CameraFollow2D, VerticalFollowSettlesWithinItsLimits) {
  Fixture low(0, -3, "{following: false, followVertically: true, minFollowY: -1}");
  low.test.Seconds(10);
  EXPECT_NEAR(low.position().y, -1, 1e-3);
  EXPECT_TRUE(low.player->allowHighWalk);

  Fixture high(0, 3500, "{following: false, followVertically: true}");
  high.test.Frames(1);
  EXPECT_GT(high.position().y, 3000);  // above height 10 the start puts the camera at the player
  high.test.Seconds(10);
  EXPECT_NEAR(high.position().y, 3000, 1e-2);

  // Both steps together settle at (3 × targetY + T) / 4, T being the follow step's target.
  Fixture both(0, 2, "{followVertically: true, verticalOffset: 1}");
  both.test.Seconds(30);
  const float t = 0 - (-10.0f / 15) + 0;
  EXPECT_NEAR(both.position().y, (3 * 3 + t) / 4, 1e-2);
  EXPECT_TRUE(both.test.errors().empty()) << both.test.errors().front();
}

}  // namespace
