// The small start-up helpers: an object's state and an indicator set at start, the follower's target
// cleared in a scene without it, and the advance when a named object is missing.

#include <gtest/gtest.h>

#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

TEST(StartupActivator, SetsItsTargetAndShowsTheIndicatorItsNumberNames) {
  struct Case {
    const char* settings;
    bool targetShown, second, first;
  };
  for (const Case c : {Case{"{target: Sign}", true, true, false},
                       Case{"{target: Sign, activeState: false, indicator: 1}", false, false, true},
                       Case{"{target: Sign, applyAtStart: false, indicator: 5}", false, false, false}}) {
    TestWorld world;
    world.Write("scenes/start.yaml",
                StoryScene(std::string("\n  - {name: Sign, active: false}\n  - {name: Starter, "
                                       "components: [{StartupActivator: ") +
                           c.settings + "}]}\n"));
    ASSERT_TRUE(world.Load("start"));
    // The player's two indicators, both hidden before the scene's scripts start.
    world.Find("PersistentRoot/Hud/CounterIndicator")->SetActive(false);
    world.Find("PersistentRoot/Hud/StartButton")->SetActive(false);
    world.Frames(1);
    EXPECT_EQ(Shown(world, "Sign"), c.targetShown) << c.settings;
    EXPECT_EQ(Shown(world, "PersistentRoot/Hud/StartButton"), c.second) << c.settings;
    EXPECT_EQ(Shown(world, "PersistentRoot/Hud/CounterIndicator"), c.first) << c.settings;
  }
}

TEST(FollowerRetarget, ASceneWithoutTheFollowerLosesTheTargetsParent) {
  TestWorld world{{"scenes/field.yaml", StoryScene(R"(
  - name: Pen
    children: [{name: Roamer}]
  - {name: Retarget, components: [{FollowerRetarget: {target: Pen/Roamer}}]}
)")}};
  ASSERT_TRUE(world.Load("field"));
  world.Frames(2);
  EXPECT_FALSE(world.Find("Pen"));
}

TEST(MissingObjectAdvancer, RaisesItsKeyOnceWhenTheNamedObjectIsMissing) {
  TestWorld world{{"scenes/hut.yaml", StoryScene(R"(
  - {name: Lantern}
  - {name: LanternMissing}
  - {name: Advancer, components: [{MissingObjectAdvancer: {watched: [Lantern], key: HutStep, value: 2}}]}
)")}};
  ASSERT_TRUE(world.Load("hut"));
  Store(world)->SetInt("HutStep", 2);
  world.Frames(3);
  EXPECT_EQ(Store(world)->GetInt("HutStep"), 2);  // the object of that name is still here
  Destroy(world.Find("LanternMissing"));
  world.Frames(3);
  EXPECT_EQ(Store(world)->GetInt("HutStep"), 3);
}

}  // namespace
