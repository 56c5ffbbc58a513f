// The ride prefab under the real player: walking onto its platform boards it, the carriage carries the
// player up to the landing, and a finished ride stays finished.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "names/objects.h"
#include "world/world_scene.h"

namespace {

using world_test::WorldScene;

constexpr const char* kRide = R"(
  - {name: Ride, prefab: prefabs/world/ride.yaml, position: [0, 0, 9]}
)";

// Reads a script field by name through the type's reflection data. The getter wants a pointer to
// the script's own type, hence the cast from Component. The lookup result is dereferenced
// directly, so the name must be a field the type has.
Value RideField(const WorldScene& scene, std::string_view field) {
  const Ref<Component> ride = scene.Find("Ride")->GetComponent("ContraptionRide");
  return ride->type()->FindField(field)->get(ride->type()->cast(&*ride));
}

// The stage is read from the animator, which is how the ride shows its progress: 3 while riding, 4
// after arriving, 2 when the ride was already finished.
int Stage(const WorldScene& scene) { return scene.Get<Animator>("Ride")->GetInteger("RideStageParam"); }

TEST(Ride, CarriesThePlayerWhoWalksOntoItsPlatformUpToTheLanding) {
  // The floor ends where the carriage's platform begins.
  WorldScene scene("ride", kRide, 2, 0.02f, 4.5f);
  // Half a second of standing on the floor shows that the ride does not start by itself and that
  // the blocker is up before boarding.
  scene.Seconds(0.5);
  EXPECT_TRUE(scene.Find("Ride/Blocker")->activeSelf());
  EXPECT_FALSE(RideField(scene, "riding").AsBool());

  scene.player->PressRight();
  // Right stays pressed until the ride takes the player, for at most 240 frames. The x in the
  // failure message tells how far the player got.
  for (int frame = 0; frame < 240 && !RideField(scene, "riding").AsBool(); ++frame) scene.Frames();
  scene.player->ReleaseRight();
  ASSERT_TRUE(RideField(scene, "riding").AsBool()) << "x " << scene.PlayerPosition().x;
  EXPECT_EQ(scene.player->groundObject, scene.Find("Ride/Carriage/Platform"));
  EXPECT_FALSE(scene.player->controlsEnabled);
  EXPECT_EQ(Stage(scene), 3);
  const Ref<player::CameraFollow2D> follow = scene.Get<player::CameraFollow2D>("MainCamera");
  EXPECT_TRUE(follow->followXFully);

  scene.Frames(2);
  EXPECT_TRUE(scene.Find("Ride/StartMarker")->activeSelf());
  EXPECT_TRUE(scene.Find("Ride/RideShowA")->activeSelf());
  EXPECT_FALSE(follow->zoomWithDistance);
  EXPECT_FALSE(follow->returnHomeWhenBusy);
  EXPECT_TRUE(scene.Get<Collider>("Ride/Gate")->isTrigger());

  scene.Seconds(3);
  // The music is sampled mid-ride, three seconds in, when its pitch has dropped but is still above
  // half. On arrival the same source must be back at exactly 1 with its clip taken out.
  const float slowed = scene.Get<AudioSource>(names::MusicObjectA)->pitch();
  EXPECT_LT(slowed, 1.0f);
  EXPECT_GT(slowed, 0.5f);

  // Arrival is polled once a second for up to 30 seconds, so the checks below may run almost a
  // second after it. They must hold for the settled state, not just for the arrival frame.
  for (int second = 0; second < 30 && !RideField(scene, "arrived").AsBool(); ++second) scene.Seconds(1);
  ASSERT_TRUE(RideField(scene, "arrived").AsBool());
  EXPECT_LT(scene.Find("Ride/Carriage")->transform()->localPosition().x, 0.4f);
  // The player rode up with the carriage and stands on it, its controls given back.
  EXPECT_GT(scene.PlayerPosition().y, 2.5f);
  EXPECT_LT(scene.PlayerPosition().x, 2.0f);
  EXPECT_TRUE(scene.player->controlsEnabled);
  EXPECT_EQ(Stage(scene), 4);
  EXPECT_FALSE(follow->following);
  EXPECT_FALSE(scene.Find("Ride/ArrivalHide")->activeSelf());
  EXPECT_FALSE(scene.Get<Collider>("Ride/Landing")->isTrigger());
  // Arrival moves the exit object out of the ride: the old path finds nothing, which compares
  // equal to an empty Ref, and the new path under RideExitParentObject finds it.
  EXPECT_EQ(scene.Find("Ride/ExitObject"), Ref<GameObject>());
  EXPECT_TRUE(scene.Find("RideExitParentObject/ExitObject"));
  const Ref<AudioSource> musicA = scene.Get<AudioSource>(names::MusicObjectA);
  EXPECT_EQ(musicA->pitch(), 1.0f);
  EXPECT_FALSE(musicA->clip());
  EXPECT_TRUE(scene.errors().empty()) << scene.errors().front();
}

TEST(Ride, ThePlayerMustStandRightOfTheBoardingLine) {
  // A margin of -5 puts the line at x = 5, across the platform (4.5 to 7.5): left of it, standing on
  // the platform boards nothing.
  WorldScene scene("ride", kRide, 4.8f, 0.02f, -100);
  const Ref<Component> ride = scene.Find("Ride")->GetComponent("ContraptionRide");
  // The margin is set before the half second below, in which the player comes to rest on the
  // platform at 4.8, just 0.2 left of the line. The later move to 5.5 crosses it.
  ride->type()->FindField("boardMargin")->set(ride->type()->cast(&*ride), Value(-5.0f));
  scene.Seconds(0.5);
  EXPECT_EQ(scene.player->groundObject, scene.Find("Ride/Carriage/Platform"));
  EXPECT_FALSE(RideField(scene, "riding").AsBool());
  scene.PlacePlayer({5.5f, 0.02f, 9});
  scene.Seconds(0.2);
  EXPECT_TRUE(RideField(scene, "riding").AsBool());
}

TEST(Ride, AFinishedRideRemovesItsBlockerNowAndOnEveryLaterVisit) {
  WorldScene scene("ride", kRide, -5);
  scene.Frames(2);
  ASSERT_TRUE(scene.Find("Ride/Blocker"));
  scene.player->store->SetInt("RideDoneKey", 1);
  scene.Frames(2);
  // The lookup includes inactive objects, so finding nothing means the blocker was destroyed and
  // not merely hidden.
  EXPECT_FALSE(GameObject::FindIncludingInactive("Ride/Blocker"));
  EXPECT_EQ(Stage(scene), 2);
  EXPECT_TRUE(scene.world.Logged("The ride is finished."));

  ASSERT_TRUE(scene.Reload());
  scene.world.ClearLog();
  scene.Frames(2);
  EXPECT_FALSE(GameObject::FindIncludingInactive("Ride/Blocker"));
  EXPECT_EQ(Stage(scene), 2);
  EXPECT_FALSE(RideField(scene, "riding").AsBool());
}

}  // namespace
