// The stage timer: attempts counted per visit, time gathered while its condition holds, and the stage
// reported solved or unsolved to the analytics log.

#include <gtest/gtest.h>

#include "story/story_scene.h"
#include "support/script_access.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Sets up a two-visit scene around one Timer object and drives its ProgressTimeReporter through
// stored keys, simulated time and direct calls. A test constructs a Reporter with the component's
// settings, then calls Enter, which loads a scene and fills the store before stepping the first
// frame. Outcomes are read from the analytics log, the stored attempt counter and whether the
// Timer is still shown. The store outlives a load, so a second Enter on the same Reporter acts as
// a later visit.
struct Reporter {
  TestWorld world;
  explicit Reporter(std::string_view settings) {
    WriteTwoVisits(
        world, "maze",
        "\n  - {name: Timer, components: [{ProgressTimeReporter: " + std::string(settings) + "}]}\n");
  }
  bool Enter(std::string_view scene, std::initializer_list<std::pair<const char*, int>> keys) {
    if (!world.Load(scene)) return false;
    // The scene name is the first part of the attempts key: "Maze" with reportName Maze gives
    // MazeMazeAttempts, and without a reportName the tests read MazeStageAttempts.
    Store(world)->SetString("CurrentScene", "Maze");
    for (const auto& [key, value] : keys) Store(world)->SetInt(key, value);
    world.Frames(1);
    return true;
  }
  float Active() { return GetField(world.Find("Timer"), "ProgressTimeReporter", "activeTime").AsFloat(); }
  Ref<Component> Script() { return world.Find("Timer")->GetComponent("ProgressTimeReporter"); }
};

TEST(ProgressTimeReporter, WithNothingToWaitForItCountsTheAttemptAndReportsSolvedAtStart) {
  Reporter r("{reportName: Maze}");
  ASSERT_TRUE(r.Enter("maze", {}));
  EXPECT_TRUE(r.world.Logged("Analytics: SolvedMazeStage {attempts: 1, seconds: 0}"));
  EXPECT_FALSE(Shown(r.world, "Timer"));
  EXPECT_EQ(Store(r.world)->GetInt("MazeMazeAttempts"), 1);
}

TEST(ProgressTimeReporter, TheSolvedTimeIsRoundedHalfToEvenAndTheUnsolvedOneIsExact) {
  struct Case {
    float seconds;
    const char* solved;
  };
  // Both values are exact halves, so they tell the rounding rules apart: half to even gives 8 and
  // 6, while rounding halves up would turn 6.5 into 7.
  for (const Case c : {Case{7.5f, "seconds: 8}"}, Case{6.5f, "seconds: 6}"}}) {
    Reporter r("{startKey: Entered, startValue: 1, doneKey: Solved, checkPeriod: 100}");
    ASSERT_TRUE(r.Enter("maze", {{"Entered", 1}}));
    // No frame is stepped after this, so Finish and Evaluate both work from exactly this time.
    test_support::SetField(r.Script(), "activeTime", c.seconds);
    test_support::Call(r.Script(), "Finish");
    EXPECT_TRUE(
        r.world.Logged(std::string("Analytics: UnsolvedStageStage {attempts: 1, secondsBeforeLeaving: ") +
                       (c.seconds == 7.5f ? "7.5}" : "6.5}")));
    EXPECT_TRUE(Shown(r.world, "Timer"));
    test_support::Call(r.Script(), "Finish");  // reported already
    Store(r.world)->SetInt("Solved", 1);
    // The unsolved report does not close the stage: a later evaluation that finds the done key
    // still reports it solved, with attempts still at 1.
    test_support::Call(r.Script(), "Evaluate", {false});
    EXPECT_TRUE(r.world.Logged(std::string("Analytics: SolvedStageStage {attempts: 1, ") + c.solved));
    EXPECT_FALSE(Shown(r.world, "Timer"));
  }
}

TEST(ProgressTimeReporter, TimesOnlyWhileItsConditionHoldsAndSolvesAtTheNextEvaluation) {
  Reporter r("{startKey: Entered, startValue: 1, continueKey: Holding, continueValue: 1, doneKey: Solved}");
  ASSERT_TRUE(r.Enter("maze", {}));
  r.world.Seconds(3.2);
  EXPECT_EQ(r.Active(), 0);  // nothing started it
  Store(r.world)->SetInt("Entered", 1);
  r.world.Seconds(3.1);  // the next evaluation starts the timing
  Store(r.world)->SetInt("Entered", 0);
  Store(r.world)->SetInt("Holding", 1);
  // Read after the keys change but before time moves, so the growth checked next comes from the
  // continue key alone.
  const float before = r.Active();
  r.world.Seconds(3.1);
  EXPECT_GT(r.Active(), before + 2.9f);  // the continue condition keeps it running
  Store(r.world)->SetInt("Holding", 0);
  r.world.Seconds(3.1);
  // Timing may run on until an evaluation notices that Holding dropped, so the first wait is left
  // unchecked and only the second must add nothing.
  const float paused = r.Active();
  r.world.Seconds(3.1);
  EXPECT_EQ(r.Active(), paused);

  Store(r.world)->SetInt("Entered", 1);
  r.world.Seconds(3.1);
  Store(r.world)->SetInt("Solved", 1);
  // Writing the done key reports nothing by itself; the report comes from an evaluation during the
  // next wait.
  EXPECT_FALSE(r.world.Logged("SolvedStageStage"));
  r.world.Seconds(3.1);
  EXPECT_TRUE(r.world.Logged("Analytics: SolvedStageStage {attempts: 1, seconds: "));
  EXPECT_FALSE(Shown(r.world, "Timer"));
}

TEST(ProgressTimeReporter, EachVisitCountsAnAttemptAndADoneStageReportsNothing) {
  Reporter r("{doneKey: Solved}");
  ASSERT_TRUE(r.Enter("maze", {{"Solved", 0}}));
  test_support::Call(r.Script(), "Finish");
  // No keys are passed, so Solved keeps its 0 from the first visit and the count goes from 1 to 2.
  ASSERT_TRUE(r.Enter("maze-again", {}));
  test_support::Call(r.Script(), "Finish");
  EXPECT_TRUE(r.world.Logged("Analytics: UnsolvedStageStage {attempts: 2, secondsBeforeLeaving: "));
  EXPECT_EQ(Store(r.world)->GetInt("MazeStageAttempts"), 2);

  // The check below searches for any "Analytics" text, which lines from the earlier visits would
  // match.
  r.world.ClearLog();
  ASSERT_TRUE(r.Enter("maze-again", {{"Solved", 1}}));
  EXPECT_FALSE(Shown(r.world, "Timer"));
  EXPECT_FALSE(r.world.Logged("Analytics"));
  EXPECT_EQ(Store(r.world)->GetInt("MazeStageAttempts"), 2);
}

}  // namespace
