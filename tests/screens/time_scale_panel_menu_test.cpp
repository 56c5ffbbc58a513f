// The kept HUD's pause button and pause panel as the player meets them: pausing by touch or the keys,
// resuming on release, quitting to the menu, what is refused while the game is busy, and the view button.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/input/input_feed.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/still_clip.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

/// The view opener's animator: its button state, and the HUD flag the hidden HUD sets.
constexpr const char* kViewToggleController = R"(
parameters: [{name: HudShowBool, type: Bool}, {name: ButtonStateBool, type: Bool}]
states: [{name: IdleState, clip: animation/still.clip.yaml}]
)";

// The real kept HUD, its pause panel's resume wired as a scene entered without a player wires it, beside
// the real player. Two buttons the HUD has no use for stand beside it: one that a key locks, and a view
// opener with its own toggle.
std::string Scene() {
  const std::string set = R"(      Hud/PausePanel/Resume:
        EventTrigger:
          pointerUp:
            - {target: PersistentRoot/Hud/PauseButton, call: TimeScalePanelMenu.Resume}
            - {target: PlayerObject, call: PlayerController.SetInventoryParentFlag, arg: false}
            - {target: PersistentRoot/Hud/PausePanel/Resume, call: TimeScalePanelMenu.SetHudHidden, arg: false}
)";
  const std::string children = R"(      - name: Locked
        components: [{TimeScalePanelMenu: {requiredKey: LockedKey}}]
      - name: ViewToggle
        components:
          - Image: {}
          - Animator: {controller: animation/view_toggle.controller.yaml}
          - TimeScalePanelMenu: {closeTargetA: PersistentRoot/Hud/ViewButton, closeTargetB: PersistentRoot/Hud/JumpButton}
      - name: Viewer
        components:
          - Image: {}
          - Animator: {controller: animation/view_toggle.controller.yaml}
          - TimeScalePanelMenu: {viewPrefab: prefabs/view.yaml, viewButton: PersistentRoot/ViewToggle,
                                 pausePanel: PersistentRoot/Hud/PausePanel, restorableObject: PersistentRoot/Hud/StartButton,
                                 closeTargetA: PersistentRoot/Hud/ViewButton, closeTargetB: PersistentRoot/Hud/JumpButton}
)";
  return "objects:\n" + test_support::PlayerHub("Hall", "  ", false, set, children) +
         test_support::Player("", ", position: [0, 3, 9]") + R"(  - {name: Hall}
  - name: Ground
    position: [0, 2, 9]
    components: [{BoxCollider: {size: [100, 1, 4]}}]
)";
}

struct HudWorld {
  TestWorld test{{"scenes/hall.yaml", Scene()},
                 {"scenes/Title.yaml", "objects:\n  - {name: MenuMarker}\n"},
                 {"prefabs/view.yaml", "objects:\n  - {name: View}\n"},
                 {"animation/view_toggle.controller.yaml", kViewToggleController},
                 {"animation/still.clip.yaml", test_support::kStillClip}};
  Ref<player::PlayerController> player;

  HudWorld() {
    EXPECT_TRUE(test.Load("hall")) << test.errors().front();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    test.Seconds(0.5);  // down on the ground
  }
  ~HudWorld() {
    for (const KeyCode key : {KeyCode::Escape, KeyCode::Return, KeyCode::LeftArrow, KeyCode::Q})
      InputFeed::KeyUp(key);
    Time::SetTimeScale(1);
  }
  bool Active(const char* path) const {
    return bool(GameObject::FindIncludingInactive(path)) &&
           GameObject::FindIncludingInactive(path)->activeSelf();
  }
  bool Paused() const { return player->isPaused && Time::timeScale() == 1e-17f; }
};

TEST(TimeScalePanelMenu, TheControllerPausesOnceAndResumesOnTheRelease) {
  HudWorld w;
  w.test.Find("PersistentRoot/Hud/StartButton")->SetActive(true);  // shown, as during a hand-over
  InputFeed::KeyDown(KeyCode::Escape);
  w.test.Frames(4);
  EXPECT_TRUE(w.Paused());
  EXPECT_TRUE(w.Active("PausePanel"));
  EXPECT_FALSE(w.Active("PauseButton")) << "the pause button hides itself";
  EXPECT_FALSE(w.Active("ViewButton"));
  EXPECT_FALSE(w.Active("JumpButton"));
  EXPECT_FALSE(w.Active("StartButton"));
  EXPECT_FALSE(w.player->controlsEnabled);
  EXPECT_TRUE(w.player->hudCanvasGroup->blocksRaycasts) << "the paused HUD still takes touches";
  InputFeed::KeyUp(KeyCode::Escape);
  w.test.Frames(1);

  // The held confirm press resumes only when it is let go, so it cannot open anything else.
  InputFeed::KeyDown(KeyCode::Return);
  w.test.Frames(3);
  EXPECT_TRUE(w.Paused());
  InputFeed::KeyUp(KeyCode::Return);
  w.test.Frames(1);
  EXPECT_FALSE(w.player->isPaused);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(w.player->controlsEnabled);
  EXPECT_FALSE(w.Active("PausePanel"));
  EXPECT_TRUE(w.Active("PauseButton"));
  EXPECT_TRUE(w.Active("ViewButton") && w.Active("JumpButton") && w.Active("StartButton"));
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
    w.test.Find("PersistentRoot/Hud/PauseButton")->GetComponent<Button>()->Press();
    w.test.Frames(1);
    EXPECT_FALSE(w.player->isPaused) << c.what;
    EXPECT_EQ(Time::timeScale(), 1.0f) << c.what;
    EXPECT_TRUE(w.Active("PauseButton")) << c.what;
  }
  HudWorld w;
  Ref<Component> menu = w.test.Find("PersistentRoot/Hud/PauseButton")->GetComponent("TimeScalePanelMenu");
  menu->SendMessage("Resume");
  EXPECT_TRUE(w.test.Logged("Resume pressed."));
  EXPECT_TRUE(w.Active("PauseButton"));
  EXPECT_TRUE(w.player->controlsEnabled);
}

TEST(TimeScalePanelMenu, TheWalkAndPauseButtonsStayLiveWhileTheHeldItemIsShown) {
  HudWorld w;
  // The player carries the item of the first stage, and the figure shows it, as after a throw.
  w.player->store->SetInt("ItemStageKey", 1);
  w.test.Find("VisualObject")->SendMessage("ApplyItemStage");
  w.test.Find("VisualObject")->SendMessage("ShowItem");
  w.test.Frames(2);
  ASSERT_TRUE(w.player->idleMode);
  // The key-only walk button steps left while its flag is held, and lets go with it.
  InputFeed::KeyDown(KeyCode::LeftArrow);
  w.test.Frames(2);
  EXPECT_TRUE(w.player->leftHeld);
  EXPECT_EQ(w.test.Find("PersistentRoot/Hud/LeftKeyButton")->GetComponent<Image>()->color,
            w.test.Find("PersistentRoot/Hud/LeftKeyButton")->GetComponent<Button>()->colors.pressedColor);
  InputFeed::KeyUp(KeyCode::LeftArrow);
  w.test.Frames(1);
  EXPECT_FALSE(w.player->leftHeld);
  EXPECT_EQ(w.test.Find("PersistentRoot/Hud/LeftKeyButton")->GetComponent<Image>()->color,
            w.test.Find("PersistentRoot/Hud/LeftKeyButton")->GetComponent<Button>()->colors.normalColor);

  InputFeed::KeyDown(KeyCode::Escape);
  w.test.Frames(2);
  InputFeed::KeyUp(KeyCode::Escape);
  EXPECT_TRUE(w.Paused()) << "a button set to press while the item shows";
  EXPECT_FALSE(w.player->idleMode) << "the pause put the held item away";
  // The figure keeps it away while the game is paused, so the panel's buttons never meet a shown item.
  w.test.Frames(2);
  EXPECT_FALSE(w.player->idleMode);
}

TEST(TimeScalePanelMenu, QuitRunsTheGameAgainAndLeavesForTheMenuHalfASecondLater) {
  HudWorld w;
  InputFeed::KeyDown(KeyCode::Escape);
  w.test.Frames(1);
  InputFeed::KeyUp(KeyCode::Escape);
  ASSERT_TRUE(w.Paused());
  InputFeed::KeyDown(KeyCode::Q);
  w.test.Frames(1);
  InputFeed::KeyUp(KeyCode::Q);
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

  // The button remembers the sprite it started with; a controller's icon replaces it while one is in use.
  Ref<GameObject> button = w.test.Find("PersistentRoot/Hud/PauseButton");
  const Ref<Sprite> touch = button->GetComponent<Image>()->sprite;
  ASSERT_TRUE(touch);
  Ref<Sprite> pad = Sprite::Create(Texture2D::Create(2, 2), Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f));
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
  w.test.Find("PersistentRoot/ViewToggle")->SetActive(false);  // it started once, and hid itself when closed
  w.test.Find("PersistentRoot/Viewer")->SendMessage("OpenSpawnedView");
  w.test.Frames(1);
  Ref<GameObject> view = w.test.Find("View(Clone)");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->transform()->parent(), w.test.Find("Hall")->transform());
  EXPECT_EQ(w.player->store->GetString("ResumeScene"), "Hall");
  EXPECT_EQ(w.player->store->GetInt("ResumeHeld"), 0);
  EXPECT_TRUE(w.Active("ViewToggle"));
  EXPECT_FALSE(w.player->hudExtraObject->activeSelf());
  EXPECT_FALSE(w.Active("ViewButton"));
  EXPECT_FALSE(w.Active("JumpButton"));
  EXPECT_FALSE(w.player->controlsEnabled);
  EXPECT_TRUE(w.test.Find("PersistentRoot/Viewer")->GetComponent<Animator>()->GetBool("HudShowBool"));
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

}  // namespace
