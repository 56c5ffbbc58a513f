// The story moving on to a prepared stage when its scene starts, and only showing that stage afterwards.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Height runs from 0 to 4 in one second, so a height of 4 right after loading means that the state
// was put at its end rather than played from its beginning.
const char* kClip = "curves: [{property: Transform.localPosition.y, keys: [[0, 0], [1, 4]]}]\n";
// The stage states share one clip and differ only by name. No transitions are listed, so setting
// StageParam does not change the state by itself.
const char* kController = R"(
parameters: [{name: StageParam, type: Int}]
states:
  - {name: Idle}
  - {name: Stage0, clip: animation/stage.clip.yaml}
  - {name: Stage1, clip: animation/stage.clip.yaml}
  - {name: Stage2, clip: animation/stage.clip.yaml}
)";

// The Countdown on Lights starts disabled, so LightsOn() turns true only if the advancer enables
// its stageBehaviour.
struct StageWorld {
  TestWorld world{{"animation/stage.clip.yaml", kClip}, {"animation/stage.controller.yaml", kController}};

  StageWorld() {
    WriteTwoVisits(world, "stage", R"(
  - name: Camera
    tag: MainCamera
    components: [{Camera: {orthographic: true}}, {CameraStageTransition: {}}]
  - {name: Lights, components: [{Countdown: {enabled: false}}]}
  - name: Banner
    components:
      - Animator: {controller: animation/stage.controller.yaml}
      - StoryStageAdvancer: {stageBehaviour: "Lights:Countdown"}
)");
  }
  /// Enters the scene with the two keys stored before its scripts start.
  bool Enter(int pending, int current) {
    // The keys are stored in a scene that holds just the player's objects. Those are kept into
    // "stage-again", which brings no player of its own, so the advancer finds both keys already
    // there when it starts.
    world.Write("scenes/keys.yaml", StoryScene(""));
    if (!world.Load("keys")) return false;
    Store(world)->SetInt("PendingStoryStage", pending);
    Store(world)->SetInt("GameMode", current);
    return world.Load("stage-again");
  }
  Ref<Animator> Banner() { return world.Find("Banner")->GetComponent<Animator>(); }
  bool Transition() { return GetField(world.Find("Camera"), "CameraStageTransition", "running").AsBool(); }
  bool LightsOn() { return GetField(world.Find("Lights"), "Countdown", "enabled").AsBool(); }
};

// Loads "stage" directly, without Enter, so that neither key has been written.
TEST(StoryStageAdvancer, WithBothKeysMissingStageZeroShowsItsEndAndNothingMoves) {
  StageWorld s;
  TestWorld& world = s.world;
  ASSERT_TRUE(world.Load("stage"));
  world.Frames(1);
  EXPECT_TRUE(s.Banner()->GetCurrentAnimatorStateInfo(0).IsName("Stage0"));
  EXPECT_NEAR(world.Find("Banner")->transform()->localPosition().y, 4, 1e-4);
  EXPECT_FALSE(s.LightsOn());
  EXPECT_FALSE(s.Transition());
  EXPECT_FALSE(world.Logged("Story stage"));
}

TEST(StoryStageAdvancer, APreparedStageBecomesCurrentWithTheCameraTransitionThenOnlyShowsOnReturn) {
  struct Case {
    int pending, current;
  };
  for (const Case c : {Case{2, 0}, Case{1, 2}}) {  // a lower stage is written too
    StageWorld s;
    TestWorld& world = s.world;
    ASSERT_TRUE(s.Enter(c.pending, c.current));
    world.Frames(1);
    EXPECT_EQ(Store(world)->GetInt("GameMode"), c.pending);
    EXPECT_EQ(Player(world)->knobSolution, c.pending);
    EXPECT_EQ(s.Banner()->GetInteger("StageParam"), c.pending);
    EXPECT_TRUE(s.LightsOn());
    // The log names the old stage on entry and the new one only after the transition: for {2, 0},
    // first "Story stage 0", then "Story stage 2".
    EXPECT_TRUE(world.Logged("Story stage " + std::to_string(c.current)));
    EXPECT_TRUE(world.Logged("The story has moved on to its next stage"));
    EXPECT_TRUE(s.Transition());
    world.Seconds(0.55);
    EXPECT_FALSE(s.Transition());  // finished half a second later
    EXPECT_TRUE(world.Logged("Story stage " + std::to_string(c.pending)));

    // Without this, the lines logged on the first visit would make the last check fail.
    world.ClearLog();
    // GameMode now equals the pending stage, so there is nothing left to advance. The scene's
    // objects are new, with Lights disabled again, and a state at normalizedTime 1 or more is at
    // its clip's end.
    ASSERT_TRUE(world.Load("stage-again"));
    world.Frames(1);
    const std::string state = "Stage" + std::to_string(c.pending);
    EXPECT_TRUE(s.Banner()->GetCurrentAnimatorStateInfo(0).IsName(state));
    EXPECT_GE(s.Banner()->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_FALSE(s.LightsOn());
    EXPECT_FALSE(s.Transition());
    EXPECT_FALSE(world.Logged("Story stage"));
  }
}

}  // namespace
