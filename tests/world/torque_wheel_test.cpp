// The shipped mill wheel: the player standing in it turns it the way the player faces, thrown items are
// swallowed and kick it along their flight, and its hum fades after each push.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;

const std::string kScene = "objects:\n  - name: Mill\n" + mechanism_test::Floor() + R"(
  - name: MillWheel
    prefab: prefabs/world/mill_wheel.yaml
    position: [0, 1.5, 10]
)";

struct Mill : ::testing::Test {
  MechanismScene world{{"scenes/Mill.yaml", kScene}};
  Ref<Rigidbody> wheel;
  Ref<AudioSource> hum;
  void SetUp() override {
    world.Enter("Mill", {-6, 0, 9});
    wheel = world.Get<Rigidbody>("MillWheel/Wheel");
    hum = world.Get<AudioSource>("MillWheel");
  }
};

TEST_F(Mill, ThePlayerInItsReachTurnsItTheWayItFacesAndItsHumFades) {
  EXPECT_EQ(hum->volume(), 0);
  world.Walk(+1);
  world.Seconds(1.2);
  world.Walk(0);
  ASSERT_GT(world.player->transform()->position().x, -1.5f);
  world.Seconds(0.5);                                // standing still, it pushes on
  EXPECT_NEAR(wheel->angularVelocity().z, 7, 0.1f);  // the spin cap, less a step of drag
  EXPECT_NEAR(hum->volume(), 1, 0.02f);

  world.Walk(-1);
  world.Seconds(0.6);
  world.Walk(0);
  world.Seconds(0.5);
  EXPECT_LT(wheel->angularVelocity().z, 0);

  world.Place({-8, 0, 9});
  world.Frames(1);
  hum->SetVolume(1);
  world.Seconds(1);
  EXPECT_NEAR(hum->volume(), 0.61f, 0.02f);  // half of itself a second, continuously
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Mill, AThrownItemIsSwallowedAndKicksTheWheelAlongItsFlight) {
  for (float direction : {1.0f, -1.0f}) {
    SCOPED_TRACE(direction);
    wheel->SetAngularVelocity(Vector3::zero);
    Ref<GameObject> item = world.Throw({-3 * direction, 2, 12}, {8 * direction, 0, 0});
    for (int frame = 0; frame < 30 && item; ++frame) world.Frames(1);
    EXPECT_FALSE(item);
    world.Frames(1);
    EXPECT_NEAR(wheel->angularVelocity().z, 7 * direction, 0.1f);
    EXPECT_GT(hum->volume(), 0.98f);
    EXPECT_TRUE(hum->isPlaying());
  }
  EXPECT_TRUE(world.ScriptErrors().empty());
}

}  // namespace
