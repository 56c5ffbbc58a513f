// The hanging sign under thrown items: each hook that catches one counts a hit, and the fifth breaks the
// sign for good; the beam only clatters.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/physics/joint.h"
#include "names/keys.h"
#include "presentation/music/music_crossfader.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using world_test::ThrowItem;
using world_test::WorldScene;

struct HangingProp : ::testing::Test {
  WorldScene scene{"workshop", R"(
  - {name: DebrisParentObject}
  - {name: Sign, prefab: prefabs/world/hanging_prop.yaml, position: [2, 3, 9]}
)",
                   -8};
  Ref<Component> prop;

  void SetUp() override {
    // The break stops the music through the player's crossfader.
    scene.player->musicA = scene.Find("MusicObjectA")->AddComponent<presentation::MusicCrossfader>();
    scene.Frames(2);
    prop = scene.Find("Sign")->GetComponent("BreakableJointProp");
  }
  int Hits() { return test_support::GetField(prop, "hitCount").AsInt(); }
  /// A thrown item from the left at the hooks' height.
  void ThrowAtHooks() {
    // From x -6 at speed 12 the sign at x 2 is about two thirds of a second away, so one second
    // covers the flight and the catch.
    ThrowItem({-6, 2, 12}, {12, 0, 0});
    scene.Seconds(1);
  }
};

TEST_F(HangingProp, FiveCaughtItemsBreakItAndTheBreakIsRemembered) {
  const Ref<AudioSource> creak = scene.Get<AudioSource>("Sign/Creak");
  EXPECT_EQ(creak->volume(), 0);
  EXPECT_NEAR(creak->pitch(), 0.2f, 1e-6f);

  for (int hit = 1; hit <= 4; ++hit) {
    ThrowAtHooks();
    EXPECT_EQ(Hits(), hit);
  }
  EXPECT_TRUE(scene.Get<HingeJoint>("Sign/Sign"));
  EXPECT_FALSE(scene.Find("Sign/Stump")->activeSelf());

  ThrowItem({-6, 2, 12}, {12, 0, 0});
  // The frames are stepped one at a time and stop at the fifth hit, so the checks run two frames
  // after it, while the panel still flies up and Aftermath has yet to appear. The limit of 60 ends
  // the loop if the item misses.
  for (int frame = 0; frame < 60 && Hits() < 5; ++frame) scene.Frames(1);
  scene.Frames(2);
  EXPECT_FALSE(scene.Get<HingeJoint>("Sign/Sign")) << "the chain snapped";
  EXPECT_TRUE(scene.Find("Sign/Stump")->activeSelf());
  EXPECT_FALSE(scene.Find("Sign/Sign/Chain")->activeSelf());
  EXPECT_FALSE(scene.Find("Sign/Bracket")->activeSelf());
  // The break has moved the panel under DebrisParentObject, and the path finds it there. The
  // assertion stops the test before a missing panel is dereferenced.
  const Ref<GameObject> panel = scene.Find("DebrisParentObject/Panel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_GT(panel->GetComponent<Rigidbody>()->velocity().y, 5);
  EXPECT_EQ(scene.player->store->GetInt(std::string(names::JointBrokenKey)), 1);
  EXPECT_FALSE(scene.player->controlsEnabled);
  EXPECT_FALSE(creak->isPlaying());
  EXPECT_FALSE(scene.Find("Sign/Aftermath")->activeSelf());
  // Aftermath comes on a delay: inactive two frames after the break, active once 2.1 more seconds
  // have passed.
  scene.Seconds(2.1);
  EXPECT_TRUE(scene.Find("Sign/Aftermath")->activeSelf());
  EXPECT_TRUE(test_support::GetField(prop, "broken").AsBool());

  // A later visit takes away what the break removed and hangs the sign again.
  ASSERT_TRUE(scene.Reload());
  scene.Frames(2);
  EXPECT_FALSE(scene.Find("Sign/Removed"));
  EXPECT_TRUE(scene.Find("Sign/Sign/Chain")->activeSelf());
  EXPECT_TRUE(scene.Get<HingeJoint>("Sign/Sign"));
  EXPECT_TRUE(scene.errors().empty()) << scene.errors().front();
}

TEST_F(HangingProp, AnItemOnTheBeamOnlyClattersAndAScoreAtZeroBreaksAtOnce) {
  const Ref<GameObject> item = ThrowItem({-6, 5, 12}, {12, 0, 0});
  // The item's reference turns false once it is destroyed, which ends the loop; at height 5 it
  // meets the beam and not the hooks at 2.
  for (int frame = 0; frame < 60 && item; ++frame) scene.Frames(1);
  EXPECT_FALSE(item) << "it struck the beam";
  EXPECT_TRUE(scene.Get<AudioSource>("Sign")->isPlaying());
  EXPECT_EQ(Hits(), 0);
  EXPECT_TRUE(scene.Get<HingeJoint>("Sign/Sign"));

  // With the limit at 0, a count of 0 already reaches it. No further item is thrown, so the break
  // does not wait for a hit.
  test_support::SetField(prop, "hitsToBreak", 0);
  scene.Frames(2);
  EXPECT_FALSE(scene.Get<HingeJoint>("Sign/Sign"));
  EXPECT_EQ(scene.player->store->GetInt(std::string(names::JointBrokenKey)), 1);
}

}  // namespace
