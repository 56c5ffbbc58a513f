// Pointers, selection and navigation on a canvas, fed as the window feeds them.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_feed.h"
#include "engine/input/kit/virtual_controller.h"
#include "ui_test_scripts.h"

namespace {

using namespace engine;
using test_support::TestWorld;
using ui_test::ClickCounter;
using ui_test::PointerLog;

// A 1280 × 720 canvas at one pixel a unit. Play spans x 100..300, y 100..180; Quit x 400..600 at the same
// height; the HUD button sits top right and takes neither navigation nor submit. Door is inactive.
const char* kMenu = R"(
objects:
  - name: Door
    active: false
    components: [{ClickCounter: {}}]
  - name: Canvas
    components: [{RectTransform: {}}, {Canvas: {}}]
    children:
      - name: Play
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [100, 100], sizeDelta: [200, 80]}
          - Image: {}
          - Button: {onClick: [{target: Door, call: ClickCounter.Bump}]}
          - PointerLog: {}
      - name: Quit
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [400, 100], sizeDelta: [200, 80]}
          - Image: {}
          - Button: {onClick: [{target: Canvas/Quit, call: ClickCounter.Bump}]}
          - ClickCounter: {}
      - name: Hud
        components:
          - RectTransform: {anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], anchoredPosition: [-10, -10], sizeDelta: [64, 64]}
          - Image: {}
          - Button: {navigation: {mode: None}, onClick: [{target: Canvas/Hud, call: ClickCounter.Bump}]}
          - ClickCounter: {}
      - name: Lever
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [100, 400], sizeDelta: [100, 100]}
          - Image: {}
          - EventTrigger:
              pointerDown: [{target: Canvas/Lever, call: ClickCounter.Bump}]
              pointerUp: [{target: Canvas/Lever, call: ClickCounter.Bump}, {target: Door, call: ClickCounter.Bump}]
              pointerClick: [{target: Door, call: ClickCounter.Bump}]
          - ClickCounter: {}
  - name: Events
    components: [{EventSystem: {}}]
)";

class Events : public ::testing::Test {
 protected:
  Events() : test({{"scenes/menu.yaml", kMenu}}) {}
  void SetUp() override { ASSERT_TRUE(test.Load("menu")) << ::testing::PrintToString(test.errors()); }

  int Clicks(std::string_view name) { return test.Find(name)->GetComponent<ClickCounter>()->count; }
  Ref<GameObject> Selected() { return EventSystem::current()->currentSelectedGameObject(); }
  void Click(float x, float y) {
    InputFeed::MouseMove(x, y);
    InputFeed::MouseButton(0, true);
    test.Frames(1);
    InputFeed::MouseButton(0, false);
    test.Frames(1);
  }
  void Key(KeyCode key) {
    InputFeed::KeyDown(key);
    test.Frames(1);
    InputFeed::KeyUp(key);
    test.Frames(1);
  }

  TestWorld test;
};

TEST_F(Events, AClickReachesTheWiredCallOnAnInactiveTarget) {
  Click(150, 140);
  EXPECT_EQ(Clicks("Door"), 1);
  EXPECT_FALSE(test.Find("Door")->activeSelf());
  EXPECT_EQ(test.Find("Play")->GetComponent<PointerLog>()->heard,
            (std::vector<std::string>{"select", "down 0", "up 0", "click 0"}));
  // A release away from what was pressed is no click.
  InputFeed::MouseMove(150, 140);
  InputFeed::MouseButton(0, true);
  test.Frames(1);
  InputFeed::MouseMove(700, 600);
  InputFeed::MouseButton(0, false);
  test.Frames(1);
  EXPECT_EQ(Clicks("Door"), 1);
  EXPECT_TRUE(test.errors().empty()) << ::testing::PrintToString(test.errors());
}

TEST_F(Events, AHiddenOrLockedButtonIgnoresClicksButHearsTheReleaseOfItsPress) {
  Ref<GameObject> play = test.Find("Play");
  Ref<Button> button = play->GetComponent<Button>();
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "not interactable");
    Ref<PointerLog> log = play->GetComponent<PointerLog>();
    log->heard.clear();
    InputFeed::MouseMove(150, 140);
    InputFeed::MouseButton(0, true);
    test.Frames(1);
    if (hide)
      play->SetActive(false);
    else
      button->SetInteractable(false);
    InputFeed::MouseButton(0, false);
    test.Frames(1);
    EXPECT_EQ(Clicks("Door"), 0);
    EXPECT_NE(std::find(log->heard.begin(), log->heard.end(), "up 0"), log->heard.end());
    // A simulated click is ignored as well; a simulated release still arrives.
    PointerEventData data(EventSystem::current());
    ExecuteEvents::Execute(play, data, ExecuteEvents::pointerClickHandler);
    EXPECT_EQ(Clicks("Door"), 0);
    log->heard.clear();
    EXPECT_TRUE(ExecuteEvents::Execute(play, data, ExecuteEvents::pointerUpHandler));
    EXPECT_EQ(log->heard, std::vector<std::string>{"up 0"});
    play->SetActive(true);
    button->SetInteractable(true);
  }
  // Once shown and interactable again, a simulated click goes through.
  ExecuteEvents::Execute(play, PointerEventData(EventSystem::current()), ExecuteEvents::pointerClickHandler);
  EXPECT_EQ(Clicks("Door"), 1);
}

TEST_F(Events, EachFingerIsItsOwnPointer) {
  InputFeed::TouchDown(0, 150, 140);
  InputFeed::TouchDown(1, 450, 140);
  test.Frames(1);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(2));
  InputFeed::TouchUp(1, 450, 140);
  test.Frames(1);
  EXPECT_EQ(Clicks("Quit"), 1);
  EXPECT_EQ(Clicks("Door"), 0);  // finger 0 still holds Play
  InputFeed::TouchUp(0, 150, 140);
  test.Frames(1);
  EXPECT_EQ(Clicks("Door"), 1);
  // Finger 1's press selected Quit, so Play lost the selection before its release.
  EXPECT_EQ(test.Find("Play")->GetComponent<PointerLog>()->heard,
            (std::vector<std::string>{"select", "down 0", "deselect", "up 0", "click 0"}));
}

TEST_F(Events, APressSelectsWhatIsUnderItAndOverNothingClearsTheSelection) {
  Click(450, 140);
  EXPECT_EQ(Selected(), test.Find("Quit"));
  Click(700, 500);
  EXPECT_FALSE(Selected());
  // A press on a button that is not interactable selects nothing either.
  test.Find("Quit")->GetComponent<Button>()->SetInteractable(false);
  Click(450, 140);
  EXPECT_FALSE(Selected());
}

TEST_F(Events, KeysMoveTheSelectionAndSubmitPressesIt) {
  test.Find("Play")->GetComponent<Button>()->Select();
  Key(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), test.Find("Quit"));
  Key(KeyCode::Return);
  EXPECT_EQ(Clicks("Quit"), 1);
  // Nothing lies to the right of Quit that navigation reaches: the HUD button opts out.
  Key(KeyCode::RightArrow);
  Key(KeyCode::UpArrow);
  EXPECT_EQ(Selected(), test.Find("Quit"));
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(Selected(), test.Find("Play"));
  EXPECT_EQ(Clicks("Door"), 0);
}

TEST_F(Events, AControllerStickMovesTheSelectionAndItsButtonSubmits) {
  VirtualController pad;
  test.Frames(1);
  test.Find("Play")->GetComponent<Button>()->Select();
  // What the controller reports reaches the axes in the frame after; two frames are one held move.
  auto hold = [&](float x) {
    pad.SetAxis(ControllerAxis::LeftStickX, x);
    test.Frames(2);
  };
  hold(0.3f);  // inside the dead zone
  EXPECT_EQ(Selected(), test.Find("Play"));
  hold(1);
  EXPECT_EQ(Selected(), test.Find("Quit"));
  hold(-1);
  EXPECT_EQ(Selected(), test.Find("Play"));
  hold(0);
  pad.SetButton(InputControlType::Action1, true);  // the controller's submit
  test.Frames(2);
  pad.SetButton(InputControlType::Action1, false);
  test.Frames(2);
  EXPECT_EQ(Clicks("Door"), 1);
}

TEST_F(Events, TheHudButtonTakesClicksButNotSubmit) {
  Click(1240, 680);
  EXPECT_EQ(Clicks("Hud"), 1);
  EXPECT_EQ(Selected(), test.Find("Hud"));
  Key(KeyCode::Return);
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(Clicks("Hud"), 1);
  EXPECT_EQ(Selected(), test.Find("Hud"));
}

TEST_F(Events, AButtonIsTintedByItsStateAndItsImageKeepsItsColour) {
  Ref<Button> play = test.Find("Canvas/Play")->GetComponent<Button>();
  Ref<Image> image = test.Find("Canvas/Play")->GetComponent<Image>();
  image->color = Color(1, 1, 0.5f, 1);
  play->colors.highlightedColor = Color(0.8f, 0.8f, 0.8f, 1);
  play->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  play->colors.disabledColor = Color(1, 1, 1, 0.25f);
  play->colors.fadeDuration = 0;
  auto drawn = [&] {
    test.Frames(1);
    return ui_test::DrawnBy(test, "Canvas/Play").at(0).color;
  };
  EXPECT_EQ(drawn(), Color(1, 1, 0.5f, 1));
  InputFeed::MouseMove(150, 140);
  EXPECT_EQ(drawn(), Color(0.8f, 0.8f, 0.4f, 1));
  InputFeed::MouseButton(0, true);
  EXPECT_EQ(drawn(), Color(0.5f, 0.5f, 0.25f, 1));
  InputFeed::MouseButton(0, false);
  InputFeed::MouseMove(700, 600);
  EXPECT_EQ(drawn(), Color(0.8f, 0.8f, 0.4f, 1));  // still selected
  play->SetInteractable(false);
  EXPECT_EQ(drawn(), Color(1, 1, 0.5f, 0.25f));
  EXPECT_EQ(image->color, Color(1, 1, 0.5f, 1));
  // With a fade of a tenth of a second, the tint starts where it was and moves a sixth of the way a frame.
  play->colors.fadeDuration = 0.1f;
  play->SetInteractable(true);
  EXPECT_NEAR(drawn().a, 0.25f, 1e-4f);
  EXPECT_NEAR(drawn().a, 0.25f + 0.75f / 6, 0.01f);
}

TEST_F(Events, PointerEventsWiredInSceneDataReachTheirTargets) {
  Click(150, 450);
  EXPECT_EQ(Clicks("Canvas/Lever"), 2);  // down and up
  EXPECT_EQ(Clicks("Door"), 2);          // up and click
  // Hidden while held: the release still arrives, the click does not.
  InputFeed::MouseButton(0, true);
  test.Frames(1);
  test.Find("Canvas/Lever")->SetActive(false);
  InputFeed::MouseButton(0, false);
  test.Frames(1);
  EXPECT_EQ(Clicks("Canvas/Lever"), 4);
  EXPECT_EQ(Clicks("Door"), 3);
}

TEST_F(Events, ACanvasGroupStopsPointersAndLocksWhatItHolds) {
  Ref<CanvasGroup> group = test.Find("Canvas")->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Click(150, 140);
  EXPECT_EQ(Clicks("Door"), 0);
  group->blocksRaycasts = true;
  group->interactable = false;
  EXPECT_FALSE(test.Find("Play")->GetComponent<Button>()->IsInteractable());
  Click(150, 140);
  EXPECT_EQ(Clicks("Door"), 0);
  group->interactable = true;
  Click(150, 140);
  EXPECT_EQ(Clicks("Door"), 1);
}

}  // namespace
