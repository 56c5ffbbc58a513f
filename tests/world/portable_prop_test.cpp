// A ball the real player takes along: bumped into, it is held, waits beside the player while the cover is
// up, and crosses into the next scene, whose own ball makes way.

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;

// Meadow and Barn get the same text apart from the name, so the barn has a Ball of its own at (2,
// 0.3, 9) for the carried one to displace.
std::string Field(std::string_view name) {
  return "objects:\n  - name: " + std::string(name) + "\n" + mechanism_test::Floor() + R"(
  - {name: Ball, prefab: prefabs/world/portable_prop.yaml, position: [2, 0.3, 9]}
)";
}

struct PortableProp : ::testing::Test {
  MechanismScene world{{"scenes/Meadow.yaml", Field("Meadow")}, {"scenes/Barn.yaml", Field("Barn")}};
  void SetUp() override {
    world.player->overlay->GetComponent<Image>()->color.a = 0;  // the cover is clear
    world.Enter("Meadow", {0, 0, 9});
  }
  int Balls() {
    int count = 0;
    for (Ref<Component> ball : FindObjectsOfType<Rigidbody>())
      if (ball->name().starts_with("Ball")) ++count;
    return count;
  }
};

TEST_F(PortableProp, BumpedIntoItIsHeldAndCrossesIntoTheNextScene) {
  const Ref<GameObject> ball = world.Find("Ball");
  EXPECT_FALSE(world.player->holdingPortable);
  world.Walk(+1);
  // Walk(+1) stays in force while the frames run. The loop stops on the frame the hold begins and
  // gives up after 60, leaving the ASSERT to report a miss.
  for (int frame = 0; frame < 60 && !world.player->holdingPortable; ++frame) world.Frames(1);
  world.Walk(0);
  ASSERT_TRUE(world.player->holdingPortable) << "the player bumped into it";

  // While the cover is up it waits beside the player, motionless.
  const Ref<Image> cover = world.player->overlay->GetComponent<Image>();
  cover->SetEnabled(true);
  cover->color.a = 0.8f;
  world.Frames(2);
  const Vector3 at = ball->transform()->position();
  const Vector3 player = world.player->transform()->position();
  EXPECT_NEAR(at.x, player.x + 1, 1e-3f);
  EXPECT_NEAR(at.y, player.y, 1e-3f);
  EXPECT_EQ(ball->GetComponent<Rigidbody>()->velocity(), Vector3::zero);

  world.Enter("Barn");
  cover->SetEnabled(false);
  world.Frames(2);
  // A Ref tests false once its object is destroyed, so this proves the original ball survived the
  // change of scene. The count below then shows that the barn's ball is the one that went; neither
  // check is enough alone.
  EXPECT_TRUE(ball) << "the held ball came along";
  EXPECT_EQ(Balls(), 1) << "the barn's own ball made way";
  EXPECT_TRUE(world.player->holdingPortable);
}

TEST_F(PortableProp, FarFromThePlayerOrFallenOutTheHoldEnds) {
  const Ref<GameObject> ball = world.Find("Ball");
  world.Walk(+1);
  for (int frame = 0; frame < 60 && !world.player->holdingPortable; ++frame) world.Frames(1);
  world.Walk(0);
  ASSERT_TRUE(world.player->holdingPortable) << "the player bumped into it";
  // The hold ends at four units on x. Placing the ball 4.5 ahead leaves half a unit for whatever
  // it or the player moves in the one frame that follows.
  ball->transform()->SetPosition({world.player->transform()->position().x + 4.5f, 0.3f, 9});
  world.Frames(1);
  EXPECT_FALSE(world.player->holdingPortable) << "four units away on x ends the hold";
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(world.ScriptErrors().empty()) << world.ScriptErrors().front();

  ball->transform()->SetPosition({0, -9, 9});
  world.Frames(1);
  EXPECT_FALSE(ball);
}

}  // namespace
