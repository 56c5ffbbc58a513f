// The seesaw under the real player: it tips toward the side the player stands on, and a pot caught in
// its basket breaks and swings it up, throwing the player standing on its lowered end.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using test_support::GetField;
using world_test::WorldScene;

struct Seesaw : ::testing::Test {
  WorldScene scene{"garden", R"(
  - {name: Seesaw, prefab: prefabs/world/seesaw.yaml, position: [0, 1, 9]}
)",
                   -5};
  Ref<Component> plank;
  void SetUp() override { plank = scene.Find("Seesaw/Plank")->GetComponent("SeesawPlank"); }
  float Angle() { return scene.Find("Seesaw/Plank")->transform()->eulerAngles().z; }
  float Target() { return GetField(plank, "targetAngle").AsFloat(); }
};

TEST_F(Seesaw, TipsTowardThePlayerAndLevelsWhenThePlayerLeaves) {
  // Off the plank from the first frame: one creak at pitch 0.8 as the target goes to level.
  scene.Frames(1);
  EXPECT_EQ(Target(), 90);
  EXPECT_NEAR(scene.Get<AudioSource>("Seesaw/Plank")->pitch(), 0.8f, 1e-6f);
  EXPECT_NEAR(Angle(), 90, 0.01f);

  scene.PlacePlayer({1, 1.3f, 9});
  scene.Seconds(1);
  ASSERT_EQ(scene.player->groundObject, scene.Find("Seesaw/Plank"));
  EXPECT_NEAR(Target(), 90 - 20 * GetField(plank, "offsetX").AsFloat(), 1.0f);
  EXPECT_LT(Angle(), 80) << "the right end goes down under the player";
  EXPECT_NEAR(scene.Get<AudioSource>("Seesaw/Plank")->pitch(), 1.0f, 1e-6f);

  scene.PlacePlayer({-5, 0.02f, 9});
  scene.Seconds(1);
  EXPECT_EQ(Target(), 90);
  EXPECT_NEAR(Angle(), 90, 0.5f);
}

TEST_F(Seesaw, APotBrokenInTheBasketThrowsThePlayerUp) {
  scene.PlacePlayer({0.5f, 1.3f, 9});
  scene.Seconds(0.3);

  const Ref<GameObject> pot = Instantiate(Resources::Load<GameObject>("prefabs/world/catchable_body.yaml"),
                                          Vector3(4, 6, 9), Quaternion::identity);
  scene.Seconds(1.2);
  const Ref<Component> basket = scene.Find("Seesaw/Basket")->GetComponent("BodyCatcher");
  ASSERT_EQ(GetField(basket, "caught").AsObject().Get(), pot.Get()) << "the basket holds the pot";
  EXPECT_TRUE(pot->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_EQ(pot->transform()->parent(), scene.Find("Seesaw/Basket")->transform());
  EXPECT_NEAR(pot->transform()->position().z, 19, 1e-4f);
  EXPECT_TRUE(GetField(plank, "armed").AsBool());

  ASSERT_LT(Angle(), 90);
  ASSERT_EQ(scene.player->groundObject, scene.Find("Seesaw/Plank"));

  // The pot's clip breaks it two seconds after it appeared; the plank launches.
  float rise = 0;
  for (int frame = 0; frame < 90; ++frame) {
    scene.Frames(1);
    rise = Mathf::Max(rise, scene.player->body->velocity().y);
  }
  EXPECT_FALSE(pot) << "the broken pot is taken away";
  EXPECT_GT(rise, 14 * 1.65f - 1) << "Bounce(14)";
  EXPECT_GT(scene.PlayerPosition().y, 3);
  EXPECT_FALSE(GetField(plank, "armed").AsBool());
}

TEST_F(Seesaw, APlayerOnTheRaisedEndIsNotThrown) {
  scene.PlacePlayer({-1, 1.3f, 9});
  scene.Seconds(1);
  ASSERT_GT(Angle(), 90);
  test_support::Call(plank, "Launch");
  scene.Frames(3);
  EXPECT_LT(scene.player->body->velocity().y, 1);
  EXPECT_EQ(Target(), 109);
  scene.Seconds(0.5);
  EXPECT_FALSE(GetField(plank, "launching").AsBool());
}

}  // namespace
