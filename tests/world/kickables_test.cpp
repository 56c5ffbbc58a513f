// Props the real player sends flying by walking into them: a can kicked the way the player faces, gone
// for good once it leaves the play area or is landed on, and leaves that burst up until rearmed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "names/keys.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using test_support::GetField;
using world_test::WorldScene;

constexpr const char* kCan = R"(
  - {name: Can, prefab: prefabs/world/kickable_prop.yaml, position: [2, 0.25, 9]}
)";

TEST(KickableProp, AWalkingPlayerKicksItOutOfTheAreaAndItStaysGone) {
  WorldScene scene("yard", kCan, 0);
  scene.player->store->SetString(std::string(names::CurrentScene), "yard");
  ASSERT_TRUE(scene.Reload());
  scene.Seconds(1);
  const Ref<Rigidbody> can = scene.Get<Rigidbody>("Can");
  EXPECT_TRUE(can->isKinematic());

  scene.player->PressRight();
  for (int frame = 0; frame < 60 && can->isKinematic(); ++frame) scene.Frames(1);
  scene.player->ReleaseRight();
  ASSERT_FALSE(can->isKinematic());
  EXPECT_NEAR(can->velocity().x, 4, 0.3f);
  EXPECT_GT(can->velocity().y, 4);
  EXPECT_TRUE(scene.Get<AudioSource>("Can")->isPlaying());

  // Out past x = 6 it is marked gone under the key of where it rested, and a later visit finds it so.
  scene.Seconds(2);
  EXPECT_GT(scene.Find("Can")->transform()->position().x, 6);
  EXPECT_EQ(scene.player->store->GetInt("KickKeyPrefixyard2"), 1);
  EXPECT_FALSE(GetField(scene.Find("Can")->GetComponent("KickableProp"), "enabled").AsBool());
  ASSERT_TRUE(scene.Reload());
  scene.Frames(1);
  EXPECT_FALSE(scene.Find("Can"));
}

TEST(KickableProp, APlayerWalkingOnFlatGroundKicksItEveryTimeAndNeverSmashesIt) {
  // From several starting places, each way: wherever the walker's steps and the prop meet.
  for (const float start : {-1.0f, -0.37f, 0.26f, 0.91f, 4.4f, 5.03f}) {
    const int side = start < 2 ? +1 : -1;
    SCOPED_TRACE(start);
    WorldScene scene("yard", kCan, start);
    scene.Seconds(1);
    const Ref<Rigidbody> can = scene.Get<Rigidbody>("Can");
    if (side > 0)
      scene.player->PressRight();
    else
      scene.player->PressLeft();
    float steadiestRise = 0;  // the largest vertical speed of the walker on the ground
    for (int frame = 0; frame < 120 && can->isKinematic(); ++frame) {
      scene.Frames(1);
      if (scene.player->isGrounded)
        steadiestRise = std::max(steadiestRise, std::fabs(scene.player->body->velocity().y));
    }
    ASSERT_FALSE(can->isKinematic()) << "kicked";
    EXPECT_TRUE(scene.Find("Can/Whole")->activeSelf()) << "not smashed";
    EXPECT_FALSE(scene.Find("Can/Smashed")->activeSelf());
    EXPECT_NEAR(can->velocity().x, 4.0f * float(side), 0.3f);
    EXPECT_EQ(steadiestRise, 0) << "a walker on flat ground neither rises nor sinks";
  }
}

TEST(KickableProp, ThePlayerComingDownOnItSmashesIt) {
  WorldScene scene("yard", kCan, 2, 1.5f);  // the player arrives above it and comes down on it
  for (int frame = 0; frame < 60 && scene.Find("Can/Whole")->activeSelf(); ++frame) scene.Frames(1);
  EXPECT_TRUE(scene.Find("Can/Smashed")->activeSelf());
  EXPECT_FALSE(scene.Find("Can/Whole")->activeSelf());
  EXPECT_FALSE(scene.Get<Collider>("Can")->enabled());
  EXPECT_EQ(scene.player->store->GetInt("KickKeyPrefix2"), 1);
  ASSERT_TRUE(scene.Reload());
  scene.Frames(1);
  EXPECT_FALSE(scene.Find("Can"));
}

TEST(ImpulseBody, BurstsUpOnceUnderTheWalkingPlayerAndRestsAgainWhenRearmed) {
  WorldScene scene("meadow", R"(
  - {name: Leaves, prefab: prefabs/world/impulse_body.yaml, position: [2, 0.15, 9]}
)",
                   0);
  scene.Frames(2);
  const Ref<Rigidbody> leaves = scene.Get<Rigidbody>("Leaves");
  const Ref<Component> script = scene.Find("Leaves")->GetComponent("ImpulseBody");
  // The burst is short: the leaves are back on the floor within a tenth of a second.
  scene.player->PressRight();
  for (int frame = 0; frame < 60 && !GetField(script, "launched").AsBool(); ++frame) scene.Frames(1);
  scene.player->ReleaseRight();
  ASSERT_TRUE(GetField(script, "launched").AsBool());
  EXPECT_FALSE(leaves->isKinematic());
  scene.Frames(2);
  EXPECT_LE(leaves->velocity().x, 0) << "never pushed to the right";
  EXPECT_GT(leaves->velocity().y, 0);
  scene.Seconds(0.6);
  // Back past them while they are spent: walking through them again does nothing yet.
  scene.WalkTo(scene.Find("Leaves")->transform()->position().x - 1.5f);
  EXPECT_TRUE(GetField(script, "launched").AsBool());

  // Its clip rearms it at six seconds, and the next walk through launches it again.
  scene.Seconds(6);
  EXPECT_TRUE(leaves->isKinematic());
  EXPECT_FALSE(GetField(script, "launched").AsBool());
  scene.Walk(+1, 0.5);
  EXPECT_TRUE(GetField(script, "launched").AsBool());
}

}  // namespace
