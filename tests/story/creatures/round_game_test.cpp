// The round game: each arrival of the runner counts a round and speeds the actors up, the third wins;
// the first win shows the reward, the second fires the scene's follow-up, and actors that overrun a
// round abort the game and start the rounds over.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/graphic.h"
#include "player/camera/camera_takeover.h"
#include "story/creatures/animator_pace_variator.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using story_test::SetField;
using test_support::GetField;

// A controller with just two named states, enough for the main camera's Animator. It is handed to
// the world under the same path that the scene text names, so the two must change together.
constexpr const char* kCamera = "states: [{name: Idle}, {name: CompletedCameraState}]\n";

// The settings are pasted in right after introObject inside the same braces, so a non-empty text
// must begin with a comma, as in ", runSpeed: 1". An empty one leaves the prefab's own values in
// force.
std::string Game(const std::string& settings = "") {
  return R"(
  - {name: MainCamera, tag: MainCamera, position: [0, 2, -10],
     components: [{Camera: {orthographic: true}}, {Animator: {controller: animation/game_camera.controller.yaml}}]}
  # The game's zones, out of the player's way.
  - {name: Entry, position: [-40, 1, 9], components: [{BoxCollider: {isTrigger: true}}, {CameraTakeover: {}}]}
  - {name: Lane, position: [-50, 1, 9], components: [{BoxCollider: {isTrigger: true}}, {CameraTakeover: {}}]}
  - {name: AfterEntry, position: [-60, 1, 9], active: false,
     components: [{BoxCollider: {isTrigger: true}}, {CameraTakeover: {}}]}
  - {name: Intro}
  - {name: HeightTargetObject, components: [{SceneEventTarget: {}}]}
  - {name: Game, prefab: prefabs/creatures/round_game.yaml, position: [10, 1, 9],
     set: {.: {CutsceneDirector: {entryObject: Entry, cameraObject: Lane, altEntryObject: AfterEntry,
                                  introObject: Intro)" +
         settings + R"(}}}}
)";
}

struct RoundGame {
  explicit RoundGame(const std::string& settings = "")
      : world(Game(settings), 0, "Meadow", {{"animation/game_camera.controller.yaml", kCamera}}) {}

  Ref<GameObject> game() const { return world.Find("Game"); }
  std::string Label() const { return world.Find("Game/Board/Label")->GetComponent<Text>()->text(); }
  bool Finished() const { return GetField(game(), "CutsceneDirector", "finished").AsBool(); }
  /// Runs until the game is won, noting the label after each change.
  std::vector<std::string> PlayToTheEnd() {
    std::vector<std::string> labels;
    // Stops after 1200 frames, 20 seconds, even if nothing was won, so callers check Finished()
    // afterwards. A label is noted only when it differs from the last one, which makes the list
    // the sequence of rounds and not one entry a frame.
    for (int frame = 0; frame < 60 * 20 && !Finished(); ++frame) {
      world.test.Frames(1);
      if (labels.empty() || labels.back() != Label()) labels.push_back(Label());
    }
    return labels;
  }
  // Reads the base speed that the game sets on the actor, not the Animator's speed, which the
  // variator writes only later and multiplies by its own pace.
  float Pace(std::string_view actor) const {
    return world.Find(actor)->GetComponent<story::AnimatorPaceVariator>()->baseSpeed;
  }

  CreatureWorld world;
};

TEST(RoundGame, ThreeArrivalsWinTheGameAndTheFirstWinShowsTheReward) {
  RoundGame g;
  EXPECT_EQ(g.Label(), "Round 1");
  // The label starts at 1 and rises with each arrival, so the third and winning arrival leaves it
  // at "Round 4".
  EXPECT_EQ(g.PlayToTheEnd(), std::vector<std::string>({"Round 1", "Round 2", "Round 3", "Round 4"}));
  EXPECT_TRUE(g.Finished());
  EXPECT_EQ(g.world.store()->GetInt("RoundGameWins"), 1);
  EXPECT_TRUE(g.world.Find("Reward")->activeSelf());
  EXPECT_TRUE(g.world.Find("Operator")->GetComponent<Animator>()->GetBool("FirstWinFlag"));
  EXPECT_TRUE(g.game()->GetComponent<Animator>()->GetBool("FinishedFlag"));
  // Three arrivals at 0.2 each on a starting speed of 1 give 1.6.
  for (const char* actor : {"ActorA", "ActorB", "ActorC", "ActorD"})
    EXPECT_FLOAT_EQ(g.Pace(actor), 1.6f) << actor;
  // The game's own flag is already set at this point; the actors copy it, so they get two more
  // frames.
  g.world.test.Frames(2);
  EXPECT_TRUE(g.world.Find("ActorA")->GetComponent<Animator>()->GetBool("FinishedFlag")) << "mirrored";
  const float runnerX = g.world.Find("Runner")->transform()->localPosition().x;
  g.world.test.Seconds(1);
  EXPECT_EQ(g.world.Find("Runner")->transform()->localPosition().x, runnerX) << "a won game stays put";
  EXPECT_TRUE(g.world.test.errors().empty()) << g.world.test.errors().front();
}

TEST(RoundGame, TheSecondWinFiresTheFollowUpAndLaterWinsChangeNothing) {
  // One earlier win makes the coming win the second; two earlier wins make it a later one that
  // must change nothing.
  for (const int before : {1, 2}) {
    RoundGame g;
    g.world.store()->SetInt("RoundGameWins", before);
    // The win count is read as the scene starts, so it has to be stored before this reload for the
    // entry, intro and board to show the completed state.
    g.world.Reload();
    g.world.test.Frames(1);
    EXPECT_TRUE(g.world.Find("AfterEntry")->activeSelf()) << before;
    EXPECT_FALSE(g.world.Find("Entry")->activeSelf());
    EXPECT_FALSE(g.world.Find("Intro")->activeSelf());
    EXPECT_TRUE(g.world.Find("Board")->GetComponent<Animator>()->GetBool("CompletedFlag"));
    g.PlayToTheEnd();
    ASSERT_TRUE(g.Finished());
    // From 1 the count rises to 2, and from 2 it stays there, so 2 is also its ceiling.
    EXPECT_EQ(g.world.store()->GetInt("RoundGameWins"), 2) << before;
    EXPECT_FALSE(g.world.Find("Reward")->activeSelf());
    // Together with the 0.2 seconds below this brackets the follow-up's delay: nothing has fired
    // at 1.9 seconds after the win, and by 2.1 it has fired once, after the second win only.
    g.world.test.Seconds(1.9);
    const Ref<GameObject> target = g.world.Find("HeightTargetObject");
    EXPECT_EQ(GetField(target, "SceneEventTarget", "fireCount").AsInt(), 0) << before;
    g.world.test.Seconds(0.2);
    EXPECT_EQ(GetField(target, "SceneEventTarget", "fireCount").AsInt(), before == 1 ? 1 : 0) << before;
  }
}

TEST(RoundGame, ActorsThatOverrunARoundAbortTheGameAndTheRoundsStartOver) {
  RoundGame g(", runSpeed: 1");  // a slow runner: the actors overrun its first round
  // Steps count only through the open gate.
  g.world.test.Seconds(1.5);
  // The gate is still closed, so a second and a half of running has counted no steps.
  EXPECT_EQ(g.game()->GetComponent<Animator>()->GetInteger("RoundPhase"), 0);
  g.world.Find("Gate")->SetActive(true);
  bool aborted = false;
  // Looks at the flag after each frame and stops on the first one that shows the abort. The reset
  // follows within the next second and a half, and the checks below have to run before it.
  for (int frame = 0; frame < 60 * 10 && !aborted; ++frame) {
    g.world.test.Frames(1);
    aborted = g.world.Find("Operator")->GetComponent<Animator>()->GetBool("AbortedFlag");
  }
  ASSERT_TRUE(aborted);
  EXPECT_FALSE(GetField(g.game(), "CutsceneDirector", "running").AsBool());
  EXPECT_TRUE(g.world.Find("Intro")->activeSelf());
  EXPECT_EQ(g.Label(), "Round 1") << "no round was won";

  // A round counted by hand before the reset: the reset takes it and the actors' pace back.
  SetField(g.game(), "CutsceneDirector", "round", 3.0f);
  // The round jumps from 3 to 4, but the pace goes from 1 to 1.2: each call adds one step to the
  // present speed. Were the pace worked out from the round number, it would be 1.6 here.
  story_test::Call(g.game(), "CutsceneDirector", "RoundUp");
  EXPECT_EQ(g.Label(), "Round 4");
  EXPECT_FLOAT_EQ(g.Pace("ActorC"), 1.2f);
  // Long enough for the pending reset, which brings back both the label and the speed of all four
  // actors.
  g.world.test.Seconds(1.5);
  EXPECT_EQ(g.Label(), "Round 1");
  for (const char* actor : {"ActorA", "ActorB", "ActorC", "ActorD"})
    EXPECT_FLOAT_EQ(g.Pace(actor), 1) << actor;

  // The HUD's level buttons address the game during a set piece; when it ends the rounds start again.
  g.world.player->levelInputBlock = true;
  // The button's entry name is set while the set piece is on, and the two frames let the game take
  // it up as confirmed. The end of the set piece then uses the confirmation up and hides the intro
  // again.
  g.world.player->linkedScript->entryName = "GameTargetD";
  g.world.test.Frames(2);
  EXPECT_TRUE(GetField(g.game(), "CutsceneDirector", "hudConfirmed").AsBool());
  g.world.player->levelInputBlock = false;
  g.world.test.Frames(1);
  EXPECT_FALSE(g.world.Find("Intro")->activeSelf());
  EXPECT_FALSE(GetField(g.game(), "CutsceneDirector", "hudConfirmed").AsBool());
  // The rounds run again only after a delay, so the running flag is checked a good second after
  // the intro has gone.
  g.world.test.Seconds(1.1);
  EXPECT_TRUE(GetField(g.game(), "CutsceneDirector", "running").AsBool());
  EXPECT_FALSE(g.world.Find("Entry")->activeSelf());
  EXPECT_FALSE(g.world.Find("Lane")->activeSelf());
  // The lane is switched off but already set to engage by itself; its component can be read while
  // the object is inactive.
  EXPECT_TRUE(g.world.Find("Lane")->GetComponent<player::CameraTakeover>()->autoEngage);
  EXPECT_TRUE(g.world.test.errors().empty()) << g.world.test.errors().front();
}

}  // namespace
