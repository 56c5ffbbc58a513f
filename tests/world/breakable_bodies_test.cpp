// A jar the real player knocks into the air, which a hitter then shatters or turns solid, and a rope that
// the first thrown item through it snaps.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/render/renderer.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using test_support::GetField;
using world_test::ThrowItem;
using world_test::WorldScene;

// The jar at x = 2 under a beam named like one of its hitters, behind the player's depth.
constexpr const char* kShelf = R"(
  - {name: Jar, prefab: prefabs/world/breakable_body.yaml, position: [2, 0.3, 9]}
  - {name: HitterNameB, position: [2, 1.6, 11.5], components: [{BoxCollider: {size: [2, 0.2, 1]}}]}
)";

TEST(BreakableBody, KickedUpByTheWalkingPlayerItShattersOnAHitterAndIsClearedAway) {
  WorldScene scene("pantry", kShelf, 0);
  scene.Frames(2);
  const Ref<Rigidbody> jar = scene.Get<Rigidbody>("Jar");
  scene.player->PressRight();
  for (int frame = 0; frame < 60 && jar->isKinematic(); ++frame) scene.Frames(1);
  scene.player->ReleaseRight();
  ASSERT_FALSE(jar->isKinematic()) << "the player walked into it";
  // With the player's boost at its run-time 0 the push is (0, 150, 0) on half a kilogram for one step.
  scene.Frames(1);
  EXPECT_NEAR(jar->velocity().y, 150 / 0.5f * 0.02f - 9.81f * 0.02f, 0.3f);
  EXPECT_GT(jar->angularVelocity().x, 0) << "spun about x by spinX, within the spin cap";

  for (int frame = 0; frame < 60 && !scene.Find("Jar/Shards")->activeSelf(); ++frame) scene.Frames(1);
  ASSERT_TRUE(scene.Find("Jar/Shards")->activeSelf()) << "the beam shattered it";
  EXPECT_FALSE(scene.Get<SpriteRenderer>("Jar")->enabled());
  EXPECT_TRUE(jar->isKinematic());
  EXPECT_FALSE(scene.Get<Collider>("Jar")->enabled());
  EXPECT_EQ(GetField(scene.Find("Jar")->GetComponent("BreakableBody"), "hitCount").AsInt(), 1);
  EXPECT_GE(scene.Get<AudioSource>("Jar")->pitch(), 0.7f);
  EXPECT_LE(scene.Get<AudioSource>("Jar")->pitch(), 1.4f);
  scene.Seconds(1.9);
  EXPECT_TRUE(scene.Find("Jar"));
  scene.Seconds(0.2);
  EXPECT_FALSE(scene.Find("Jar"));
}

TEST(BreakableBody, WithoutBreakingAHitMakesItSolidAtTheBackAndAHitterAtRestIsNotCounted) {
  WorldScene scene("pantry", kShelf, -6);
  const Ref<Component> script = scene.Find("Jar")->GetComponent("BreakableBody");
  test_support::SetField(script, "breakOnHit", false);
  scene.Frames(2);
  // A hitter moved through the resting jar is not counted.
  scene.Find("HitterNameB")->transform()->SetPosition({2, 0.3f, 11.5f});
  scene.Frames(3);
  EXPECT_EQ(GetField(script, "hitCount").AsInt(), 0);
  scene.Find("HitterNameB")->transform()->SetPosition({2, 1.6f, 11.5f});
  scene.Frames(2);

  test_support::Call(script, "Kick");
  for (int frame = 0; frame < 60 && GetField(script, "hitCount").AsInt() == 0; ++frame) scene.Frames(1);
  EXPECT_EQ(GetField(script, "hitCount").AsInt(), 1);
  EXPECT_FALSE(scene.Get<Collider>("Jar")->isTrigger());
  EXPECT_EQ(scene.Find("Jar")->transform()->position().z, 12);
  EXPECT_FALSE(scene.Find("Jar/Shards")->activeSelf());
  EXPECT_TRUE(scene.Get<SpriteRenderer>("Jar")->enabled());
}

TEST(BreakableLink, TheFirstThrownItemSnapsItAndLaterOnesPassUnnoticed) {
  WorldScene scene("well", R"(
  - {name: Rope, prefab: prefabs/world/breakable_link.yaml, position: [2, 3, 9]}
)",
                   -6);
  scene.Frames(2);
  ThrowItem({-3, 3, 12}, {12, 0, 0});
  for (int frame = 0; frame < 40 && scene.Get<HingeJoint>("Rope"); ++frame) scene.Frames(1);
  EXPECT_FALSE(scene.Get<HingeJoint>("Rope")) << "the joint broke";
  EXPECT_FALSE(scene.Get<SpriteRenderer>("Rope")->enabled());
  EXPECT_TRUE(scene.Get<AudioSource>("Rope")->isPlaying());
  EXPECT_TRUE(GetField(scene.Find("Rope")->GetComponent("BreakableLink"), "broken").AsBool());
  scene.Seconds(0.5);
  EXPECT_LT(scene.Find("Rope")->transform()->position().y, 2.5f) << "it drops";
}

}  // namespace
