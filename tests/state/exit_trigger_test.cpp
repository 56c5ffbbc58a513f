// Leaving through an exit trigger: firing, the door's set-up and the finish step, and the new-game start.

#include <gtest/gtest.h>

#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/input/input_feed.h"
#include "engine/platform/player_prefs.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "player/player_controller.h"
#include "state/exits/scene_exit_door.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::GetField;
using test_support::SetField;
using test_support::TestWorld;

/// The player as the game has it, with what it keeps; its cover's door is set up by `ExitWorld`.
std::string Scene(const std::string& trigger, const std::string& target = "Meadow") {
  // The trigger text is pasted inside the braces of the exit's inline map, so it must be
  // comma-separated "key: value" pairs. "Old" is the target the door holds until an exit replaces
  // it. pushOutward is off, so a test that wants the push sends the message itself.
  return "objects:\n" + test_support::PlayerHub("Old") + test_support::Player() +
         R"(  - {name: Camera, tag: MainCamera, position: [0, 0, -10], components: [{Camera: {}}]}
  - {name: Secondary, components: [{Image: {}}]}
  - {name: PromptHolder, position: [0, 3, 0]}
  - {name: PromptIconName, components: [{SpriteRenderer: {enabled: false}}, {Animation: {}}, {AudioSource: {}}]}
  - name: Exit
    components:
      - ExitTrigger: {targetScene: )" +
         target + ", pushOutward: false, " + trigger + "}\n";
}

// The world is declared first, so it is built before the references into it and destroyed after
// them.
struct ExitWorld {
  TestWorld test;
  Ref<player::PlayerController> player;
  Ref<state::SceneExitDoor> door;
  Ref<GameObject> exit;

  /// The cover starts clear, with a second image that follows it, and the hand-over out of reach
  /// (threshold 100): these tests end while the door fades out.
  explicit ExitWorld(const std::string& trigger) : test({{"scenes/hall.yaml", Scene(trigger)}}) {
    // A constructor cannot use the ASSERT macros, so a failed load is reported here and the lines
    // below still run.
    EXPECT_TRUE(test.Load("hall")) << test.errors().front();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    door = test.Find("OverlayObject")->GetComponent<state::SceneExitDoor>();
    door->alphaThreshold = 100;
    door->secondaryGraphic = test.Find("Secondary")->GetComponent<Image>();
    test.Find("OverlayObject")->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    exit = test.Find("Exit");
    // The door and the cover are changed before these frames, so no frame run here sees the
    // scene's own values. Tests begin with two frames already spent.
    test.Frames(2);
  }
  Value Get(std::string_view field) const { return GetField(exit, "ExitTrigger", field); }
  float Alpha() const { return test.Find("OverlayObject")->GetComponent<Image>()->color.a; }
};

// The cases differ in whether the exit is automatic; both must end with the door fading out and
// the skin flag set.
TEST(ExitTrigger, TheFinishStepRunsEvenWhenTheFadeJumpsPastItsWindow) {
  // At the door's default exit speed the alpha climbs 0.14 a frame: 0.14, 0.28, 0.42, never between
  // 0.3 and 0.4.
  for (const bool automatic : {false, true}) {
    ExitWorld w(std::string("skinOn: true, automatic: ") + (automatic ? "true" : "false"));
    // Meadow is also the exit's default target in Scene, so the stored name and the target agree.
    if (automatic) w.player->store->SetString("ResumeScene", "Meadow");
    // The exit has no collider in this scene, so contact is made by handing it to the player
    // directly.
    w.player->lastTriggerObject = w.exit;
    // Eight steps of 0.14 come to at most 1.12, well past the window's end at 0.4 and far below
    // the threshold of 100.
    w.test.Frames(8);
    EXPECT_FALSE(w.door->fadingIn) << automatic;
    EXPECT_GT(w.Alpha(), 0.4f);
    EXPECT_EQ(w.door->targetScene, "Meadow");
    EXPECT_EQ(w.player->store->GetInt("SkinFlag"), 1) << automatic;
    // The figure wears the skin the flag chooses.
    EXPECT_EQ(w.test.Find("VisualObject")->GetComponent<SkeletonAnimation>()->skeleton()->skinName(), "SkinC")
        << automatic;
    // By now the automatic exit has been switched off, while the other one is still active.
    EXPECT_EQ(w.exit->activeSelf(), !automatic) << "an automatic trigger stays live until it has finished";
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
  }
}

TEST(ExitTrigger, TheUseButtonFiresThePromptAndTheSetUpStartsTheDoorAfterTheDelay) {
  ExitWorld w("showPrompt: true, fireDelay: 0.5, promptHolder: PromptHolder");
  w.player->lastTriggerObject = w.exit;
  w.test.Frames(1);
  EXPECT_TRUE(w.Get("standing").AsBool());
  EXPECT_TRUE(w.test.Find("PromptHolder")->activeSelf());
  EXPECT_FALSE(w.Get("activated").AsBool());
  InputFeed::KeyDown(KeyCode::Space);  // the use button
  // 0.3 of the 0.5 seconds: the trigger is activated but must still be waiting.
  w.test.Seconds(0.3);
  InputFeed::KeyUp(KeyCode::Space);
  EXPECT_TRUE(w.Get("activated").AsBool());
  // The door must not leave for its previous target while the trigger waits.
  EXPECT_TRUE(w.door->fadingIn);
  EXPECT_EQ(w.door->targetScene, "Old");
  // This makes 0.7 seconds since the press, past the delay, and the count has gone on with the key
  // released.
  w.test.Seconds(0.4);
  EXPECT_FALSE(w.door->fadingIn);
  EXPECT_EQ(w.door->targetScene, "Meadow");
  // Scene writes no entryPosition for the exit, so the expected vector comes from defaults and not
  // from this test's settings.
  EXPECT_EQ(w.player->entryPosition, Vector3(-0.22637f, 2.286f, 9.0f));
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(ExitTrigger, AFiredTriggerWaitsWithoutCountingWhileTheOverlayCovers) {
  ExitWorld w("fireDelay: 0.2");
  w.test.Find("OverlayObject")->GetComponent<Image>()->color = Color(0, 0, 0, 5);  // a fade-in far from done
  w.player->lastTriggerObject = w.exit;
  // Longer than the 0.2 second delay, so a timer that ran under the cover would have fired the
  // door by now.
  w.test.Seconds(0.5);
  EXPECT_EQ(w.Get("timer").AsFloat(), 0);
  EXPECT_TRUE(w.door->fadingIn);
}

TEST(ExitTrigger, TheNewGameStartChoosesTheSavedSceneAndTheIntroFade) {
  struct Case {
    const char* target;
    bool wipe;
    const char* savedContinue;
    int started;
    const char* goesTo;
    bool intro;
  };
  // With a wipe, the saved Tower is dropped and FirstScene keeps its intro. Without one, Tower
  // replaces the target and there is no intro. With nothing saved the target stands, and only
  // FirstScene gets the intro, not Meadow.
  for (const Case c : {Case{"FirstScene", true, "Tower", 1, "FirstScene", true},
                       Case{"FirstScene", false, "Tower", 1, "Tower", false},
                       Case{"FirstScene", false, "", 0, "FirstScene", true},
                       Case{"Meadow", false, "", 0, "Meadow", false}}) {
    TestWorld test(
        {{"scenes/title.yaml", Scene(std::string("wipeOnStart: ") + (c.wipe ? "true" : "false"), c.target)}});
    // The saved state that the start finds, written before the scene starts.
    PlayerPrefs::SetInt("Unrelated", 5);
    ASSERT_TRUE(test.Load("title"));
    const Ref<GameObject> exit = test.Find("Exit");
    const Ref<state::ProgressStore> store = test.Find("StoreObject")->GetComponent<state::ProgressStore>();
    store->SetString("ContinueScene", c.savedContinue);
    store->SetInt("GameStarted", c.started);
    store->SetInt("Coins", 7);
    // Zeroed first, so the 0.02 expected below can only have been set by the start itself; without
    // an intro the zero must survive.
    SetField(exit, "ExitTrigger", "exitFadeSpeed", 0.0f);
    // The message does all the work at once: the checks below follow with no frame run in between.
    exit->SendMessage("StartNewGame");
    const std::string label = std::string(c.target) + (c.wipe ? " wiped" : "") + " from " + c.savedContinue;
    EXPECT_EQ(GetField(exit, "ExitTrigger", "targetScene").AsString(), c.goesTo) << label;
    EXPECT_EQ(GetField(exit, "ExitTrigger", "introFade").AsBool(), c.intro) << label;
    EXPECT_FLOAT_EQ(GetField(exit, "ExitTrigger", "exitFadeSpeed").AsFloat(), c.intro ? 0.02f : 0) << label;
    // This holds after a wipe too, so the mark has to be written after the store is cleared.
    EXPECT_EQ(store->GetInt("GameStarted"), 1);
    if (c.wipe) {
      EXPECT_EQ(store->GetInt("Coins"), 0);
      EXPECT_EQ(PlayerPrefs::GetInt("Unrelated"), 0);
      // The test never writes QualityLevel, yet it must read 2 although Unrelated has gone from 5
      // to 0.
      EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel"), 2);
    }
  }
}

TEST(ExitTrigger, StartUpPushesOuterTriggersOutwardAndLiftsAnEntryAtZero) {
  // The push leaves 5 and -5 alone and moves what lies further out away from zero by the distance
  // of 4: 5.5 becomes 9.5 and -6 becomes -10.
  for (const auto& [x, pushed] : {std::pair{5.0f, 5.0f}, {-5.0f, -5.0f}, {5.5f, 9.5f}, {-6.0f, -10.0f}}) {
    TestWorld test({{"scenes/hall.yaml", Scene("entryPosition: [1, 0, 9]")}});
    ASSERT_TRUE(test.Load("hall"));
    const Ref<GameObject> exit = test.Find("Exit");
    exit->transform()->SetPosition({x, 0, 0});
    SetField(exit, "ExitTrigger", "pushDistance", 4.0f);
    // Position and distance must be set before this message, which uses both.
    exit->SendMessage("PushOutward");
    EXPECT_FLOAT_EQ(exit->transform()->position().x, pushed) << x;
    // Only the height changes, from 0 to 0.05; x and z stay as the scene gave them.
    EXPECT_EQ(GetField(exit, "ExitTrigger", "entryPosition").AsVector3(), Vector3(1, 0.05f, 9));
  }
}

}  // namespace
