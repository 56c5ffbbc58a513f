// The guided object of a set piece's text: steered by the sticks or dragged after the pointer while the
// viewer shows its line, and gone when the text moves on.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "input/gamepad_bridge.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "world/world_scene.h"

namespace {

using world_test::WorldScene;

struct GuidedDrag : ::testing::Test {
  WorldScene scene{"guide", R"(
  - name: GuideAnimatorObject
    components: [{Animator: {controller: animation/world/guide_hint.controller.yaml}}]
  - {name: Guided, prefab: prefabs/world/guided_drag.yaml, position: [0, 0, 9], active: false}
)",
                   -8};
  Ref<screens::GuiTextOverlay> viewer;

  void SetUp() override {
    // The hub's conversation viewer, held on its line after its start-up: it runs nothing more.
    scene.Frames(1);
    viewer = scene.Get<screens::GuiTextOverlay>("ViewerObject");
    viewer->SetEnabled(false);
    // The sticks are written to the shared input state here, which the controller bridge would clear.
    scene.Get<input::GamepadBridge>("InputObject")->SetEnabled(false);
    viewer->entryName = "GuidedTextName";
    viewer->lineIndex = 3;
    scene.player->levelInputBlock = true;                                // the set piece runs
    scene.Get<player::CameraFollow2D>("MainCamera")->SetEnabled(false);  // pointer and world stay aligned
    scene.Find("Guided")->SetActive(true);
    scene.Frames(1);
  }
  Vector3 Position() { return scene.Find("Guided")->transform()->position(); }
  float Volume() { return scene.Get<AudioSource>("Guided")->volume(); }
  int Stage() { return scene.Get<Animator>("GuideAnimatorObject")->GetInteger("GuideStageParam"); }
  static void Pointer(Vector3 world) {
    const Vector3 pixel = Camera::main()->WorldToScreenPoint(world);
    InputFeed::MouseMove(pixel.x, pixel.y);
  }
};

TEST_F(GuidedDrag, SticksSteerItInsideItsRectangleWithTheHintShown) {
  scene.player->controlPrompts->controllerInUse = true;
  scene.player->inputState->rightStick = {1, 0};
  scene.Seconds(1);
  EXPECT_NEAR(Position().x, 2, 0.05f);
  EXPECT_EQ(Volume(), 1);
  EXPECT_EQ(Stage(), 1);
  EXPECT_TRUE(scene.Find("Guided/PadHint")->activeSelf());
  EXPECT_GT(scene.Get<SpriteRenderer>("Guided/PadHint")->color().a, 0.5f);

  // Right and down against the bounds; pushing left and down adds up to silence.
  scene.player->inputState->leftStick = {0, -1};
  scene.Seconds(3);
  EXPECT_EQ(Position().x, 4.6f);
  EXPECT_EQ(Position().y, -3.7f);
  scene.player->inputState->rightStick = {-1, 0};
  scene.Frames(1);
  EXPECT_EQ(Volume(), 0);
}

TEST_F(GuidedDrag, ThePointerDragsItOnlyOnceDrawnLeftOfTheMiddle) {
  Pointer({2, 0, 9});
  InputFeed::MouseButton(0, true);
  scene.Seconds(0.5);
  EXPECT_NEAR(Position().x, 0, 1e-4f) << "not engaged: the target stays at the start";
  EXPECT_EQ(Volume(), 0);

  Pointer({0, 0, 9});
  scene.Frames(2);
  Pointer({3, 1, 9});
  scene.Seconds(0.5);
  EXPECT_NEAR(Position().x, 3, 0.01f);
  EXPECT_NEAR(Position().y, 1, 0.01f);
  EXPECT_EQ(Volume(), 1) << "pixels and units mixed: the drag sound is at full volume";
  EXPECT_FALSE(scene.Find("Guided/PadHint")->activeSelf());

  InputFeed::MouseButton(0, false);
  Pointer({-2, -2, 9});
  scene.Seconds(0.5);
  EXPECT_NEAR(Position().x, 3, 0.01f) << "let go, it stays";
}

TEST_F(GuidedDrag, OutsideItsLineItRestsSilentAndTheNextLineSendsItAway) {
  scene.player->controlPrompts->controllerInUse = true;
  scene.player->inputState->rightStick = {1, 1};
  viewer->lineIndex = 2;
  scene.Seconds(0.5);
  EXPECT_EQ(Position().x, 0);
  EXPECT_EQ(Volume(), 0);

  viewer->lineIndex = 4;
  scene.Frames(1);
  EXPECT_FALSE(scene.Find("Guided")->activeSelf());
  EXPECT_EQ(Stage(), 2);
}

}  // namespace
