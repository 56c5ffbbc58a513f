// The three-piece press puzzle: switches pressed by walking onto them while their turning parents stand
// square, released by a turn, and the puzzle solved by the third piece, also on a later visit.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/input/input_feed.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

const char* kSwitchController = R"(
states:
  - {name: Idle}
  - {name: SwitchReleaseState}
  - {name: SwitchPressState}
  - {name: SwitchSolvedState}
)";
const char* kTurnController = "states:\n  - {name: Turning}\n";

/// A piece: a turning parent named `name` at x, and its switch, a trigger the player walks into, as tall
/// as a jump's first frames.
std::string Piece(const std::string& name, int x) {
  return R"(
  - name: )" +
         name + R"(
    position: [)" +
         std::to_string(x) + R"(, 0, 9]
    components: [{Animator: {controller: animation/turn.controller.yaml}}]
    children:
      - name: Switch
        components:
          - BoxCollider: {isTrigger: true, size: [1, 3, 1]}
          - AudioSource: {}
          - Animator: {controller: animation/switch.controller.yaml}
          - PuzzlePressSwitch: {solutionSequence: "Solution:Countdown", solutionOperation: Run}
)";
}

struct PressPuzzle : ::testing::Test {
  TestWorld world{{"animation/switch.controller.yaml", kSwitchController},
                  {"animation/turn.controller.yaml", kTurnController}};

  void SetUp() override {
    // A floor under the whole row, and the scene's root, where a jump falls back onto it.
    const std::string objects =
        "\n  - {name: Floor, position: [0, 0, 9], components: [{BoxCollider: {center: [0, -0.5, 0], size: "
        "[60, 1, 4]}}]}"
        "\n  - {name: Solution, components: [{Countdown: {}}]}" +
        Piece("PuzzlePieceA", 0) + Piece("PuzzlePieceB", 5) + Piece("PuzzlePieceC", 10) + Piece("Spare", 15);
    world.Write("scenes/puzzle.yaml", StoryScene(objects, "", "Puzzle"));
    world.Write("scenes/puzzle-again.yaml", "objects:" + objects);
    ASSERT_TRUE(world.Load("puzzle"));
    world.Frames(1);
  }
  Ref<GameObject> SwitchOf(const std::string& piece) { return world.Find(piece + "/Switch"); }
  bool InState(const std::string& piece, const char* state) {
    return SwitchOf(piece)->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  int Key(const std::string& piece) { return Store(world)->GetInt(piece + "SwitchKeySuffix"); }
  int Solutions(const char* field) { return GetField(world.Find("Solution"), "Countdown", field).AsInt(); }
  void StepOnto(float x) {
    Walk(world, x);
    world.Frames(3);
  }
};

TEST_F(PressPuzzle, ASquareParentLetsThePlayerPressAndAnyTurnReleases) {
  // A jumping player reaches it in the air: it presses only once the player has come down on it.
  InputFeed::KeyDown(KeyCode::UpArrow);
  world.Frames(3);
  InputFeed::KeyUp(KeyCode::UpArrow);
  ASSERT_TRUE(Player(world)->isJumping);
  Walk(world, 0, Player(world)->transform()->position().y);
  world.Frames(2);
  EXPECT_EQ(Player(world)->lastTriggerObject, SwitchOf("PuzzlePieceA"));
  EXPECT_FALSE(GetField(SwitchOf("PuzzlePieceA"), "PuzzlePressSwitch", "pressed").AsBool());
  for (int frame = 0; frame < 120 && !Player(world)->isGrounded; ++frame) world.Frames(1);
  world.Frames(1);
  EXPECT_TRUE(InState("PuzzlePieceA", "SwitchPressState"));
  EXPECT_EQ(Key("PuzzlePieceA"), 1);

  // A thousandth of a degree is a turn: it releases, and it does not press again while the player stays.
  world.Find("PuzzlePieceA")->transform()->SetEulerAngles(Vector3(0, 0, 0.001f));
  world.Frames(2);
  EXPECT_TRUE(InState("PuzzlePieceA", "SwitchReleaseState"));
  EXPECT_EQ(Key("PuzzlePieceA"), 0);
  world.Find("PuzzlePieceA")->transform()->SetEulerAngles(Vector3(0, 0, 0));
  world.Frames(2);
  EXPECT_EQ(Key("PuzzlePieceA"), 1);  // square again under the standing player
}

TEST_F(PressPuzzle, TheThirdPieceSolvesItOnceAndEverySwitchStandsSolvedOnLaterVisits) {
  StepOnto(15);  // a switch outside the three pieces never solves
  StepOnto(0);
  StepOnto(5);
  EXPECT_EQ(Key("Spare"), 1);
  EXPECT_EQ(Store(world)->GetInt("PuzzleSolved"), 0);
  EXPECT_EQ(Solutions("started"), 0);
  StepOnto(10);
  EXPECT_EQ(Store(world)->GetInt("PuzzleSolved"), 1);
  EXPECT_EQ(Solutions("started"), 1);
  for (const char* piece : {"PuzzlePieceA", "PuzzlePieceB", "PuzzlePieceC", "Spare"}) {
    EXPECT_TRUE(InState(piece, "SwitchSolvedState")) << piece;
    EXPECT_FALSE(world.Find(piece)->GetComponent<Animator>()->enabled()) << piece;
  }
  world.Seconds(0.6);
  EXPECT_EQ(Solutions("finished"), 1);  // the sequence ran as the switch's coroutine to its end

  // Any value but 0 counts as solved.
  Store(world)->SetInt("PuzzleSolved", 2);
  ASSERT_TRUE(world.Load("puzzle-again"));
  world.Frames(1);
  EXPECT_TRUE(InState("PuzzlePieceB", "SwitchSolvedState"));
  EXPECT_FALSE(GetField(SwitchOf("PuzzlePieceB"), "PuzzlePressSwitch", "enabled").AsBool());
  EXPECT_EQ(Solutions("started"), 0);
}

}  // namespace
