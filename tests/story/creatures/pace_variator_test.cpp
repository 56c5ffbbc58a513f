// The pace of an animated object: held back for its start delay, then run at its base speed times a
// pace factor that a controller in use or a slow frame rate changes.

#include <gtest/gtest.h>

#include <optional>

#include "engine/animation/animator.h"
#include "engine/input/input_feed.h"
#include "engine/input/kit/virtual_controller.h"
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
              settings + "\n") {}
  /// Plugs a controller in and pushes its stick: the player's prompts switch to the controller.
  void TakeController() {
    pad.emplace();
    pad->SetAxis(ControllerAxis::LeftStickX, 1);
    world.test.Frames(3);
    pad->SetAxis(ControllerAxis::LeftStickX, 0);
    ASSERT_TRUE(world.player->controlPrompts->controllerInUse);
  }
  /// A press of a walking key switches the prompts back to the keyboard.
  void TakeKeyboard() {
    InputFeed::KeyDown(KeyCode::A);
    world.test.Frames(1);
    InputFeed::KeyUp(KeyCode::A);
    ASSERT_FALSE(world.player->controlPrompts->controllerInUse);
  }
  /// Runs about `seconds` at `rate` frames a second.
  void Run(double seconds, int rate) {
    for (int frame = 0; frame < seconds * rate; ++frame) world.test.world().RunFrame(1.0 / rate);
  }
  Ref<Animator> animator() const { return world.Find("Flag")->GetComponent<Animator>(); }
  Ref<story::AnimatorPaceVariator> pace() const {
    return world.Find("Flag")->GetComponent<story::AnimatorPaceVariator>();
  }
  CreatureWorld world;
  std::optional<VirtualController> pad;
};

TEST(AnimatorPaceVariator, TheAnimationWaitsForItsDelayAndRunsAtTheChosenPaceThreeSecondsIn) {
  struct Case {
    float pace;
    bool controller;
    float speed;
  };
  for (const Case c : {Case{0, false, 1.6f}, Case{1.2f, false, 2.4f}, Case{1.2f, true, 1.6f}}) {
    Paced p("{minDelay: 1, maxDelay: 1, baseSpeed: 2, pace: " + std::to_string(c.pace) + "}");
    if (c.controller) p.TakeController();
    p.world.test.Seconds(0.5);  // the scene has run 0.8 seconds
    EXPECT_FALSE(p.animator()->enabled());
    p.world.test.Seconds(0.4);
    EXPECT_TRUE(p.animator()->enabled());
    EXPECT_FLOAT_EQ(p.animator()->speed(), 1) << "not yet written";
    p.world.test.Seconds(2.2);
    EXPECT_FLOAT_EQ(p.animator()->speed(), c.speed) << c.pace << c.controller;
    if (!c.controller) continue;
    // Without the controller a later check brings the saved pace back.
    p.TakeKeyboard();
    p.pace()->Refresh();
    p.world.test.Seconds(3.1);
    EXPECT_FLOAT_EQ(p.animator()->speed(), 2.4f);
  }
}

TEST(AnimatorPaceVariator, ASlowFrameRateFixesThePaceAtSevenTenthsForGood) {
  Paced p("{maxDelay: 0, pace: 1.2}");
  p.Run(3.1, 30);
  EXPECT_LE(p.world.player->frameRate, 30);
  EXPECT_FLOAT_EQ(p.animator()->speed(), 0.7f);
  p.Run(0.1, 60);
  p.pace()->Refresh();
  p.Run(3.1, 60);
  EXPECT_GT(p.world.player->frameRate, 30);
  EXPECT_FLOAT_EQ(p.animator()->speed(), 0.7f);
  EXPECT_FLOAT_EQ(p.pace()->savedPace, 0.7f);
}

}  // namespace
