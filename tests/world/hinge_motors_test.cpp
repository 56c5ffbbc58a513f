// The hinge prefabs under the real player: the motor wheel that only exists once the rock has fallen
// and carries the player up its belt, the rocking hinge, and the door a thrown item knocks loose.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "names/keys.h"
#include "world/world_scene.h"

namespace {

using world_test::Throw;
using world_test::WorldScene;

constexpr const char* kWheel = R"(
  - name: Wheel
    prefab: prefabs/world/motor_wheel.yaml
    position: [0, 1, 9]
    set: {.: {MotorHingeDriver: {player: PlayerObject}}}
)";

TEST(MotorWheel, IsAbsentUntilTheRockHasFallen) {
  WorldScene scene("mill", kWheel, -5);
  scene.Frames(2);
  EXPECT_FALSE(scene.Find("Wheel")->activeSelf());
}

TEST(MotorWheel, RunsItsMotorAndCarriesThePlayerStandingOnTheBelt) {
  WorldScene scene("mill", kWheel, -5);
  scene.player->store->SetInt(std::string(names::RockFallenKey), 1);
  ASSERT_TRUE(scene.Reload());
  scene.Frames(2);
  ASSERT_TRUE(scene.Find("Wheel")->activeSelf());
  EXPECT_TRUE(scene.Find("Wheel/Running")->activeSelf());
  const Ref<HingeJoint> hinge = scene.Get<HingeJoint>("Wheel/Wheel");
  EXPECT_TRUE(hinge->useMotor());
  EXPECT_EQ(hinge->motor().targetVelocity, -30.0f);
  EXPECT_EQ(hinge->motor().force, 3.2f);
  // The volume closes a twentieth of the gap to 1 each frame.
  const Ref<AudioSource> sound = scene.Get<AudioSource>("Wheel");
  const float before = sound->volume();
  scene.Frames(1);
  EXPECT_NEAR(sound->volume(), before + (1 - before) / 20, 1e-6f);

  // Standing on the floor: no carry.
  scene.Seconds(0.5);
  EXPECT_NEAR(scene.PlayerPosition().x, -5, 0.01f);
  // On the belt, above y 0.2: carried up and to the right.
  scene.PlacePlayer({3, 2.4f, 9});
  scene.Seconds(0.5);
  ASSERT_EQ(scene.player->groundObject->name(), "MotorSurfaceName");
  const Vector3 start = scene.PlayerPosition();
  scene.Seconds(1);
  EXPECT_GT(scene.PlayerPosition().x, start.x + 0.5f);
  EXPECT_GT(scene.PlayerPosition().y, start.y + 0.2f);
}

TEST(RockingHinge, ItsMotorTargetSwingsBothWays) {
  WorldScene scene("mill", R"(
  - {name: Rocker, prefab: prefabs/world/rocking_hinge.yaml, position: [0, 3, 9]}
)",
                   -5);
  const Ref<HingeJoint> hinge = scene.Get<HingeJoint>("Rocker");
  float low = 0, high = 0;
  for (int frame = 0; frame < 900; ++frame) {
    scene.Frames();
    low = Mathf::Min(low, hinge->motor().targetVelocity);
    high = Mathf::Max(high, hinge->motor().targetVelocity);
  }
  // From the prefab's 20 degrees a second the target falls through 0 and on below.
  EXPECT_LT(low, -5.0f);
  EXPECT_GE(high, 20.0f);
  const float spin = Mathf::Abs(scene.Get<Rigidbody>("Rocker")->angularVelocity().z);
  EXPECT_NEAR(scene.Get<AudioSource>("Rocker")->pitch(), spin + 0.3f, 1e-4f);
}

TEST(SwingDoor, ACreakThatGrowsNearTheDoorAndAThrownItemKnocksItLoose) {
  WorldScene scene("gate", R"(
  - {name: Door, prefab: prefabs/world/swing_door.yaml, position: [4, 1.5, 9]}
)",
                   0);
  scene.player->store->SetString(std::string(names::ResumeScene), "gate");
  scene.Seconds(0.5);
  const Value target = scene.Find("Door")
                           ->GetComponent("HingeSpringDoor")
                           ->type()
                           ->FindField("targetVolume")
                           ->get(&*scene.Find("Door")->GetComponent("HingeSpringDoor"));
  const Vector3 d = scene.PlayerPosition() - scene.Find("Door")->transform()->position();
  EXPECT_NEAR(target.AsFloat(), 0.7f - Mathf::Sqrt(d.x * d.x + d.y * d.y) / 10, 1e-4f);

  Throw({1, 2, 9}, {12, 0, 0});
  scene.Seconds(0.5);
  EXPECT_EQ(scene.player->store->GetInt("DoorSwingNamegate"), 1);
  EXPECT_EQ(scene.Get<HingeJoint>("Door")->spring().spring, 20.0f);
  EXPECT_TRUE(scene.Get<Collider>("Door")->isTrigger());
  EXPECT_TRUE(scene.Find("Door/Loose")->activeSelf());
  EXPECT_FALSE(scene.Find("Door/Intact")->activeSelf());
  EXPECT_FALSE(scene.Get<AudioSource>("Door")->isPlaying());
}

}  // namespace
