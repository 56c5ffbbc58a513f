// Leaving a scene behind the fade: the player is locked, handed over, loaded into the target scene,
// settled onto its ground and given the controls back as the new scene fades in.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "state/scene_player.h"
#include "support/player_figure.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

const std::string kStart = R"(objects:
  - {name: StoreObject, components: [{ProgressStore: {}}]}
  - name: Ground
    position: [0, 2, 0]
    components: [{BoxCollider: {size: [100, 1, 4]}}]
  - {name: Hud, components: [{CanvasGroup: {}}]}
  - {name: ExtraA}
  - {name: ExtraB}
  - {name: HudExtra}
  - {name: Voice, components: [{AudioSource: {}}]}
  - name: Viewer
    components:
      - FieldsOnlyViewer: {panelObject: ViewerPanel, firstOption: "OptionA:GuiTouchButtons", secondOption: "OptionB:GuiTouchButtons",
                      panel: "HudPanel:HudOverlay"})" +
                           std::string(state_test::kPlayerHud) + R"(
  - {name: ViewerPanel, components: [{GUITexture: {enabled: false}}]}
  - {name: OptionA, components: [{GuiTouchButtons: {enabled: false}}]}
  - {name: OptionB, components: [{GuiTouchButtons: {enabled: false}}]}
  - {name: Secondary, components: [{Image: {}}]}
  - name: OverlayObject
    components:
      - Image: {color: [0, 0, 0, 0]}
      - SceneExitDoor: {secondaryGraphic: "Secondary:Image", overlayColour: [0.2, 0.4, 0.6, 1]}
  - name: PlayerObject
    position: [0, 3, 0]
    components:
      - Rigidbody: {useGravity: false}
      - CapsuleCollider: {center: [0, 1, 0]}
      - AudioSource: {}
      - FieldsOnlyPrompts: {exitColor: [0.9, 0.8, 0.7, 1]}
      - FieldsOnlyPlayer: {store: StoreObject, body: "PlayerObject:Rigidbody", overlay: "OverlayObject:SceneExitDoor",
                      visualObject: PlayerObject/Figure, frontLayerObject: PlayerObject/Front,
                      backLayerObject: PlayerObject/Back, voiceObject: Voice, hudCanvasGroup: Hud,
                      hudExtraObject: HudExtra, hudExtraObjects: [ExtraA, ExtraB],
                      groundMask: -1, entryPosition: [4, 5, 0], linkedScript: "Viewer:FieldsOnlyViewer",
                      )" + state_test::kPlayerHudFields +
                           R"(}
    children:
)" +
                           test_support::PlayerFigure("PlayerObject/Figure", "      ",
                                                      ", position: [0, 0, 3]",
                                                      "PlayerObject:FieldsOnlyPlayer") +
                           R"(      - {name: Front, position: [0, 0, 3]}
      - {name: Back, position: [0, 0, 3]}
)";

/// Errors other than the viewer's, whose closing of its options is not in yet.
std::vector<std::string> Errors(const TestWorld& test) {
  std::vector<std::string> errors;
  for (const std::string& line : test.errors())
    if (line.find("GuiTextOverlay.CloseOptions") == std::string::npos) errors.push_back(line);
  return errors;
}

struct DoorWorld {
  TestWorld test;
  Ref<state::SceneExitDoor> door;
  Ref<player::PlayerController> player;
  Ref<Image> image;

  explicit DoorWorld(std::string extraObjects = "")
      : test({{"scenes/start.yaml", kStart + extraObjects},
              {"scenes/Meadow.yaml", "objects:\n  - {name: Meadow}\n"},
              {"scenes/FaderRepeatScene.yaml", "objects:\n  - {name: FaderRepeatScene}\n"}}) {
    EXPECT_TRUE(test.Load("start"));
    door = test.Find("OverlayObject")->GetComponent<state::SceneExitDoor>();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    image = test.Find("OverlayObject")->GetComponent<Image>();
    player->linkedScript = test.Find("Viewer")->GetComponent<test_support::FieldsOnlyViewer>();
    state_test::FindPlayerPanel(test.Find("PlayerObject"), test.Find("ItemSlot1"));
    test.Frames(3);  // the opening fade ends at once: the image starts clear
  }

  /// What an exit trigger does: fill in the door, show the image, clear fadingIn.
  void StartExit(std::string target, float fadeOutDelay) {
    door->targetScene = std::move(target);
    door->fadeOutDelay = fadeOutDelay;
    door->fadeSpeed = 0.02f;
    image->SetEnabled(true);
    door->fadingIn = false;
  }
};

TEST(SceneExitDoor, AnExitFadesOutLoadsTheTargetSettlesThePlayerAndGivesTheControlsBack) {
  DoorWorld w;
  EXPECT_FALSE(w.image->enabled());
  EXPECT_FLOAT_EQ(w.image->color.a, -1e-4f);
  EXPECT_FLOAT_EQ(w.image->color.r, 0.2f);
  EXPECT_FLOAT_EQ(w.image->color.b, 0.6f);

  w.StartExit("Meadow", 0.5f);
  w.test.Seconds(0.3);
  EXPECT_LT(w.image->color.a, 0);  // the delay holds the fade
  w.test.Seconds(0.5);
  // Once the delay is over the image shows although the delay's frames had turned it off.
  EXPECT_TRUE(w.image->enabled());
  EXPECT_GT(w.image->color.a, 0.2f);
  EXPECT_FALSE(w.player->controlsEnabled);
  EXPECT_TRUE(w.door->exitInProgress);
  EXPECT_EQ(w.test.Find("Meadow"), nullptr);

  w.test.Seconds(1.0);  // 1.68 alpha a second: past the threshold, handed over, fading in again
  EXPECT_TRUE(w.door->fadingIn);
  EXPECT_NE(w.test.Find("Meadow"), nullptr);
  EXPECT_EQ(w.player->store->GetString("CurrentScene"), "Meadow");
  EXPECT_EQ(w.player->fallSceneName, "start");
  const Vector3 p = w.player->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 4);
  EXPECT_NEAR(p.y, 2.5f, 1e-3f);  // lowered from the entry height onto the ground's top
  EXPECT_FALSE(w.player->GetComponent<Collider>()->isTrigger());
  EXPECT_FLOAT_EQ(w.player->visualObject->transform()->localPosition().z, 0);
  EXPECT_FLOAT_EQ(w.player->backLayerObject->transform()->localPosition().z, 1);
  EXPECT_FLOAT_EQ(w.player->frontLayerObject->transform()->localPosition().z, 0);
  EXPECT_TRUE(w.player->controlsEnabled);
  EXPECT_FALSE(w.door->exitInProgress);
  EXPECT_EQ(Errors(w.test), std::vector<std::string>{});
}

TEST(SceneExitDoor, AHeldPlayerStaysLockedUntilReleased) {
  DoorWorld w;
  w.door->holdPlayer = true;
  w.StartExit("Meadow", 0);
  w.test.Seconds(1.5);
  EXPECT_TRUE(w.door->fadingIn);
  EXPECT_FALSE(w.player->controlsEnabled);
  EXPECT_TRUE(w.door->exitInProgress);
  w.player->scriptedControl = false;
  w.test.Frames(1);
  EXPECT_TRUE(w.player->controlsEnabled);
  EXPECT_FALSE(w.door->exitInProgress);
}

TEST(SceneExitDoor, ATargetThatIsAlreadyThereIsNotLoadedButStillRecorded) {
  DoorWorld w("  - {name: Meadow}\n  - {name: DoorRemovedObject}\n");
  w.door->removeNamedObject = true;
  w.StartExit("Meadow", 0);
  w.test.Seconds(1.5);
  EXPECT_TRUE(w.door->fadingIn);
  EXPECT_EQ(w.player->store->GetString("CurrentScene"), "Meadow");
  EXPECT_EQ(w.player->fallSceneName, "");  // no load was made
  EXPECT_EQ(w.test.Find("DoorRemovedObject"), nullptr);
  EXPECT_EQ(Errors(w.test), std::vector<std::string>{});
}

// Out of health, the player starts again through the repeat scene, which continues at the checkpoint.
TEST(SceneExitDoor, APlayerOutOfHealthGoesToTheRepeatSceneInstead) {
  DoorWorld w;
  w.player->health = 0;
  w.StartExit("Meadow", 0);
  w.test.Seconds(1.5);
  EXPECT_NE(w.test.Find("FaderRepeatScene"), nullptr);
  EXPECT_EQ(w.test.Find("Meadow"), nullptr);
}

TEST(SceneExitDoor, ASearchOverEmptySpaceGivesUpAtHeightSevenWithASolidPlayer) {
  DoorWorld w;
  w.player->entryPosition = Vector3(200, 3, 0);
  w.StartExit("Meadow", 0);
  bool passedThrough = false;  // lifted through colliders while it searches
  for (int frame = 0; frame < 150; ++frame) {
    w.test.Frames(1);
    passedThrough = passedThrough || w.player->GetComponent<Collider>()->isTrigger();
  }
  EXPECT_TRUE(passedThrough);
  EXPECT_FLOAT_EQ(w.player->transform()->position().y, 7);  // lifted by 1.0 each tenth of a second
  // The player must not stay a trigger, or it falls through every floor from now on.
  EXPECT_FALSE(w.player->GetComponent<Collider>()->isTrigger());
}

TEST(SceneExitDoor, TheDeathExitIsSlowAndTheGameModeChoosesTheOverlayColour) {
  for (const int mode : {0, 2}) {
    DoorWorld w;
    w.player->store->SetInt("GameMode", mode);
    w.image->SetEnabled(true);
    w.image->color = Color(0, 0, 0, 0.001f);
    w.player->controlPrompts = w.test.Find("PlayerObject")->GetComponent<test_support::FieldsOnlyPrompts>();
    w.test.Frames(1);
    EXPECT_FALSE(w.image->enabled());
    EXPECT_FLOAT_EQ(w.image->color.r, mode == 2 ? 0.9f : 0.2f) << mode;
    EXPECT_FLOAT_EQ(w.image->color.g, mode == 2 ? 0.8f : 0.4f) << mode;

    w.door->targetScene = "Meadow";
    w.door->BeginExit();
    EXPECT_TRUE(w.image->enabled());
    w.test.Seconds(2.0);  // 0.336 alpha a second: below the threshold still
    EXPECT_NEAR(w.image->color.a, 0.672f, 0.02f);
    EXPECT_FALSE(w.door->fadingIn);
    w.test.Seconds(1.2);
    EXPECT_TRUE(w.door->fadingIn);
  }
}

}  // namespace
