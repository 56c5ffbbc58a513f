// The character kit on the real engine: probes that find the ground, a capsule that walks, jumps, lands
// and carries on through a crowd of touches.

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "engine/script.h"
#include "player/motor/character_motor.h"
#include "player/motor/kit_world.h"
#include "player/player_controller.h"
#include "support/test_world.h"

namespace {

using player::BoxGroundProbe;
using player::RayGroundProbe;
using player::SphereGroundProbe;
using test_support::TestWorld;
using namespace kit_test;

Ref<GameObject> Floor(Vector3 top, Vector3 size = {10, 1, 4}, bool trigger = false) {
  Ref<GameObject> floor = GameObject::Create("ProbeFloor");
  floor->transform()->SetPosition(top - Vector3{0, size.y / 2, 0});
  Ref<BoxCollider> box = floor->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return floor;
}

TEST(GroundProbes, BoxAndSphereCentresTravelDistanceLessRadiusAndTheRayTheWholeDistance) {
  struct Case {
    const char* probe;
    float floorBelow;  // below the probe's origin
    bool grounded;
    float travel;  // the hit's distance: the ray's length or the shape's centre travel, at most 0.65
  };
  const Case cases[] = {{"ray", 1.05f, true, 1.05f},   {"ray", 1.15f, false, 0},
                        {"box", 1.05f, true, 0.6f},    {"box", 1.15f, false, 0},
                        {"sphere", 1.05f, true, 0.6f}, {"sphere", 1.15f, false, 0},
                        {"sphere", 0.5f, true, 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.probe) + " over a floor " + std::to_string(c.floorBelow) + " below");
    // The sphere keeps the grounded flag of the player, parked out of the way, and tells its figure.
    TestWorld test({{"scenes/kit.yaml", KitScene(kParkedX)}});
    ASSERT_TRUE(test.Load("kit"));
    Floor({0, 5 - c.floorBelow, 0});
    Ref<GameObject> object = GameObject::Create("Probe");
    object->transform()->SetPosition({0, 4.5f, 0});
    Ref<player::GroundProbe> probe;
    if (std::string_view(c.probe) == "ray") probe = object->AddComponent<RayGroundProbe>();
    if (std::string_view(c.probe) == "box") probe = object->AddComponent<BoxGroundProbe>();
    if (std::string_view(c.probe) == "sphere") probe = object->AddComponent<SphereGroundProbe>();
    probe->offset = {0, 0.5f, 0};
    test.Frames(1);
    EXPECT_EQ(probe->CheckGround(), c.grounded);
    EXPECT_EQ(probe->isGrounded, c.grounded);
    if (c.grounded) {
      EXPECT_NEAR(probe->hit.point.y, 5 - c.floorBelow, 1e-3);
      EXPECT_NEAR(probe->hit.distance, c.travel, 1e-3);
    } else {
      // A miss reads flat ground at the full reach, whatever the shape.
      EXPECT_EQ(probe->hit.normal, Vector3::up);
      EXPECT_NEAR(probe->hit.point.y, 5 - 1.1f, 1e-4);
    }
    EXPECT_TRUE(test.errors().empty()) << test.errors().front();
  }
}

TEST(GroundProbes, TriggersAreNoGroundAndNegativeSettingsBecomeZero) {
  TestWorld test;
  Floor({0, 0, 0}, {10, 1, 10}, true);
  Ref<GameObject> object = GameObject::Create("Probe");
  object->transform()->SetPosition({0, 0.5f, 0});
  Ref<RayGroundProbe> probe = object->AddComponent<RayGroundProbe>();
  EXPECT_FALSE(probe->CheckGround());
  probe->radius = -1, probe->distance = -3;
  probe->OnValidate();
  EXPECT_EQ(probe->radius, 0);
  EXPECT_EQ(probe->distance, 0);
}

TEST(CharacterMotor, WalksAtItsSpeedAndAtTheTargetWalkSpeedWhileAWalkTargetIsSet) {
  Kit kit;
  EXPECT_TRUE(kit.player->isGrounded);
  EXPECT_EQ(kit.takeOffs, 0);  // standing produces no take-off
  EXPECT_NEAR(kit.restY, 0, 0.05);
  InputFeed::KeyDown(KeyCode::RightArrow);
  kit.Seconds(1);
  EXPECT_NEAR(kit.body->velocity().x, 5, 0.05);
  EXPECT_NEAR(kit.Height(), 0, 0.05);
  InputFeed::KeyUp(KeyCode::RightArrow);

  // A script walks the player to a spot far to the right, its controls locked, at the prefab's 3.
  const Ref<GameObject> spot = GameObject::Create("Spot");
  spot->transform()->SetPosition({90, 0, 9});
  kit.player->SetControlsLocked(true);
  kit.player->walkTarget = spot;
  kit.Seconds(1);
  EXPECT_NEAR(kit.body->velocity().x, 3, 0.05);

  // Released, with no key held, the character stops at the surface factor's rate, with the ground drag
  // on top.
  kit.player->UnlockControls();
  kit.Seconds(0.5);
  EXPECT_NEAR(kit.body->velocity().x, 0, 0.05);
  EXPECT_EQ(kit.takeOffs, 0);
  EXPECT_TRUE(kit.test.errors().empty()) << kit.test.errors().front();
}

TEST(CharacterMotor, ATapJumpsToTheJumpHeightAndAHeldJumpBoostsHigher) {
  struct Case {
    int heldFrames;
    float peak;  // 2 from the jump speed of 10 against gravity 25; a boost of 10 for 0.5 s adds 1.25
    float within;
  };
  for (const Case c : {Case{1, 2.05f, 0.12f}, Case{60, 3.25f, 0.12f}}) {
    SCOPED_TRACE(c.heldFrames);
    Kit kit;
    InputFeed::KeyDown(KeyCode::W);
    float peak = 0;
    bool left = false, isJumpingInAir = false;
    for (int frame = 0; frame < 120; ++frame) {
      if (frame == c.heldFrames) InputFeed::KeyUp(KeyCode::W);
      kit.Frames(1);
      peak = Mathf::Max(peak, kit.Height());
      if (!kit.player->isGrounded) left = true, isJumpingInAir = kit.player->isJumping;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(isJumpingInAir);
    EXPECT_NEAR(peak, c.peak, c.within);
    // Landed again: grounded, no longer jumping, one take-off for the whole flight.
    EXPECT_TRUE(kit.player->isGrounded);
    EXPECT_FALSE(kit.player->isJumping);
    EXPECT_NEAR(kit.Height(), 0, 0.05);
    EXPECT_EQ(kit.takeOffs, 1);
    EXPECT_TRUE(kit.test.errors().empty()) << kit.test.errors().front();
  }
}

TEST(CharacterMotor, AJumpHeldFromBeforeOrPressedTooLongAgoDoesNotJump) {
  {
    SCOPED_TRACE("held since before the character could jump");
    Kit kit("", {}, {KeyCode::W});
    kit.Seconds(0.3);
    InputFeed::KeyUp(KeyCode::W);
    EXPECT_NEAR(kit.Height(), 0, 0.05);
    EXPECT_FALSE(kit.motor->hasJumped);
    EXPECT_EQ(kit.takeOffs, 0);
  }
  {
    SCOPED_TRACE("pressed on the way up and held past the landing");
    Kit kit;
    kit.Hold(KeyCode::W, 1.0 / 60);
    kit.Seconds(0.25);
    ASSERT_GT(kit.Height(), 1);
    InputFeed::KeyDown(KeyCode::W);  // 0.55 s before the landing: far older than the jump buffer
    kit.Seconds(1.2);
    InputFeed::KeyUp(KeyCode::W);
    EXPECT_TRUE(kit.player->isGrounded);
    EXPECT_NEAR(kit.Height(), 0, 0.05);
    EXPECT_EQ(kit.takeOffs, 1) << "no second jump on landing";
  }
}

TEST(CharacterMotor, SixTouchesAtOnceKeepTheFixedStepWhole) {
  Kit kit;
  for (int finger = 0; finger < 6; ++finger) InputFeed::TouchDown(finger, 50.0f + 40 * finger, 600);
  kit.Frames(3);
  InputFeed::KeyDown(KeyCode::W);
  kit.Seconds(0.2);
  InputFeed::KeyUp(KeyCode::W);
  EXPECT_TRUE(kit.test.errors().empty()) << kit.test.errors().front();
  EXPECT_TRUE(kit.motor->hasJumped);
  EXPECT_GT(kit.Height(), 0.5f);
  for (float held : kit.motor->touchTimes) EXPECT_GT(held, 0);
  for (int finger = 0; finger < 6; ++finger) InputFeed::TouchUp(finger, 50.0f + 40 * finger, 600);
}

}  // namespace
