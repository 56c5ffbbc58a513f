// The running contraption: its body speeds up to the end of its run, which completes it for good and is
// kept in progress; stopped short, it rolls back home and sets off again a moment and a half later.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using test_support::GetField;

// Takes the running prefab through its two endings in a small scene and checks what each leaves
// behind: the body's position, script fields, stored progress and animator states. Each test
// builds its own RunWorld, moves time on with Seconds or Frames, and only then reads the scene, so
// the expectations depend on how much time has passed before them. The camera's controller is
// given here with bare state names, enough for CameraIn to tell which one the run has switched to.
constexpr const char* kCamera =
    "states: [{name: Idle}, {name: ActorFinishCameraState}, {name: ActorStopCameraState}]\n";
// finishKey and stageName are set on the Spinner child and return in the progress keys checked
// below: RunDone as it stands, Hill in the middle of a longer key.
constexpr const char* kRun = R"(
  - {name: MainCamera, tag: MainCamera, position: [0, 2, -10],
     components: [{Camera: {orthographic: true}}, {Animator: {controller: animation/run_camera.controller.yaml}}]}
  - {name: Run, prefab: prefabs/creatures/running_actor.yaml, position: [0, 3, 9],
     set: {Spinner: {AudioAnimatedActor: {finishKey: RunDone, stageName: Hill}}}}
)";

struct RunWorld {
  RunWorld() : world(kRun, 0, "Meadow", {{"animation/run_camera.controller.yaml", kCamera}}) {}
  Ref<GameObject> spinner() const { return world.Find("Spinner"); }
  float BodyX() const { return world.Find("Body")->transform()->localPosition().x; }
  bool CameraIn(std::string_view state) const {
    return world.Find("MainCamera")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  CreatureWorld world;
};

TEST(AudioAnimatedActor, TheBodySpeedsUpToTheEndAndCompletesTheRunForGood) {
  RunWorld r;
  // The scene has run 0.3 seconds; a second in, the speed is about 2.5.
  r.world.test.Seconds(0.7);
  EXPECT_NEAR(GetField(r.spinner(), "AudioAnimatedActor", "speed").AsFloat(), 2.5f, 0.15f);
  const Ref<Transform> body = r.world.Find("Body")->transform();
  // Without this call the angle could still belong to the position before the last move.
  story_test::Call(r.spinner(), "AudioAnimatedActor", "Tilt");  // as each frame does before the body moves
  // The body turns -150 degrees per unit of x. Adding 720 keeps fmod's result positive while x is
  // below 4.8: at x = 1, 570 leaves 210.
  EXPECT_NEAR(body->eulerAngles().z, std::fmod(body->position().x * -150 + 720, 360.0f), 0.5f) << "tilted";
  EXPECT_EQ(r.world.store()->GetInt("RunDone"), 0);
  r.world.test.Seconds(2);
  EXPECT_GE(r.BodyX(), 4.96f);
  EXPECT_EQ(r.world.store()->GetInt("RunDone"), 1);
  // The key carries Hill, the stageName, and not the Meadow passed to the world.
  EXPECT_EQ(r.world.store()->GetInt("ReleaseKeyPrefixHillReleaseKeySuffix"), 1);
  EXPECT_TRUE(GetField(r.spinner(), "AudioAnimatedActor", "finished").AsBool());
  EXPECT_TRUE(r.world.Find("Flag")->activeSelf());
  EXPECT_FLOAT_EQ(GetField(r.world.Find("Body"), "ActorBodyScript", "finishValue").AsFloat(), 15);
  EXPECT_FALSE(GetField(r.world.Find("Partner"), "ActorPartnerScript", "enabled").AsBool());
  EXPECT_TRUE(r.world.Find("Partner")->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(r.CameraIn("ActorFinishCameraState"));
  const float x = r.BodyX();
  r.world.test.Seconds(1);
  EXPECT_EQ(r.BodyX(), x) << "a complete run stays where it ended";
  EXPECT_TRUE(r.world.test.errors().empty()) << r.world.test.errors().front();
}

TEST(AudioAnimatedActor, StoppedShortItRollsHomeAndSetsOffAgainAMomentAndAHalfLater) {
  RunWorld r;
  r.world.test.Seconds(1.5);
  const float stoppedAt = r.BodyX();
  // The run must still be short of its end here, or Stop would meet a completed one.
  ASSERT_LT(stoppedAt, 4.96f);
  r.spinner()->SendMessage("Stop");
  EXPECT_FALSE(GetField(r.spinner(), "AudioAnimatedActor", "running").AsBool());
  EXPECT_TRUE(r.CameraIn("ActorStopCameraState"));
  r.world.test.Frames(1);
  EXPECT_TRUE(r.spinner()->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("ActorStopState"));
  r.spinner()->SendMessage("Stop");  // while stopped: nothing
  // This wait and the next bracket the restart: still stopped after 1.4 seconds and a frame,
  // running again 0.2 seconds later.
  r.world.test.Seconds(1.4);
  EXPECT_LT(r.BodyX(), stoppedAt / 2) << "rolling home";
  EXPECT_FALSE(GetField(r.spinner(), "AudioAnimatedActor", "running").AsBool());
  r.world.test.Seconds(0.2);
  EXPECT_TRUE(GetField(r.spinner(), "AudioAnimatedActor", "running").AsBool());
  EXPECT_FALSE(r.spinner()->GetComponent<Animator>()->enabled());
  EXPECT_TRUE(r.spinner()->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(r.world.store()->GetInt("RunDone"), 0);
  EXPECT_TRUE(r.world.test.errors().empty()) << r.world.test.errors().front();
}

}  // namespace
