// The frame-rate read-out: what it shows, and where it stays.

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "engine/input/kit/virtual_controller.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "player/player_controller.h"
#include "state/exits/scene_exit_door.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::GetField;
using test_support::TestWorld;

// The flags are spliced into the YAML as words. Two objects share DebugTag and Plain has no tag,
// so a sweep by tag can be told from one that hits everything.
std::string Scene(bool debugPreset, bool keep) {
  return "objects:\n" + test_support::PlayerHub("", "  ", false) +
         test_support::Player(std::string("applyDebugProgress: ") + (debugPreset ? "true" : "false")) + R"(
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: Meter
        components:
          - RectTransform: {}
          - Text: {color: [0.2, 0.4, 0.6, 1]}
          - FrameRateMeter: {keepInRelease: )" +
         (keep ? "true" : "false") + R"(}
  - {name: DebugA, tag: DebugTag}
  - {name: DebugB, tag: DebugTag}
  - {name: Plain}
)";
}

TEST(FrameRateMeter, ShowsTheRateEachHalfSecondOfGameTimeWithTheControllersName) {
  ASSERT_FALSE(Debug::isDebugBuild) << "these cases are those of a release build";
  // keep is false, so in a release build it is the debug preset that lets the meter stay; with
  // both false it is removed, as the next test shows.
  TestWorld test({{"scenes/meter.yaml", Scene(true, false)}});
  ASSERT_TRUE(test.Load("meter"));
  test.Frames(1);
  const Ref<Text> text = test.Find("Meter")->GetComponent<Text>();
  EXPECT_EQ(text->color, Color(0.2f, 0.4f, 0.6f, 0.3f)) << "faint, its colour kept";
  // A named local lasts to the end of the test; a temporary would be gone before the frames below
  // run.
  const VirtualController pad;  // picked up: the controller in use, which the meter names
  // At 60 frames a second half a second is 30 frames, so the read-out has been written by the end
  // of these.
  test.Frames(31);
  EXPECT_EQ(text->text(), "60 fps  Virtual Controller");
  EXPECT_NEAR(GetField(test.Find("Meter"), "FrameRateMeter", "lastAverage").AsFloat(), 60, 0.01f);

  // The interval runs on game time: at half speed it lasts twice the frames.
  const int counted = GetField(test.Find("Meter"), "FrameRateMeter", "frames").AsInt();
  Time::SetTimeScale(0.5f);
  // Forty frames at half speed are a third of a second of game time, short of the interval, so the
  // counter only grows. At full speed they would be two thirds and the count would have started
  // again.
  test.Frames(40);
  // The time scale is global, so it is put back before anything else runs.
  Time::SetTimeScale(1);
  EXPECT_EQ(GetField(test.Find("Meter"), "FrameRateMeter", "frames").AsInt(), counted + 40);

  test.Find("Meter")->SendMessage("DeactivateTagged");
  EXPECT_FALSE(test.Find("DebugA")->activeSelf());
  EXPECT_FALSE(test.Find("DebugB")->activeSelf());
  EXPECT_TRUE(test.Find("Plain")->activeSelf());
  EXPECT_TRUE(test.errors().empty());
}

TEST(FrameRateMeter, AReleaseBuildRemovesItUnlessKept) {
  for (bool keep : {false, true}) {
    TestWorld test({{"scenes/meter.yaml", Scene(false, keep)}});
    ASSERT_TRUE(test.Load("meter"));
    test.Frames(2);
    // An empty reference converts to false, so this compares the meter's presence with the flag.
    EXPECT_EQ(bool(test.Find("Meter")), keep);
    EXPECT_TRUE(test.errors().empty());
  }
}

}  // namespace

namespace {

/// The player as the game has it, paused behind its cover, whose arrival fade waits; the pause menu is a
/// scene's own.
const std::string kPaused = "objects:\n" + test_support::PlayerHub("") + test_support::Player() + R"(
  - {name: PauseMenuObject}
  - {name: Resumer, components: [{PauseController: {}}]}
)";

// Two things hold the pause, the block and a held key, and they are lifted one at a time so that
// each is seen to be enough alone.
TEST(PauseController, ResumesOnceUnblockedAndBothPauseButtonsAreLetGo) {
  // The use key and the jump key.
  for (const KeyCode held : {KeyCode::Space, KeyCode::W}) {
    TestWorld test({{"scenes/paused.yaml", kPaused}});
    ASSERT_TRUE(test.Load("paused"));
    const Ref<player::PlayerController> player =
        test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    // The long delay keeps the arrival fade from starting during the few frames of this test.
    test.Find("OverlayObject")->GetComponent<state::SceneExitDoor>()->fadeInDelay = 100;
    InputFeed::KeyDown(held);
    player->isPaused = true;
    player->controlsEnabled = false;
    // Almost stopped but not zero. The test advances by counted frames, so it does not depend on
    // game time passing.
    Time::SetTimeScale(1e-17f);

    test.Frames(2);  // still blocked
    EXPECT_TRUE(test.Find("PauseMenuObject")) << int(held);
    test.Find("Resumer")->SendMessage("Unblock");
    test.Frames(2);  // a pause button is still held
    EXPECT_TRUE(test.Find("PauseMenuObject")) << int(held);
    EXPECT_TRUE(player->isPaused);
    EXPECT_EQ(Time::timeScale(), 1e-17f);

    InputFeed::KeyUp(held);
    test.Frames(1);
    // Find also returns inactive objects, as the DebugTag checks above rely on, so an empty result
    // means the menu is gone and not merely hidden.
    EXPECT_FALSE(test.Find("PauseMenuObject")) << int(held);
    EXPECT_FALSE(player->isPaused);
    EXPECT_TRUE(player->controlsEnabled);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(test.errors().empty()) << test.errors().front();
  }
}

}  // namespace
