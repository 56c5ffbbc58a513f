// The shipped drum winch: spinning drums wind the gate up, either way round; above its start the gate
// sinks back and turns the drums back; the holding zone keeps it where it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;

const std::string kScene = "objects:\n  - name: Winch\n" + mechanism_test::Floor() + R"(
  - {name: DrumWinch, prefab: prefabs/world/drum_winch.yaml, position: [0, 0, 10]}
)";

struct Winch : ::testing::Test {
  MechanismScene world{{"scenes/Winch.yaml", kScene}};
  Ref<Rigidbody> drumA, drumB;
  Ref<Transform> gate;
  void SetUp() override {
    world.Enter("Winch", {-8, 0, 9});
    drumA = world.Get<Rigidbody>("DrumWinch/DrumA");
    drumB = world.Get<Rigidbody>("DrumWinch/DrumB");
    gate = world.Find("DrumWinch/Gate")->transform();
  }
  float GateY() const { return gate->position().y; }
  float ScrollA() const { return world.Get<Renderer>("DrumWinch/RopeA")->material()->mainTextureOffset().y; }
};

TEST_F(Winch, DrumsAtRestMoveNothing) {
  world.Seconds(1);
  EXPECT_EQ(GateY(), 1.5f);
  EXPECT_EQ(world.Get<AudioSource>("DrumWinch/Gate")->volume(), 0);
}

TEST_F(Winch, ASpinningDrumWindsTheGateUpAndItSinksBackOnceTheDrumStops) {
  // Drum A set spinning as a push over its crown would (the crown going right): the gate rises.
  drumA->SetAngularVelocity({0, 0, -4});
  float fastest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    world.Frames(1);
    fastest = std::max(fastest, std::abs(drumA->angularVelocity().z));
  }
  EXPECT_GT(fastest, 1);
  EXPECT_LT(drumA->angularVelocity().z, 0);  // still turning the way it was set, slowed by its drag
  const float high = GateY();
  EXPECT_GT(high, 1.7f);
  EXPECT_GT(world.Get<AudioSource>("DrumWinch/Gate")->volume(), 0);
  EXPECT_GT(ScrollA(), 0);

  // The drum runs down under its drag; the gate then sinks back to its start and no lower.
  world.Seconds(60);
  EXPECT_LT(GateY(), high);
  EXPECT_NEAR(GateY(), 1.5f, 0.006f);
  EXPECT_LE(GateY(), 1.5f);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Winch, TheCharacterInTheHoldingZoneKeepsTheGateWhereItIs) {
  world.Place({9, 0, 9});  // in the middle of the zone
  world.Frames(2);
  drumB->SetAngularDrag(0);
  drumB->SetAngularVelocity({0, 0, 6.5f});
  const float scroll = world.Get<Renderer>("DrumWinch/RopeB")->material()->mainTextureOffset().y;
  world.Frames(10);
  EXPECT_EQ(GateY(), 1.5f);
  EXPECT_NEAR(world.Get<Renderer>("DrumWinch/RopeB")->material()->mainTextureOffset().y - scroll, 10 * 0.05f,
              0.01f);
  EXPECT_NEAR(world.Get<AudioSource>("DrumWinch/Gate")->volume(), 6.5f / 40 * 4, 0.01f);
}

}  // namespace
