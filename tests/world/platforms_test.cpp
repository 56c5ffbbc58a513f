// The platform prefabs under the real player: a lift that rises while stood on, a ledge solid only from
// above, a fence the player pushes through, and a raft driven by walking on it.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "player/ground_probe_sensor.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using world_test::WorldScene;

TEST(Lift, RisesWhileThePlayerStandsOnItLeftOfItsStopMarker) {
  WorldScene scene("lifts", R"(
  - {name: Lift, prefab: prefabs/world/lift.yaml, position: [4, 0.5, 9]}
)",
                   4, 0.7f);
  scene.Seconds(0.3);
  ASSERT_EQ(scene.player->groundObject, scene.Find("Lift"));
  const float start = scene.Find("Lift")->transform()->position().y;
  scene.Seconds(1);
  EXPECT_NEAR(scene.Find("Lift")->transform()->position().y, start + 1, 0.05f);
  EXPECT_GT(scene.PlayerPosition().y, start + 0.8f) << "the player rides up with it";

  // Right of the marker it stays where it is.
  scene.Find("Lift/StopMarker")->transform()->SetPosition({3, 0, 9});
  const float stopped = scene.Find("Lift")->transform()->position().y;
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Find("Lift")->transform()->position().y, stopped);
}

TEST(OneWayPlatform, PassableFromBelowAndSolidUnderfoot) {
  WorldScene scene("ledges", R"(
  - {name: Ledge, prefab: prefabs/world/one_way_platform.yaml, position: [0, 3, 9]}
)",
                   0);
  scene.Frames(2);
  const Ref<Collider> ledge = scene.Get<Collider>("Ledge");
  EXPECT_TRUE(ledge->isTrigger()) << "the player stands below its underside";

  // Thrown up through it, the player comes down on it and stands.
  scene.player->Bounce(8);
  scene.Seconds(3);
  EXPECT_FALSE(ledge->isTrigger());
  EXPECT_EQ(scene.player->groundObject, scene.Find("Ledge"));
  EXPECT_NEAR(scene.PlayerPosition().y, 3.15f, 0.1f);
}

TEST(LatchedPassPlatform, LetsThePlayerThroughOnceTouchedAndStandsFirmBehind) {
  WorldScene scene("reeds", R"(
  - {name: Fence, prefab: prefabs/world/latched_platform.yaml, position: [3, 0, 9]}
)",
                   0);
  // The fence reads what the player's forward probe hit.
  scene.Find("PlayerObject")->AddComponent<player::GroundProbeSensor>();
  scene.Frames(2);
  const Ref<Collider> fence = scene.Get<Collider>("Fence");
  EXPECT_FALSE(fence->isTrigger());

  scene.Walk(+1, 1.5);
  EXPECT_GT(scene.PlayerPosition().x, 4) << "the player went through the fence";
  scene.Walk(+1, 0.6);
  scene.Frames(2);
  EXPECT_GT(scene.PlayerPosition().x, 5);
  EXPECT_FALSE(fence->isTrigger()) << "two units behind the player it stands firm again";
  EXPECT_FALSE(
      test_support::GetField(scene.Find("Fence")->GetComponent("LatchedPassPlatform"), "latched").AsBool());

  // Walking back, the probe touches it again and it lets the player by.
  scene.Walk(-1, 2.5);
  EXPECT_LT(scene.PlayerPosition().x, 2);
}

TEST(Raft, WalkingOnItDrivesItAndGripsUnderfoot) {
  WorldScene scene("rafts", R"(
  - {name: Raft, prefab: prefabs/world/raft.yaml, position: [0, 0.2, 9]}
)",
                   -1.2f, 0.45f);
  scene.Seconds(0.5);
  ASSERT_EQ(scene.player->groundObject, scene.Find("Raft"));
  const float start = scene.Find("Raft")->transform()->position().x;
  EXPECT_EQ(scene.Get<BoxCollider>("Raft")->material()->dynamicFriction, 1.0f);
  scene.player->PressRight();
  scene.Seconds(0.3);
  EXPECT_EQ(scene.Get<BoxCollider>("Raft")->material()->dynamicFriction, 0.05f)
      << "it slides while walked on";
  const float speed = scene.Get<Rigidbody>("Raft")->velocity().x;
  EXPECT_GT(speed, 0.2f);
  EXPECT_NEAR(scene.Get<AudioSource>("Raft")->volume(), speed / 20, 0.02f);
  scene.player->ReleaseRight();
  scene.Seconds(1);
  EXPECT_EQ(scene.Get<BoxCollider>("Raft")->material()->dynamicFriction, 1.0f);
  EXPECT_NEAR(scene.Get<Rigidbody>("Raft")->velocity().x, 0, 0.01f) << "it grips once the player stands";
  EXPECT_GT(scene.Find("Raft")->transform()->position().x, start + 0.2f);
}

}  // namespace
