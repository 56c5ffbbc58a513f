// The helpers beside the touch HUD: a backdrop that waits for a conversation to end, hints that fade in
// and out, an object bound to its scene, and the keeper of the player figure's depths.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui.h"
#include "input/overlay_helpers/panel_open_flag.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/camera/camera_takeover.h"
#include "puzzle_world.h"

namespace {

using puzzle_test::SetField;
using test_support::GetField;

const char* kHelpers = R"(
objects:
  - name: Sky
    components:
      - MeshRenderer: {}
      - ScrollingBackdrop: {scrollSpeed: 0.6, playCameraAnimation: true, decelerate: true}
  - name: AmbientSoundObject
    components: [{AudioSource: {}}]
  - name: Hints
    components:
      - GUITexture: {color: [1, 1, 1, 0.2]}
      - HintSlideshow: {activateObject: HintBoard}
  - {name: HintBoard, active: false}
  - {name: Bound, components: [{SceneBoundObject: {}}]}
  - name: Figure
    children:
      - {name: Keeper, components: [{AudioSource: {}}, {PlayerDepthKeeper: {activateObject: SwitchObjectB}}]}
  - {name: SwitchObjectB, active: false, components: [{PanelOpenFlag: {}}]}
  - name: Harbourmaster
    position: [4, 1.5, 9]
    components:
      - BoxCollider: {size: [3, 3, 4], isTrigger: true}
      - AudioSource: {playOnAwake: false}
      - CameraTakeover: {lockShowsHudExtras: false}
      - LevelController: {}
)";

class OverlayHelpers : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override { LoadPuzzle("helpers", kHelpers); }
  void SetOverlayAlpha(float alpha) {
    world.Find("OverlayObject")->GetComponent<Image>()->color = Color(0, 0, 0, alpha);
  }
};

TEST_F(OverlayHelpers, TheBackdropWaitsForAConversationToComeAndGoBeforeTheCameraMoves) {
  Ref<GameObject> backdrop = world.Find("Sky");
  const float offset = backdrop->GetComponent<Renderer>()->material()->mainTextureOffset().x;
  world.Frames(60);
  EXPECT_NEAR(backdrop->GetComponent<Renderer>()->material()->mainTextureOffset().x - offset, 0.6f, 0.02f);
  EXPECT_FALSE(GetField(backdrop, "ScrollingBackdrop", "cameraAnimationPlayed").AsBool())
      << "no conversation has held the player yet";

  // The player walks up to the harbourmaster by the arrow key and talks to him by the use key.
  auto zone = world.Find("Harbourmaster")->GetComponent<player::CameraTakeover>();
  InputFeed::KeyDown(KeyCode::RightArrow);
  for (int frame = 0; frame < 600 && !zone->playerInside; ++frame) world.Frames(1);
  world.Frames(15);
  InputFeed::KeyUp(KeyCode::RightArrow);
  world.Frames(30);
  ASSERT_TRUE(zone->playerInside);
  InputFeed::KeyDown(KeyCode::Space);
  world.Frames(2);
  InputFeed::KeyUp(KeyCode::Space);
  world.Seconds(1);
  ASSERT_TRUE(player()->levelInputBlock) << "the conversation holds the player";
  EXPECT_FALSE(GetField(backdrop, "ScrollingBackdrop", "cameraAnimationPlayed").AsBool());

  // Read to the end, a press a second and a half: the camera moves only once the conversation has gone.
  bool played = false;
  for (int frame = 1; frame < 60 * 40 && !played; ++frame) {
    if (frame % 90 == 0) InputFeed::KeyDown(KeyCode::Space);
    if (frame % 90 == 2) InputFeed::KeyUp(KeyCode::Space);
    world.Frames(1);
    played = GetField(backdrop, "ScrollingBackdrop", "cameraAnimationPlayed").AsBool();
    if (!played) continue;
    EXPECT_FALSE(player()->levelInputBlock) << "played while the conversation held on";
  }
  ASSERT_TRUE(played) << "the conversation never ended";
  EXPECT_NEAR(GetField(backdrop, "ScrollingBackdrop", "scrollSpeed").AsFloat(), 0.6f * 0.99f, 1e-5f)
      << "its first slower step comes with the camera's start";

  // The ambient sound is as loud as the overlay is clear.
  SetOverlayAlpha(0.25f);
  world.Frames(1);
  EXPECT_FLOAT_EQ(world.Find("AmbientSoundObject")->GetComponent<AudioSource>()->volume(), 0.75f);
  ExpectNoErrors();
}

TEST_F(OverlayHelpers, EachHintFadesToHalfHoldsFiveSecondsAndFadesOutThenTheSlideshowStops) {
  Ref<GameObject> hints = world.Find("Hints");
  auto alpha = [&] { return hints->GetComponent<GUITexture>()->color.a; };
  EXPECT_TRUE(world.Find("HintBoard")->activeSelf());
  // From 0 at half an alpha a second: about a second to reach 0.5, then five seconds held.
  world.Seconds(0.9);
  EXPECT_LT(alpha(), 0.5f);
  world.Seconds(4.5);
  EXPECT_GE(alpha(), 0.5f);
  world.Seconds(1.1);
  EXPECT_LT(alpha(), 0.5f) << "fading out";
  EXPECT_TRUE(GetField(hints, "HintSlideshow", "fadingOut").AsBool());
  world.Seconds(30);
  EXPECT_TRUE(GetField(hints, "HintSlideshow", "finished").AsBool());
  EXPECT_EQ(GetField(hints, "HintSlideshow", "index").AsInt(), 3);
}

TEST_F(OverlayHelpers, TheSceneBoundObjectGoesOnlyOutsideItsSceneOnceTheOverlayClears) {
  EXPECT_FALSE(world.Find("Bound")) << "outside its scene, with the overlay clear";
  store().SetString(std::string(names::CurrentScene), std::string(names::FaderRepeatScene));
  Reload("helpers");
  world.Frames(2);
  EXPECT_TRUE(world.Find("Bound"));
  store().SetString(std::string(names::CurrentScene), "Elsewhere");
  SetOverlayAlpha(0.6f);
  world.Frames(2);
  EXPECT_TRUE(world.Find("Bound")) << "the overlay still covers the screen";
  SetOverlayAlpha(0.59f);
  world.Frames(2);
  EXPECT_FALSE(world.Find("Bound"));
}

TEST_F(OverlayHelpers, TheDepthKeeperPlacesTheFigureWithoutACompanionAndAnswersItsEvents) {
  // The player's own layers, what it carries in front of and behind the figure.
  Ref<Transform> front = player()->frontLayerObject->transform();
  Ref<Transform> back = player()->backLayerObject->transform();
  ASSERT_TRUE(front->IsChildOf(player()->transform()) && back->IsChildOf(player()->transform()));
  player()->depthValue = 14;  // as a scene sets it
  front->SetPosition(Vector3(2, 3, 0));
  world.Frames(1);
  EXPECT_EQ(player()->visualObject->transform()->localPosition().z, 14);
  EXPECT_EQ(back->localPosition().z, 15);
  EXPECT_NEAR(front->position().x, 2, 1e-3f);
  EXPECT_NEAR(front->position().y, 3, 1e-3f);
  EXPECT_EQ(front->position().z, 9);

  Ref<GameObject> keeper = world.Find("Keeper");
  player()->visualObject->SendMessage("PlayOneShotAnimation");  // as the figure's clips do
  ASSERT_TRUE(player()->oneShotPlayed);
  keeper->SendMessage("ClearOneShotFlag");
  EXPECT_FALSE(player()->oneShotPlayed);
  keeper->SendMessage("ActivateObject");
  EXPECT_TRUE(world.Find("SwitchObjectB")->activeSelf());
  EXPECT_TRUE(world.Find("SwitchObjectB")->GetComponent<input::PanelOpenFlag>()->opened);

  // Switched off, it neither places the figure nor switches its object on.
  SetField(keeper, "PlayerDepthKeeper", "active", false);
  world.Find("SwitchObjectB")->SetActive(false);
  player()->depthValue = 30;
  world.Frames(1);
  keeper->SendMessage("ActivateObject");
  EXPECT_EQ(player()->visualObject->transform()->localPosition().z, 14);
  EXPECT_FALSE(world.Find("SwitchObjectB")->activeSelf());
  keeper->SendMessage("Enable");
  world.Frames(1);
  EXPECT_EQ(player()->visualObject->transform()->localPosition().z, 30);
  ExpectNoErrors();
}

}  // namespace
