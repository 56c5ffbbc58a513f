// The follow camera: its targets from the player's position, its easing, the way home while the player
// is busy, and the vertical follow.

#include <gtest/gtest.h>

#include <cmath>

#include "camera_player.h"
#include "engine/render/camera.h"
#include "player/camera/camera_follow_2d.h"
#include "support/test_world.h"

namespace {

using player::CameraFollow2D;
using test_support::TestWorld;

std::string Scene(float px, float py, const std::string& follow = "{}") {
  return camera_test::PlayerObjects(px, py) +
         "  - name: Main\n"
         "    tag: MainCamera\n"
         "    position: [0, 0, -10]\n"
         "    components: [{Camera: {orthographic: true, orthographicSize: 5}}, {CameraFollow2D: " +
         follow + "}]\n";
}

struct Fixture {
  explicit Fixture(float px, float py, const std::string& follow = "{}")
      : test({{"scenes/view.yaml", Scene(px, py, follow)}}) {
    EXPECT_TRUE(test.Load("view"));
  }
  Ref<CameraFollow2D> follow() { return test.Find("Main")->GetComponent<CameraFollow2D>(); }
  Ref<Camera> camera() { return test.Find("Main")->GetComponent<Camera>(); }
  Vector3 position() { return test.Find("Main")->transform()->position(); }
  Ref<test_support::FieldsOnlyPlayer> player() {
    return test.Find("PlayerObject")->GetComponent<test_support::FieldsOnlyPlayer>();
  }
  void MovePlayer(float x, float y) { test.Find("PlayerObject")->transform()->SetPosition({x, y, 9}); }
  TestWorld test;
};

TEST(CameraFollow2D, StartSetsTheZoomTheAimAndTheBackdrop) {
  Fixture f(0, 1);
  f.test.Frames(1);
  EXPECT_FLOAT_EQ(f.follow()->startSize, 5);
  EXPECT_FLOAT_EQ(f.follow()->minSize, 4.35f);
  EXPECT_FLOAT_EQ(f.follow()->targetSize, 4.35f);
  EXPECT_NEAR(f.camera()->orthographicSize(), 4.35f, 1e-5);
  EXPECT_EQ(f.test.Find("ThrowTarget")->transform()->position(), Vector3(0, 0, -9));
  EXPECT_EQ(f.test.Find("Backdrop")->transform()->localScale(), Vector3(7.26f, 7.26f, 7.26f));
  EXPECT_TRUE(f.test.Find("Backdrop")->activeSelf());
  EXPECT_TRUE(f.test.errors().empty());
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

  // Following fully, a player left of the limit leaves the target where it was.
  Fixture f(2, 1, "{followXFully: true}");
  f.test.Frames(1);
  EXPECT_FLOAT_EQ(f.follow()->targetX, 2);
  f.MovePlayer(-5, 1);
  f.test.Frames(1);
  EXPECT_FLOAT_EQ(f.follow()->targetX, 2);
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
  EXPECT_TRUE(f.test.errors().empty());
}

TEST(CameraFollow2D, ABusyPlayerSendsTheCameraHome) {
  Fixture f(6, 0.1f, "{baseY: 1}");
  f.test.Seconds(10);
  EXPECT_NEAR(f.position().x, 0.4f, 1e-2);
  f.player()->levelInputBlock = true;
  f.test.Seconds(20);
  EXPECT_NEAR(f.position().x, 0, 1e-3);
  EXPECT_NEAR(f.position().y, 1, 1e-3);
  EXPECT_NEAR(f.camera()->orthographicSize(), 5, 1e-3);
  EXPECT_EQ(f.follow()->playerDistanceX, 0);

  // Without the way home the busy camera stays where it was.
  f.follow()->returnHomeWhenBusy = false;
  f.player()->levelInputBlock = false;
  f.test.Seconds(10);
  f.player()->idleMode = true;
  const Vector3 before = f.position();
  const float size = f.camera()->orthographicSize();
  f.test.Seconds(5);
  EXPECT_NEAR(f.position().x, before.x, 1e-2);
  EXPECT_FLOAT_EQ(f.camera()->orthographicSize(), size);
}

TEST(CameraFollow2D, VerticalFollowSettlesWithinItsLimits) {
  Fixture low(0, -3, "{following: false, followVertically: true, minFollowY: -1}");
  low.test.Seconds(10);
  EXPECT_NEAR(low.position().y, -1, 1e-3);
  EXPECT_TRUE(low.player()->allowHighWalk);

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
}

}  // namespace
