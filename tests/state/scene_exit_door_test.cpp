// Leaving a scene behind the fade: the player is locked, handed over, loaded into the target scene,
// settled onto its ground and given the controls back as the new scene fades in.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "input/control_prompts.h"
#include "player/player_controller.h"
#include "state/exits/scene_exit_door.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

/// The player as the game has it, with what it keeps, above the ground; `DoorWorld` sets up its cover's
/// door and moves its figure and layers off their depths, where the settling must put them back.
const std::string kStart = "objects:\n" + test_support::PlayerHub("start") +
                           test_support::Player("entryPosition: [4, 5, 9]", ", position: [0, 3, 0]") + R"(
  - name: Ground
    position: [0, 2, 9]
    components: [{BoxCollider: {size: [100, 1, 4]}}]
  - {name: Secondary, components: [{Image: {}}]}
)";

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
    image->color = Color(0, 0, 0, 0);
    door->secondaryGraphic = test.Find("Secondary")->GetComponent<Image>();
    door->overlayColour = Color(0.2f, 0.4f, 0.6f, 1);
    player->GetComponent<input::ControlPrompts>()->exitColor = Color(0.9f, 0.8f, 0.7f, 1);
    for (const char* layer : {"VisualObject", "FrontLayer", "BackLayer"})
      test.Find(layer)->transform()->SetLocalPosition(Vector3(0, 0, 3));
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
  EXPECT_EQ(w.test.errors(), std::vector<std::string>{});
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
  EXPECT_EQ(w.test.errors(), std::vector<std::string>{});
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
  w.player->entryPosition = Vector3(200, 3, 9);
  w.StartExit("Meadow", 0);
  bool passedThrough = false;  // lifted through colliders while it searches
  float gaveUpAt = 0;
  for (int frame = 0; frame < 150 && !gaveUpAt; ++frame) {
    w.test.Frames(1);
    const bool trigger = w.player->GetComponent<Collider>()->isTrigger();
    if (passedThrough && !trigger) gaveUpAt = w.player->transform()->position().y;
    passedThrough = passedThrough || trigger;
  }
  EXPECT_TRUE(passedThrough);
  // Lifted by 1.0 each tenth of a second from where it has fallen to meanwhile, until at 7 or above.
  EXPECT_GE(gaveUpAt, 7);
  EXPECT_LT(gaveUpAt, 8);
  // The player must not stay a trigger, or it falls through every floor from now on.
  EXPECT_FALSE(w.player->GetComponent<Collider>()->isTrigger());
}

TEST(SceneExitDoor, TheDeathExitIsSlowAndTheGameModeChoosesTheOverlayColour) {
  for (const int mode : {0, 2}) {
    DoorWorld w;
    w.player->store->SetInt("GameMode", mode);
    w.image->SetEnabled(true);
    w.image->color = Color(0, 0, 0, 0.001f);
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
