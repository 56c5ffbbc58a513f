// The cart that travels its two legs and sinks away, and a thrown item that knocks it off its rails, after
// which it shrinks away and is marked gone.

#include <gtest/gtest.h>

#include "names/keys.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using test_support::GetField;
using world_test::ThrowItem;
using world_test::WorldScene;

constexpr const char* kRails = R"(
  - {name: Cart, prefab: prefabs/world/travelling_prop.yaml, position: [-3, 2, 9]}
)";

TEST(FallingProp, WaitsThenTravelsTwoLegsWithAStopAndSinksAway) {
  WorldScene scene("mine", kRails, -8);
  scene.Frames(1);
  const Ref<Component> cart = scene.Find("Cart")->GetComponent("FallingProp");
  const float delay = GetField(cart, "startDelay").AsFloat();
  EXPECT_TRUE(delay == 2 || delay == 3 || delay == 4 || delay == 5) << delay;
  scene.Seconds(delay - 0.1);
  EXPECT_EQ(scene.Find("Cart")->transform()->position().x, -3) << "still waiting";

  // The first leg: a little over half the ten seconds at three units a second.
  scene.Seconds(0.2 + 5.2);
  const float stopped = scene.Find("Cart")->transform()->position().x;
  EXPECT_NEAR(stopped, -3 + 3 * 5.0f, 0.2f);
  scene.Seconds(2.5);
  EXPECT_EQ(scene.Find("Cart")->transform()->position().x, stopped) << "the stop lasts three seconds";
  scene.Seconds(0.5 + 5);
  EXPECT_NEAR(scene.Find("Cart")->transform()->position().x, -3 + 30.0f, 0.2f);
  // Sinking and shrinking, a cart of scale 1 is gone half a second after its run.
  scene.Seconds(0.6);
  EXPECT_FALSE(scene.Find("Cart"));
}

TEST(FallingProp, AThrownItemKnocksItOffAndItIsMarkedGoneWhenItHasShrunkAway) {
  WorldScene scene("mine", kRails, -8);
  scene.Frames(1);
  ThrowItem({-6, 2, 12}, {12, 0, 0});
  scene.Seconds(0.5);
  const Ref<Rigidbody> body = scene.Get<Rigidbody>("Cart");
  ASSERT_FALSE(body->isKinematic()) << "knocked off during its wait";
  const std::string key = "FallingPropKeyPrefix3" + std::string(names::DoneKeySuffix);
  const float delay = GetField(scene.Find("Cart")->GetComponent("FallingProp"), "startDelay").AsFloat();
  scene.Seconds(delay);
  EXPECT_EQ(scene.Find("Cart")->transform()->position().z, 4);
  EXPECT_LT(scene.Find("Cart")->transform()->localScale().x, 1);
  EXPECT_EQ(scene.player->store->GetInt(key), 0);
  scene.Seconds(5.2);
  EXPECT_FALSE(scene.Find("Cart"));
  EXPECT_EQ(scene.player->store->GetInt(key), 1);
}

}  // namespace
