// The shipped drum winch: spinning drums wind the gate up, either way round; above its start the gate
// sinks back and turns the drums back; the holding zone keeps it where it is.

#include <gtest/gtest.h>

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

TEST_F(Winch, ASpinningDrumWindsTheGateUpEitherWayAndTheGateSinksBackOnceItStops) {
  drumA->SetAngularDrag(0);
  for (float spin : {-6.5f, 6.5f}) {
    SCOPED_TRACE(spin);
    drumA->SetAngularVelocity({0, 0, spin});
    float before = GateY();
    world.Frames(1);
    // At the start height 0.05 a reference frame; above it the sink takes 0.005 of that.
    EXPECT_NEAR(GateY() - before, spin < 0 ? 0.05f : 0.045f, 1e-4f);
    before = GateY();
    world.Frames(1);
    EXPECT_NEAR(GateY() - before, 0.045f, 1e-4f);
    EXPECT_NEAR(world.Get<AudioSource>("DrumWinch/Gate")->volume(), 6.5f / 40 * 4, 0.01f);
    EXPECT_GT(ScrollA(), 0);
    drumA->SetAngularVelocity(Vector3::zero);
    world.Frames(1);
  }

  // Still drums: the gate sinks 0.005 a reference frame and turns the drums back half a degree.
  const float high = GateY();
  const float angleA = drumA->transform()->rotation().eulerAngles().z;
  world.Frames(10);
  EXPECT_NEAR(GateY(), high - 10 * 0.005f, 1e-3f);
  EXPECT_NEAR(Mathf::DeltaAngle(angleA, drumA->transform()->rotation().eulerAngles().z), -5, 0.1f);
  world.Seconds(40);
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
