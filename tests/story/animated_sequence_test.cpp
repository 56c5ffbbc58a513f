// The progress-driven animator sequence: a state played once per object and scene after its delay, and
// shown at its end when the scene is entered again.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "state/progress_store.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// A gate that rises over one second, with a resting state before it.
const char* kClip = R"(
curves:
  - property: Transform.localPosition.y
    keys: [[0, 0], [1, 2]]
)";
const char* kController = R"(
states:
  - {name: Closed}
  - {name: Rise, clip: animation/rise.clip.yaml}
  - {name: Lower, clip: animation/rise.clip.yaml}
)";

struct Sequence : ::testing::Test {
  TestWorld world{{"animation/rise.clip.yaml", kClip}, {"animation/gate.controller.yaml", kController}};

  void Visit(std::string_view scene, std::string_view settings) {
    WriteTwoVisits(world, "gate",
                   std::string(R"(
  - name: Gate
    components:
      - Animator: {controller: animation/gate.controller.yaml}
      - AnimatedSequence: )") +
                       std::string(settings) + "\n");
    ASSERT_TRUE(world.Load(scene));
  }
  AnimatorStateInfo State() {
    return world.Find("Gate")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
  }
};

TEST_F(Sequence, AOnceStatePlaysAfterItsDelayOnTheFirstVisitOnly) {
  Visit("gate", "{stateA: Rise, onceA: true, restoreA: true, delayA: 0.5}");
  world.Seconds(0.3);
  EXPECT_TRUE(State().IsName("Closed"));  // the restore did not jump ahead on the first visit
  world.Seconds(0.4);
  EXPECT_TRUE(State().IsName("Rise"));
  EXPECT_LT(State().normalizedTime, 0.5f);

  ASSERT_TRUE(world.Load("gate-again"));
  world.Frames(1);
  EXPECT_TRUE(State().IsName("Rise"));
  EXPECT_GE(State().normalizedTime, 1.0f);  // shown at its end, not played again
  EXPECT_NEAR(world.Find("Gate")->transform()->localPosition().y, 2, 1e-4);
}

TEST_F(Sequence, TheSecondStateIsRestoredOnALaterVisitToo) {
  state::ProgressStore().SetInt("LowerKey", 1);  // stored before the first visit
  Visit(
      "gate",
      "{stateA: Closed, stateB: Lower, onceB: true, restoreB: true, triggerKey: LowerKey, condKeyA: Never}");
  world.Seconds(1.5);
  EXPECT_TRUE(State().IsName("Lower"));

  ASSERT_TRUE(world.Load("gate-again"));
  world.Frames(1);
  EXPECT_TRUE(State().IsName("Lower"));
  EXPECT_GE(State().normalizedTime, 1.0f);
}

TEST_F(Sequence, TheSecondStateShowsItsEndOnlyWhileItsTriggerHoldsAndLeavesTheFirstsOtherwise) {
  Visit("gate",
        "{stateA: Rise, onceA: true, restoreA: true, stateB: Lower, onceB: true, restoreB: true, "
        "triggerKey: LowerKey}");
  world.Seconds(1.5);  // the first visit plays the first state
  Store(world)->SetInt("LowerKey", 1);
  ASSERT_TRUE(world.Load("gate-again"));
  world.Seconds(1.5);  // the second plays the second
  ASSERT_TRUE(State().IsName("Lower"));

  Store(world)->SetInt("LowerKey", 0);
  ASSERT_TRUE(world.Load("gate-again"));
  world.Frames(1);
  EXPECT_TRUE(State().IsName("Rise")) << "the first state's end, not the second's";
  EXPECT_GE(State().normalizedTime, 1.0f);

  Store(world)->SetInt("LowerKey", 1);
  ASSERT_TRUE(world.Load("gate-again"));
  world.Frames(1);
  EXPECT_TRUE(State().IsName("Lower"));
  EXPECT_GE(State().normalizedTime, 1.0f);
}

TEST_F(Sequence, ClosedGateKeysKeepTheAnimatorOffUntilBothAreSet) {
  struct Case {
    int a, b;
    bool enabled;
  };
  Visit("gate", "{stateA: Rise, gateKeyA: GateA, gateKeyB: GateB, condKeyA: Never}");
  world.Frames(1);
  for (const Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{1, 1, true}}) {
    world.Find("Gate")->GetComponent<Animator>()->SetEnabled(false);
    Store(world)->SetInt("GateA", c.a);
    Store(world)->SetInt("GateB", c.b);
    Call(world.Find("Gate"), "AnimatedSequence", "EnableIfKeys");
    EXPECT_EQ(world.Find("Gate")->GetComponent<Animator>()->enabled(), c.enabled) << c.a << c.b;
  }
}

}  // namespace
