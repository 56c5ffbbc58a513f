// A ball a thrown item knocks high away from the real player, and the mark that the player has gone past
// it, which clears the way on later visits.

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "world/world_scene.h"

namespace {

using world_test::ThrowItem;
using world_test::WorldScene;

constexpr const char* kPost = R"(
  - {name: Ball, prefab: prefabs/world/bouncing_body.yaml, position: [0, 0.4, 9]}
)";

// The player stands at x = -3 and the ball at x = 0, so away from the player means a positive x
// speed.
TEST(BouncingBody, AThrownItemKnocksItUpAndAwayFromThePlayer) {
  WorldScene scene("orchard", kPost, -3);
  scene.Frames(2);
  const Ref<Rigidbody> ball = scene.Get<Rigidbody>("Ball");
  EXPECT_EQ(scene.Find("Ball")->transform()->position().z, 9) << "at rest, at the player's depth";
  ThrowItem({-2, 0.4f, 12}, {12, 0, 0});
  for (int frame = 0; frame < 30 && ball->isKinematic(); ++frame) scene.Frames(1);
  ASSERT_FALSE(ball->isKinematic());
  EXPECT_EQ(ball->velocity().x, 5) << "the player stands to its left";
  // The lower bound leaves half a unit for the gravity that may already have slowed the ball when
  // it is read.
  EXPECT_GE(ball->velocity().y, 12 - 0.5f);
  EXPECT_LE(ball->velocity().y, 14);
  scene.Frames(1);
  EXPECT_EQ(scene.Find("Ball")->transform()->position().z, 12) << "rising, it goes to the back";
}

TEST(BouncingBody, WhileTheCoverShowsAHitDoesNothing) {
  WorldScene scene("orchard", kPost, -3);
  scene.Frames(2);
  // A cover that is only one tenth opaque is already enough to block the hit.
  scene.Get<Image>("OverlayObject")->color.a = 0.1f;
  ThrowItem({-2, 0.4f, 12}, {12, 0, 0});
  // At 12 units a second the item has time for 6 units, from x = -2 well past the ball at x = 0.
  scene.Seconds(0.5);
  EXPECT_TRUE(scene.Get<Rigidbody>("Ball")->isKinematic());
}

TEST(BouncingBody, ThePlayerGoingLeftPastItClearsTheWayOnLaterVisits) {
  WorldScene scene("orchard", kPost, -3);
  scene.Frames(2);
  // The two walks stop on either side of x = -4.5, showing that the mark is not set too early. The
  // blocker stays for the rest of this visit and is missing only after the reload.
  scene.Walk(-1, 0.2);
  ASSERT_GT(scene.PlayerPosition().x, -4.5f);
  EXPECT_EQ(scene.player->store->GetInt(std::string(names::BouncerPassedKey)), 0);
  scene.Walk(-1, 0.5);
  ASSERT_LT(scene.PlayerPosition().x, -4.5f);
  EXPECT_EQ(scene.player->store->GetInt(std::string(names::BouncerPassedKey)), 1);
  EXPECT_TRUE(scene.Find("Ball/Blocker"));
  ASSERT_TRUE(scene.Reload());
  scene.Frames(1);
  EXPECT_FALSE(scene.Find("Ball/Blocker"));
}

}  // namespace
