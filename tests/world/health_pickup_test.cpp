// A heart that drops and settles, taken by the real player walking into it a second after it appears: it
// heals a point and rises over the player's head until its clip removes it.

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using test_support::GetField;
using world_test::WorldScene;

TEST(HealthPickup, LandsThenHealsThePlayerWhoWalksIntoItAndRidesAboveUntilItsClipEnds) {
  WorldScene scene("glade", R"(
  - {name: Heart, prefab: prefabs/world/health_pickup.yaml, position: [2, 2, 5], rotation: [0, 0, 30]}
)",
                   -1);
  scene.player->health = 2;
  scene.Frames(1);
  EXPECT_EQ(scene.Find("Heart")->transform()->position().z, 9);
  EXPECT_EQ(scene.Find("Heart")->transform()->rotation(), Quaternion::identity);
  scene.Seconds(1.5);
  // Touching down ended its trail and pinned it to falling straight.
  EXPECT_FALSE(scene.Get<ParticleSystem>("Heart/Trail")->loop());
  EXPECT_EQ(int(scene.Get<Rigidbody>("Heart")->constraints()), 122);

  scene.Walk(+1, 0.6);
  const Ref<Component> heart = scene.Find("Heart")->GetComponent("HealthPickup");
  ASSERT_TRUE(GetField(heart, "taken").AsBool());
  EXPECT_EQ(scene.player->health, 3);
  scene.Frames(1);
  const Vector3 p = scene.PlayerPosition();
  EXPECT_NEAR(scene.Find("Heart")->transform()->position().x, p.x, 1e-3f);
  EXPECT_NEAR(scene.Find("Heart")->transform()->position().y, p.y + 2.5f, 1e-3f);
  EXPECT_TRUE(scene.Get<Rigidbody>("Heart")->isKinematic());
  EXPECT_TRUE(GetField(heart, "effectsPlayed").AsBool());
  scene.Seconds(1.1);
  EXPECT_FALSE(scene.Find("Heart")) << "its clip ended and removed it";
}

TEST(HealthPickup, NotInItsFirstSecondNorForAPlayerWithoutHealth) {
  WorldScene scene("glade", R"(
  - {name: Heart, prefab: prefabs/world/health_pickup.yaml, position: [0, 0.5, 9]}
)",
                   0);
  const Ref<Component> heart = scene.Find("Heart")->GetComponent("HealthPickup");
  scene.Seconds(0.9);
  EXPECT_FALSE(GetField(heart, "taken").AsBool());
  scene.player->health = 0;
  scene.Seconds(0.5);
  EXPECT_FALSE(GetField(heart, "taken").AsBool());
  scene.player->health = 3;
  scene.Frames(1);
  EXPECT_TRUE(GetField(heart, "taken").AsBool()) << "taken at full health too";
  EXPECT_EQ(scene.player->health, 3);
}

}  // namespace
