// The pace of an animated object: held back for its start delay, then run at its base speed times a
// pace factor that a controller in use or a slow frame rate changes.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "story/creatures/animator_pace_variator.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;

struct Paced {
  explicit Paced(const std::string& settings)
      : world(R"(
  - name: Flag
    components:
      - Animator: {controller: animation/creatures/round_actor.controller.yaml}
      - AnimatorPaceVariator: )" +
              settings + "\n") {
    world.player->frameRate = 60;
  }
  Ref<Animator> animator() const { return world.Find("Flag")->GetComponent<Animator>(); }
  Ref<story::AnimatorPaceVariator> pace() const {
    return world.Find("Flag")->GetComponent<story::AnimatorPaceVariator>();
  }
  CreatureWorld world;
};

TEST(AnimatorPaceVariator, TheAnimationWaitsForItsDelayAndRunsAtTheChosenPaceThreeSecondsIn) {
  struct Case {
    float pace;
    bool controller;
    float speed;
  };
  for (const Case c : {Case{0, false, 1.6f}, Case{1.2f, false, 2.4f}, Case{1.2f, true, 1.6f}}) {
    Paced p("{minDelay: 1, maxDelay: 1, baseSpeed: 2, pace: " + std::to_string(c.pace) + "}");
    p.world.player->controlPrompts->controllerInUse = c.controller;
    p.world.test.Seconds(0.5);  // the scene has run 0.8 seconds
    EXPECT_FALSE(p.animator()->enabled());
    p.world.test.Seconds(0.4);
    EXPECT_TRUE(p.animator()->enabled());
    EXPECT_FLOAT_EQ(p.animator()->speed(), 1) << "not yet written";
    p.world.test.Seconds(2.2);
    EXPECT_FLOAT_EQ(p.animator()->speed(), c.speed) << c.pace << c.controller;
    if (!c.controller) continue;
    // Without the controller a later check brings the saved pace back.
    p.world.player->controlPrompts->controllerInUse = false;
    p.pace()->Refresh();
    p.world.test.Seconds(3.1);
    EXPECT_FLOAT_EQ(p.animator()->speed(), 2.4f);
  }
}

TEST(AnimatorPaceVariator, ASlowFrameRateFixesThePaceAtSevenTenthsForGood) {
  Paced p("{maxDelay: 0, pace: 1.2}");
  p.world.player->frameRate = 30;
  p.world.test.Seconds(3.1);
  EXPECT_FLOAT_EQ(p.animator()->speed(), 0.7f);
  p.world.player->frameRate = 60;
  p.pace()->Refresh();
  p.world.test.Seconds(3.1);
  EXPECT_FLOAT_EQ(p.animator()->speed(), 0.7f);
  EXPECT_FLOAT_EQ(p.pace()->savedPace, 0.7f);
}

}  // namespace
