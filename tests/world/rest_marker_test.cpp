// A log at rest shows its hidden mark, keeps the mark at its x as it is pushed along, and leaves once a
// set piece has run.

#include <gtest/gtest.h>

#include "world/world_scene.h"

namespace {

using world_test::WorldScene;

TEST(FallCheck, TheHiddenMarkShowsWhereTheLogRestsAndFollowsItUntilTheSetPieceEnds) {
  WorldScene scene("clearing", R"(
  - {name: Fall, prefab: prefabs/world/rest_marker.yaml, position: [3, 0.2, 9]}
)",
                   -6);
  ASSERT_FALSE(scene.Find("Fall/RestMark")->activeSelf());
  scene.Frames(1);
  ASSERT_TRUE(scene.Find("Fall/RestMark")->activeSelf()) << "shown, although hidden, once the log rests";
  EXPECT_TRUE(scene.errors().empty()) << scene.errors().front();

  // Pushed along, the log takes its mark with it.
  scene.Get<Rigidbody>("Fall/Log")->SetVelocity({2, 0, 0});
  scene.Seconds(0.5);
  EXPECT_NEAR(scene.Find("Fall/RestMark")->transform()->position().x,
              scene.Find("Fall/Log")->transform()->position().x, 0.05f);
  EXPECT_GT(scene.Find("Fall/RestMark")->transform()->position().x, 3.2f);

  scene.player->levelInputBlock = true;
  scene.Frames(2);
  EXPECT_TRUE(scene.Find("Fall/Log")->activeSelf());
  scene.player->levelInputBlock = false;
  scene.Frames(1);
  EXPECT_FALSE(scene.Find("Fall/Log")->activeSelf());
  EXPECT_TRUE(scene.Find("Fall/RestMark")->activeSelf());
}

}  // namespace
