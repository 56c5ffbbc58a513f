// The player's look ahead: a knee-high box is a ledge to climb, a tall wall is not; the left flag stays
// until a right-facing hit clears it; far above everything the ground reads 2000; a parented player
// probes nothing.

#include <gtest/gtest.h>

#include "player/ground_probe_sensor.h"
#include "player/player_controller.h"
#include "support/test_world.h"
#include "yard.h"

namespace {

using namespace engine;
using player::GroundProbeSensor;
using test_support::TestWorld;

// Beside the character at x = 20: a knee-high box on its right, a wall taller than its head on its left.
const char* kObstacles = R"(
  - name: KneeBox
    position: [20.8, 0.5, 9]
    components: [{BoxCollider: {size: [0.5, 1, 4]}}]
  - name: TallWall
    position: [19.2, 2, 9]
    components: [{BoxCollider: {size: [0.5, 4, 4]}}]
  - {name: Holder}
)";

struct Sensor : ::testing::Test {
  TestWorld world{{"scenes/yard.yaml", player_test::Yard(kObstacles)}};
  Ref<player::PlayerController> player;
  Ref<GroundProbeSensor> sensor;
  void SetUp() override {
    ASSERT_TRUE(world.Load("yard"));
    world.Frames(1);
    player = world.Find("PlayerObject")->GetComponent<player::PlayerController>();
    sensor = world.Find("PlayerObject")->GetComponent<GroundProbeSensor>();
    player->transform()->SetPosition(Vector3(20, 0, 9));
  }
  void Probe(float facing) {
    player->facing = facing;
    sensor->ProbeStep();
  }
};

TEST_F(Sensor, TellsALedgeFromAWallAndKeepsTheLeftFlagTillARightHit) {
  Probe(1);
  EXPECT_TRUE(sensor->blockedRight);
  EXPECT_TRUE(sensor->ledgeRight);
  EXPECT_FALSE(sensor->blockedLeft);
  EXPECT_FALSE(sensor->ledgeLeft);
  EXPECT_EQ(sensor->hitName, "KneeBox");
  EXPECT_EQ(sensor->hitObject, world.Find("KneeBox"));
  EXPECT_NEAR(player->groundY, 0, 0.01);  // the yard's ground

  Probe(-1);
  EXPECT_TRUE(sensor->blockedLeft);
  EXPECT_FALSE(sensor->ledgeLeft);  // the wall reaches above the head
  EXPECT_FALSE(sensor->ledgeRight);
  EXPECT_EQ(sensor->hitName, "TallWall");

  // Facing right into open ground: the right flags clear, the left one stays.
  player->transform()->SetPosition(Vector3(-20, 0, 9));
  Probe(1);
  EXPECT_FALSE(sensor->blockedRight);
  EXPECT_FALSE(sensor->ledgeRight);
  EXPECT_TRUE(sensor->blockedLeft);
  EXPECT_FALSE(sensor->hitObject);
  EXPECT_EQ(sensor->hitName, "");

  // A right-facing hit clears it.
  player->transform()->SetPosition(Vector3(20, 0, 9));
  Probe(1);
  EXPECT_FALSE(sensor->blockedLeft);
}

TEST_F(Sensor, ReadsNoGroundFarAboveAndNothingWhileParented) {
  player->transform()->SetPosition(Vector3(0, 60, 9));
  Probe(1);
  EXPECT_EQ(player->groundY, 2000);

  player->transform()->SetPosition(Vector3(20, 0, 9));
  player->transform()->SetParent(world.Find("Holder")->transform());
  player->groundY = 7;
  Probe(1);
  EXPECT_FALSE(sensor->blockedRight);
  EXPECT_EQ(player->groundY, 7);
}

}  // namespace
