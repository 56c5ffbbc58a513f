// The landing count: four landings with sound and animation, the finale at the fifth, and the music
// fading in until then.

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

const char* kClip = "curves: [{property: Transform.localScale.y, keys: [[0, 1], [0.5, 1]]}]\n";

struct Landings {
  TestWorld world{{"animation/Hop.clip.yaml", kClip}, {"animation/FinaleLoopClip.clip.yaml", kClip}};
  Landings() {
    // The player stands on the trampoline's bed; a jump brings it down on it again.
    world.Write("scenes/trampoline.yaml", StoryScene(R"(
  - {name: Bed, position: [-20, 0, 9], components: [{BoxCollider: {center: [0, -0.5, 0], size: [6, 1, 4]}}]}
  - {name: Camera, position: [3, 4, -10], tag: MainCamera, components: [{Camera: {orthographic: true}}]}
  - {name: Band, components: [{AudioSource: {volume: 1}}]}
  - {name: Flags, active: false}
  - {name: Lights, active: false}
  - {name: Curtain}
  - name: Counter
    components:
      - AudioSource: {}
      - Animation: {clip: animation/Hop.clip.yaml, clips: [animation/Hop.clip.yaml, animation/FinaleLoopClip.clip.yaml],
                    playAutomatically: false}
      - LegacyAnimationSequence: {endObject: Curtain, musicObject: Band, finaleObjectA: Flags, finaleObjectB: Lights}
)",
                                                     "", "Trampoline"));
  }
  int Landed() { return GetField(world.Find("Counter"), "LegacyAnimationSequence", "landings").AsInt(); }
  /// A jump with the up arrow, and the fall back onto the bed: it ends in the frame after the landing.
  void Land() {
    InputFeed::KeyDown(KeyCode::UpArrow);
    world.Frames(3);
    InputFeed::KeyUp(KeyCode::UpArrow);
    for (int frame = 0; frame < 30 && Player(world)->isGrounded; ++frame) world.Frames(1);
    ASSERT_FALSE(Player(world)->isGrounded) << "the jump leaves the bed";
    for (int frame = 0; frame < 120 && !Player(world)->isGrounded; ++frame) world.Frames(1);
    ASSERT_TRUE(Player(world)->isGrounded) << "and comes down on it";
    world.Frames(1);
  }
  Ref<Animation> Clips() { return world.Find("Counter")->GetComponent<Animation>(); }
};

TEST(LegacyAnimationSequence, CountsFourLandingsThenPlaysItsFinaleAndHoldsTheCamera) {
  Landings l;
  ASSERT_TRUE(l.world.Load("trampoline"));
  l.world.Frames(1);  // on the ground from the first frame: that is the first count
  EXPECT_EQ(l.Landed(), 1);
  EXPECT_TRUE(l.Clips()->IsPlaying("Hop"));
  EXPECT_FALSE(Shown(l.world, "Curtain"));
  l.world.Frames(5);
  EXPECT_EQ(l.Landed(), 1);  // standing is not landing again
  for (int landing = 2; landing <= 4; ++landing) l.Land();
  EXPECT_EQ(l.Landed(), 4);
  EXPECT_FALSE(Shown(l.world, "Flags"));

  l.Land();
  EXPECT_TRUE(Shown(l.world, "Flags"));
  EXPECT_TRUE(Shown(l.world, "Lights"));
  EXPECT_TRUE(l.Clips()->IsPlaying("FinaleLoopClip"));
  EXPECT_FLOAT_EQ(l.world.Find("Band")->GetComponent<AudioSource>()->volume(), 0);
  l.world.Seconds(5.4);
  EXPECT_FALSE(Shown(l.world, "Curtain"));
  l.world.Seconds(0.3);
  EXPECT_TRUE(Shown(l.world, "Curtain"));
  EXPECT_FALSE(l.Clips()->isPlaying());
  const Ref<Transform> camera = l.world.Find("Camera")->transform();
  EXPECT_EQ(camera->position(), Vector3(-20, 4, -10));
  camera->SetPosition(Vector3(7, 5, -10));
  l.world.Frames(1);
  EXPECT_EQ(camera->position(), Vector3(-20, 5, -10));
}

TEST(LegacyAnimationSequence, TheMusicFadesInByATwentiethOfTheGapAFrame) {
  Landings l;
  ASSERT_TRUE(l.world.Load("trampoline"));
  l.world.Frames(14);  // the first frame starts it at 0 and takes its first step
  EXPECT_NEAR(l.world.Find("Band")->GetComponent<AudioSource>()->volume(), 1 - std::pow(0.95f, 14), 1e-4);
  EXPECT_NEAR(l.world.Find("Band")->GetComponent<AudioSource>()->volume(), 0.51f, 0.01f);
}

}  // namespace
