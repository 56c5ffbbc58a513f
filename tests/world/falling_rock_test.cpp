// The boulder held up by the load: it rises while the load lies in its zone, and falls for good when the
// last carrier is done, which later visits remember.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/render/particle_system.h"
#include "names/keys.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using test_support::GetField;
using test_support::SetField;
using world_test::WorldScene;

struct FallingRock : ::testing::Test {
  WorldScene scene{"quarry", R"(
  - {name: Ledge, prefab: prefabs/world/falling_rock.yaml, position: [0, 0, 9]}
)",
                   -8};
  Ref<Component> rock;
  void SetUp() override {
    scene.Frames(2);
    rock = scene.Find("LoadOwnerObject")->GetComponent("FallingRock");
  }
  float RockY() { return scene.Find("Ledge/Rock")->transform()->position().y; }
  void PutLoad(Vector3 at) {
    scene.Find("Ledge/Load")->transform()->SetPosition(at);
    scene.Get<Rigidbody>("Ledge/Load")->SetVelocity(Vector3::zero);
  }
};

TEST_F(FallingRock, TheLoadInItsZoneLiftsTheRockAndALastCarrierDropsItForGood) {
  EXPECT_FALSE(scene.Find("Ledge/Scaffold")->activeSelf());
  EXPECT_NEAR(RockY(), 1, 1e-4f);

  // Dropped right of x 2: the rock eases up a fiftieth of the way a frame and the loop comes in.
  PutLoad({3, 0.3f, 9});
  scene.Frames(1);
  EXPECT_TRUE(GetField(rock, "loadInZone").AsBool());
  EXPECT_GT(scene.Get<ParticleSystem>("Ledge/Sparks")->particleCount(), 0);
  EXPECT_EQ(scene.player->store->GetInt("RockZoneKey"), 1);
  const float before = RockY();
  scene.Frames(1);
  EXPECT_NEAR(RockY(), before + (3 - before) / 50, 1e-4f);
  scene.Seconds(3);
  EXPECT_GT(RockY(), 2.8f);
  EXPECT_GT(scene.Get<AudioSource>("LoadOwnerObject")->volume(), 0.9f);

  // Held by a carrier, the rock stays where it is.
  SetField(rock, "loadHeld", true);
  const float held = RockY();
  scene.Seconds(0.5);
  EXPECT_EQ(RockY(), held);
  SetField(rock, "loadHeld", false);

  SetField(rock, "carriersLeft", 0);
  scene.Frames(1);
  EXPECT_FALSE(scene.Get<Rigidbody>("Ledge/Rock")->isKinematic());
  EXPECT_EQ(scene.player->store->GetInt(std::string(names::RockFallenKey)), 1);
  EXPECT_TRUE(scene.Find("Ledge/Finale")->activeSelf());
  scene.Seconds(0.5);
  EXPECT_LT(RockY(), held - 0.5f) << "it falls";

  ASSERT_TRUE(scene.Reload());
  scene.Frames(2);
  EXPECT_FALSE(scene.Find("LoadOwnerObject")) << "the boulder's script has gone with its object";
  EXPECT_FALSE(scene.Find("Ledge/Load"));
  EXPECT_EQ(RockY(), 1000);
  EXPECT_TRUE(scene.Find("Ledge/Finale")->activeSelf());
}

TEST_F(FallingRock, OnItsEdgeOrCoolingDownTheLoadIsOutOfTheZone) {
  PutLoad({2, 0.3f, 9});  // exactly on zoneMinX
  scene.Frames(1);
  EXPECT_FALSE(GetField(rock, "loadInZone").AsBool());

  SetField(rock, "loadCooldown", true);
  PutLoad({3, 0.3f, 9});
  scene.Seconds(3);
  EXPECT_FALSE(GetField(rock, "loadInZone").AsBool());
  EXPECT_LT(RockY(), 1.01f);
  scene.Seconds(3.5);
  EXPECT_FALSE(GetField(rock, "loadCooldown").AsBool()) << "the cooldown ends after six seconds";
  EXPECT_TRUE(GetField(rock, "loadInZone").AsBool());
}

TEST_F(FallingRock, ALoadThatReachedTheZoneBeforeComesBackToItsRestingPlace) {
  PutLoad({3, 0.3f, 9});
  scene.Frames(2);
  ASSERT_TRUE(scene.Reload());
  scene.Frames(1);
  const Vector3 load = scene.Find("Ledge/Load")->transform()->localPosition();
  EXPECT_EQ(load.x, 3);
  EXPECT_NEAR(load.y, 0.5f, 0.01f);
  EXPECT_EQ(GetField(scene.Find("LoadOwnerObject")->GetComponent("FallingRock"), "cooldownTimer").AsFloat(),
            7);
}

}  // namespace
