// Surfaces under the real player: a plank that tips under it, a pad that throws it when a thrown item
// lands while it stands on the plank, ground that grips only a standing player, and mud that its ground
// marker sinks into and that it leaves footprints in.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using test_support::GetField;
using world_test::ThrowItem;
using world_test::WorldScene;

// Every test gets a scene of its own. The player starts at x = -1, left of the catapult's root at
// x = 0, with its feet at y = 0.7, above the floor, so it first has to drop onto the plank.
struct Catapult : ::testing::Test {
  WorldScene scene{"orchard", R"(
  - {name: Catapult, prefab: prefabs/world/catapult.yaml, position: [0, 0.5, 9]}
)",
                   -1, 0.7f};
  // The roll as a signed angle: readings above 180 have 360 taken off, so 350 becomes -10 and a
  // slight tilt to either side stays near 0, as the levelling check needs.
  float Roll() {
    float z = scene.Find("Catapult/PlankObject")->transform()->eulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  /// A thrown item dropped onto the pad.
  Ref<GameObject> DropOnPad() { return ThrowItem({2.5f, 4, 12}, {0, -12, 0}); }
};

TEST_F(Catapult, ThePlankTipsUnderThePlayerAndLevelsWhenLeft) {
  scene.Seconds(1);
  ASSERT_EQ(scene.player->groundObject, scene.Find("Catapult/PlankObject"));
  const float offset =
      GetField(scene.Find("Catapult/PlankObject")->GetComponent("TiltingPlatform"), "offsetX").AsFloat();
  // The player stands left of the centre, yet the offset is positive: the field counts against the
  // x axis, which is why the throw test negates it.
  EXPECT_GT(offset, 0.5f);
  EXPECT_GT(Roll(), 5) << "the end under the player, on the left, goes down";
  scene.WalkTo(-6);  // off the plank
  scene.Seconds(1.5);
  EXPECT_NEAR(Roll(), 0, 0.5f);
}

TEST_F(Catapult, AnItemOnThePadThrowsThePlayerOnThePlankUpAndAwayFromItsCentre) {
  scene.Seconds(0.5);
  ASSERT_EQ(scene.player->groundObject, scene.Find("Catapult/PlankObject"));
  // Read before the item falls, while the player still stands where the throw will find it.
  const float offset =
      GetField(scene.Find("Catapult/PlankObject")->GetComponent("TiltingPlatform"), "offsetX").AsFloat();
  DropOnPad();
  float rise = 0, side = 0;
  // Half a second is watched frame by frame. The sideways speed is kept from the frame with the
  // highest upward speed, so both figures belong to the same moment; without a throw, the rise
  // stays too small for the first check.
  for (int frame = 0; frame < 30; ++frame) {
    scene.Frames(1);
    if (scene.player->body->velocity().y > rise) {
      rise = scene.player->body->velocity().y;
      side = scene.player->body->velocity().x;
    }
  }
  // 14 * 1.65 is 23.1, so the rise has to exceed 22.1.
  EXPECT_GT(rise, 14 * 1.65f - 1);
  // An offset of 1 gives an expected sideways speed of -2, to the left and so away from the
  // centre.
  EXPECT_NEAR(side, 2 * -offset, 0.5f) << "pushFactor 2 times the player's offset from the plank's centre";
  EXPECT_TRUE(scene.Get<Animation>("Catapult/BouncePadAnimObject")->isPlaying());
}

TEST_F(Catapult, NothingWhileThePlayerIsOffThePlankOrTheCoverShows) {
  scene.Seconds(0.5);
  // The player is on the plank, so the cover alone has to hold the throw back, and an alpha of 0.1
  // must be enough.
  scene.Get<Image>("OverlayObject")->color.a = 0.1f;
  DropOnPad();
  scene.Seconds(0.5);
  EXPECT_LT(scene.player->body->velocity().y, 1);

  // With the cover clear again, being off the plank is the one reason left for nothing to happen.
  scene.Get<Image>("OverlayObject")->color.a = 0;
  scene.WalkTo(-6);  // off the plank
  scene.Seconds(0.5);
  DropOnPad();
  scene.Seconds(0.5);
  EXPECT_LT(scene.PlayerPosition().y, 0.5f);
}

TEST(GripSurface, SlipperyUnderAWalkingPlayerAndStickyUnderAStandingOne) {
  WorldScene scene("bank", R"(
  - {name: Bank, prefab: prefabs/world/grip_surface.yaml, position: [0, 0.2, 9]}
)",
                   0, 0.45f);
  // Time to land on the bank; the first friction check is of a player that stands.
  scene.Seconds(0.3);
  const Ref<BoxCollider> bank = scene.Get<BoxCollider>("Bank");
  EXPECT_EQ(bank->material()->dynamicFriction, 1.0f);
  scene.player->PressRight();
  scene.Seconds(0.2);
  EXPECT_EQ(bank->material()->dynamicFriction, 0.05f);
  scene.player->ReleaseRight();
  // The grip has to be back within two frames of letting go of the button.
  scene.Frames(2);
  EXPECT_EQ(bank->material()->dynamicFriction, 1.0f);
}

TEST(SoftGround, TheGroundMarkerSinksUnderTheFeetAndWalkingLeavesFootprints) {
  WorldScene scene("marsh", R"(
  - {name: Mud, prefab: prefabs/world/soft_ground.yaml, position: [0, 0.2, 9]}
)",
                   -2, 0.5f);
  scene.Seconds(0.5);
  // The marker's place says something about the mud only once contact is made, so the test stops
  // here without it.
  ASSERT_TRUE(GetField(scene.Find("Mud")->GetComponent("SurfaceContactEffect"), "inContact").AsBool());
  const Vector3 marker = scene.Find("GroundMarker")->transform()->position();
  EXPECT_NEAR(marker.y, 0.4f - 0.06f, 1e-3f) << "just below the mud's top";
  EXPECT_NEAR(marker.x, scene.PlayerPosition().x, 1e-3f);

  // Counts the sprites in the scene by the name that Instantiate gives a copy, the prefab's name
  // with (Clone) added.
  const auto prints = [] {
    int count = 0;
    for (Ref<SpriteRenderer> print : FindObjectsOfType<SpriteRenderer>())
      count += print->name() == "Footprint(Clone)";
    return count;
  };
  // Counted before the walk, so that prints found later can only come from walking.
  EXPECT_EQ(prints(), 0) << "none while the player stands";
  scene.Walk(+1, 0.8);
  EXPECT_GT(prints(), 0);
}

}  // namespace
