// The HUD's pause button and the pause panel as the player meets them: pausing by touch or controller,
// resuming on release, quitting to the menu, what is refused while the game is busy, and the view button.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "player/player_controller.h"
#include "screens/hud_scene.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

std::string Scene() {
  return "objects:" + hud_test::PlayerObjects() + R"(
  - {name: Hall}
  - name: Hud
    components: [{RectTransform: {}}, {Canvas: {}}]
    children:
      - {name: HudA}
      - {name: HudB}
      - {name: Extra}
      - name: PauseButton
        components:
          - RectTransform: {}
          - Image: {}
          - Button: {onClick: [{target: Hud/PauseButton, call: TimeScalePanelMenu.Pause}], navigation: {mode: None}}
          - Animator: {controller: animation/pop.controller.yaml}
          - TimeScalePanelMenu: {inputFlagName: pause, pressWhileItemShown: true, pausePanel: Hud/PausePanel,
                                 restorableObject: Hud/Extra, hudObjectA: Hud/HudA, hudObjectB: Hud/HudB}
      - name: WalkLeft
        components:
          - RectTransform: {}
          - Image: {}
          - Button: {onClick: [{target: PlayerObject, call: PlayerController.PressLeft}], navigation: {mode: None}}
          - EventTrigger: {pointerUp: [{target: PlayerObject, call: PlayerController.ReleaseLeft}]}
          - TimeScalePanelMenu: {inputFlagName: left, pressWhileItemShown: true}
      - name: Leaver
        components: [{TimeScalePanelMenu: {}}]
      - name: Locked
        components: [{TimeScalePanelMenu: {requiredKey: LockedKey}}]
      - name: ViewButton
        components:
          - Image: {}
          - Animator: {controller: animation/pop.controller.yaml}
          - TimeScalePanelMenu: {closeTargetA: Hud/HudA, closeTargetB: Hud/HudB}
      - name: Viewer
        components:
          - Image: {}
          - Animator: {controller: animation/pop.controller.yaml}
          - TimeScalePanelMenu: {viewPrefab: prefabs/view.yaml, viewButton: Hud/ViewButton, pausePanel: Hud/PausePanel,
                                 restorableObject: Hud/Extra, closeTargetA: Hud/HudA, closeTargetB: Hud/HudB}
      - name: PausePanel
        active: false
        children:
          - name: Resume
            components:
              - RectTransform: {}
              - Image: {}
              - Button: {navigation: {mode: None}}
              - Animator: {controller: animation/pop.controller.yaml}
              - EventTrigger:
                  pointerUp:
                    - {target: Hud/PauseButton, call: TimeScalePanelMenu.Resume}
                    - {target: PlayerObject, call: PlayerController.SetInventoryParentFlag, arg: false}
                    - {target: Hud/PausePanel/Resume, call: TimeScalePanelMenu.SetHudHidden, arg: false}
              - TimeScalePanelMenu: {inputFlagName: submit, closeTargetA: Hud/PausePanel, closeTargetB: Hud/PausePanel}
          - name: Quit
            components:
              - RectTransform: {}
              - Image: {}
              - Button: {onClick: [{target: Hud/Leaver, call: TimeScalePanelMenu.ArmLeave}], navigation: {mode: None}}
              - TimeScalePanelMenu: {inputFlagName: actionQ}
)";
}

struct HudWorld {
  TestWorld test{{"scenes/hall.yaml", Scene()},
                 {"scenes/Title.yaml", "objects:\n  - {name: MenuMarker}\n"},
                 {"prefabs/view.yaml", "objects:\n  - {name: View}\n"},
                 {"animation/pop.controller.yaml", hud_test::kPopController},
                 {"animation/still.clip.yaml", hud_test::kStillClip}};
  Ref<player::PlayerController> player;
  Ref<input::InputState> input;

  HudWorld() {
    EXPECT_TRUE(test.Load("hall")) << test.errors().front();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    input = player->inputState;
    test.Frames(2);
  }
  ~HudWorld() { Time::SetTimeScale(1); }
  bool Active(const char* path) const {
    return bool(GameObject::FindIncludingInactive(path)) &&
           GameObject::FindIncludingInactive(path)->activeSelf();
  }
  bool Paused() const { return player->isPaused && Time::timeScale() == 1e-17f; }
};

TEST(TimeScalePanelMenu, TheControllerPausesOnceAndResumesOnTheRelease) {
  HudWorld w;
  w.input->pause = true;
  w.test.Frames(4);
  EXPECT_TRUE(w.Paused());
  EXPECT_TRUE(w.Active("PausePanel"));
  EXPECT_FALSE(w.Active("PauseButton")) << "the pause button hides itself";
  EXPECT_FALSE(w.Active("HudA"));
  EXPECT_FALSE(w.Active("HudB"));
  EXPECT_FALSE(w.Active("Extra"));
  EXPECT_FALSE(w.player->controlsEnabled);
  EXPECT_TRUE(w.player->hudCanvasGroup->blocksRaycasts) << "the paused HUD still takes touches";
  w.input->pause = false;
  w.test.Frames(1);

  // The held confirm press resumes only when it is let go, so it cannot open anything else.
  w.input->submit = true;
  w.test.Frames(3);
  EXPECT_TRUE(w.Paused());
  w.input->submit = false;
  w.test.Frames(1);
  EXPECT_FALSE(w.player->isPaused);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(w.player->controlsEnabled);
  EXPECT_FALSE(w.Active("PausePanel"));
  EXPECT_TRUE(w.Active("PauseButton"));
  EXPECT_TRUE(w.Active("HudA") && w.Active("HudB") && w.Active("Extra"));
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(TimeScalePanelMenu, APauseIsRefusedWhileTheGameIsBusyAndAResumeWhenNotPaused) {
  struct Case {
    const char* what;
    void (*busy)(HudWorld&);
  };
  const Case cases[] = {
      {"cover", [](HudWorld& w) { w.player->overlayObject->GetComponent<Image>()->SetEnabled(true); }},
      {"conversation", [](HudWorld& w) { w.player->levelInputBlock = true; }},
      {"scripted", [](HudWorld& w) { w.player->scriptedControl = true; }},
      {"locked", [](HudWorld& w) { w.player->controlsEnabled = false; }},
  };
  for (const Case& c : cases) {
    HudWorld w;
    c.busy(w);
    w.test.Find("Hud/PauseButton")->GetComponent<Button>()->Press();
    w.test.Frames(1);
    EXPECT_FALSE(w.player->isPaused) << c.what;
    EXPECT_EQ(Time::timeScale(), 1.0f) << c.what;
    EXPECT_TRUE(w.Active("PauseButton")) << c.what;
  }
  HudWorld w;
  Ref<Component> menu = w.test.Find("Hud/PauseButton")->GetComponent("TimeScalePanelMenu");
  menu->SendMessage("Resume");
  EXPECT_TRUE(w.test.Logged("Resume pressed."));
  EXPECT_TRUE(w.Active("PauseButton"));
  EXPECT_TRUE(w.player->controlsEnabled);
}

TEST(TimeScalePanelMenu, TheWalkAndPauseButtonsStayLiveWhileTheHeldItemIsShown) {
  HudWorld w;
  w.player->idleMode = true;  // the figure shows the held item after a throw
  // The key-only walk button steps left while its flag is held, and lets go with it.
  w.input->left = true;
  w.test.Frames(2);
  EXPECT_TRUE(w.player->leftHeld);
  EXPECT_EQ(w.test.Find("Hud/WalkLeft")->GetComponent<Image>()->color,
            w.test.Find("Hud/WalkLeft")->GetComponent<Button>()->colors.pressedColor);
  w.input->left = false;
  w.test.Frames(1);
  EXPECT_FALSE(w.player->leftHeld);
  EXPECT_EQ(w.test.Find("Hud/WalkLeft")->GetComponent<Image>()->color,
            w.test.Find("Hud/WalkLeft")->GetComponent<Button>()->colors.normalColor);

  w.input->pause = true;
  w.test.Frames(2);
  w.input->pause = false;
  EXPECT_TRUE(w.Paused()) << "a button set to press while the item shows";
  EXPECT_FALSE(w.player->idleMode) << "the pause put the held item away";
  // The quit button has no such setting: held while the item shows, it arms nothing.
  w.player->idleMode = true;
  w.input->actionQ = true;
  w.test.Frames(2);
  w.input->actionQ = false;
  w.test.Seconds(1);
  EXPECT_TRUE(w.Paused());
  EXPECT_TRUE(w.test.Find("PlayerObject"));
}

TEST(TimeScalePanelMenu, QuitRunsTheGameAgainAndLeavesForTheMenuHalfASecondLater) {
  HudWorld w;
  w.input->pause = true;
  w.test.Frames(1);
  w.input->pause = false;
  ASSERT_TRUE(w.Paused());
  w.input->actionQ = true;
  w.test.Frames(1);
  w.input->actionQ = false;
  w.test.Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the leave runs the game at full speed";
  EXPECT_TRUE(w.test.Find("Hall"));
  w.test.Seconds(0.6);
  EXPECT_TRUE(w.test.Find("MenuMarker"));
  EXPECT_FALSE(w.test.Find("PlayerObject")) << "the player leaves with the scene";
}

TEST(TimeScalePanelMenu, ALockedButtonHidesAtStartAndTheIconFollowsTheController) {
  HudWorld w;
  EXPECT_FALSE(w.Active("Locked"));
  EXPECT_EQ(w.player->store->GetInt("LockedKey"), 0) << "the read created the key";

  Ref<GameObject> button = w.test.Find("Hud/PauseButton");
  Ref<Sprite> touch = Sprite::Create(Texture2D::Create(2, 2), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
  Ref<Sprite> pad = Sprite::Create(Texture2D::Create(2, 2), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
  button->GetComponent<Image>()->sprite = touch;
  w.player->controlPrompts->controllerInUse = true;
  button->SendMessage("RefreshSprite");
  EXPECT_EQ(button->GetComponent<Image>()->sprite, touch) << "no controller icon: the remembered one stays";
  Ref<Component> menu = button->GetComponent("TimeScalePanelMenu");
  menu->type()->FindField("controllerSprite")->set(menu->type()->cast(&*menu), Value(pad));
  button->SendMessage("RefreshSprite");
  EXPECT_EQ(button->GetComponent<Image>()->sprite, pad);
  w.player->controlPrompts->controllerInUse = false;
  button->SendMessage("RefreshSprite");
  EXPECT_EQ(button->GetComponent<Image>()->sprite, touch);
}

TEST(TimeScalePanelMenu, TheViewButtonOpensItsViewUnderTheSceneRootWithTheHudHidden) {
  HudWorld w;
  w.player->store->SetString("CurrentScene", "Hall");
  w.test.Find("Hud/ViewButton")->SetActive(false);  // it started once, and hid itself when closed
  w.test.Find("Hud/Viewer")->SendMessage("OpenSpawnedView");
  w.test.Frames(1);
  Ref<GameObject> view = w.test.Find("View(Clone)");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->transform()->parent(), w.test.Find("Hall")->transform());
  EXPECT_EQ(w.player->store->GetString("ResumeScene"), "Hall");
  EXPECT_EQ(w.player->store->GetInt("ResumeHeld"), 0);
  EXPECT_TRUE(w.Active("ViewButton"));
  EXPECT_FALSE(w.Active("HudExtra"));
  EXPECT_FALSE(w.Active("HudA"));
  EXPECT_FALSE(w.Active("Extra"));
  EXPECT_FALSE(w.player->controlsEnabled);
  EXPECT_TRUE(w.test.Find("Hud/Viewer")->GetComponent<Animator>()->GetBool("HudShowBool"));
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

}  // namespace
