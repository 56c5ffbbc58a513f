// Camera takeover zones beside the player as the game has it: their progress gates, arming and engaging
// by the use key or a tap on the prompt, the blocks that keep them idle, and zones remembered as done.
// The player walks into the zone by the arrow keys.

#include <gtest/gtest.h>

#include "camera_player.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "player/camera/camera_takeover.h"
#include "screens/dialogue/hud_overlay.h"
#include "story/prompts/component_state_check.h"
#include "support/test_world.h"

namespace {

using player::CameraTakeover;
using test_support::TestWorld;

/// The player on the floor left of the zone, which stands at x = 3 under its prompt; the prompt lies on
/// the layer of the player's tap rays.
std::string ZoneWorld(const std::string& zone) {
  return camera_test::PlayerObjects(-2, 0) + camera_test::kFloor + R"(
  - name: Main
    tag: MainCamera
    position: [0, 0, -10]
    components: [{Camera: {orthographic: true, orthographicSize: 5}}]
  - name: Prompt
    position: [3, 3, 9]
    layer: 8
    active: false
    components: [{BoxCollider: {isTrigger: true}}, {ComponentStateCheck: {}}]
  - name: IndicatorObject
    components:
      - MeshRenderer: {enabled: false}
      - Animation: {clips: [animation/prompt/PromptShowClip.clip.yaml, animation/prompt/PromptHideClip.clip.yaml], playAutomatically: false}
  - name: Area
    children:
      - name: Zone
        position: [3, 1, 9]
        components:
          - BoxCollider: {isTrigger: true, size: [1, 2, 4]}
          - CameraTakeover: )" +
         zone + "\n";
}

struct ZoneFixture {
  explicit ZoneFixture(const std::string& zone = "{}") : test({{"scenes/zone.yaml", ZoneWorld(zone)}}) {}
  bool Load() {
    if (!test.Load("zone")) return false;
    player = camera_test::ThePlayer(test);
    return true;
  }
  Ref<CameraTakeover> zone() { return test.Find("Zone")->GetComponent<CameraTakeover>(); }
  Ref<state::ProgressStore> store() { return player->store; }
  float zoneX() { return test.Find("Zone")->transform()->localPosition().x; }
  bool WalkIn() {
    return camera_test::WalkUntil(test, KeyCode::RightArrow, [&] { return zone()->playerInside; });
  }
  bool WalkOut() {
    return camera_test::WalkUntil(test, KeyCode::LeftArrow, [&] { return !zone()->playerInside; });
  }
  TestWorld test;
  Ref<player::PlayerController> player;
};

TEST(CameraTakeover, GatesParkAClosedZoneFarOutside) {
  struct Case {
    const char* zone;
    int value1, value2, value3;
    float x;
  };
  const char* gates = "{gateKey1: G1, gateKey2: G2, gateKey3: G3, gateValue2: 2}";
  for (const Case c : {Case{"{}", 0, 0, 0, 3},
                       {"{gateKey1: G1}", 0, 0, 0, 1000},
                       {"{gateKey1: G1}", 1, 0, 0, 3},
                       {gates, 0, 2, 1, 3},
                       {gates, 1, 0, 0, 1000},
                       {gates, 0, 1, 1, 1000}}) {
    ZoneFixture f(c.zone);
    ASSERT_TRUE(f.Load());
    f.store()->SetInt("G1", c.value1);
    f.store()->SetInt("G2", c.value2);
    f.store()->SetInt("G3", c.value3);
    f.test.Frames(1);
    EXPECT_FLOAT_EQ(f.zoneX(), c.x) << c.zone << " " << c.value1 << c.value2 << c.value3;
  }

  // The gate is applied again every frame outside a conversation.
  ZoneFixture f("{gateKey1: G1}");
  ASSERT_TRUE(f.Load());
  f.test.Frames(3);
  EXPECT_FLOAT_EQ(f.zoneX(), 1000);
  f.store()->SetInt("G1", 1);
  f.test.Frames(1);
  EXPECT_FLOAT_EQ(f.zoneX(), 3);
}

TEST(CameraTakeover, PressingTheUseKeyInsideAnArmedZoneEngagesIt) {
  ZoneFixture f("{walkPlayerHere: true, faceLeft: true}");
  ASSERT_TRUE(f.Load());
  f.test.Frames(1);  // the first frame only counts the delay
  EXPECT_EQ(f.zone()->delayTimer, 1.0f / 60);
  ASSERT_TRUE(f.WalkIn());
  f.test.Frames(1);
  EXPECT_TRUE(f.zone()->armed);
  EXPECT_FALSE(f.zone()->engagedThisFrame);
  EXPECT_EQ(f.player->facing, 1) << "it walked in rightwards";

  InputFeed::KeyDown(KeyCode::Space);
  f.test.Frames(1);
  EXPECT_TRUE(f.zone()->engageRequested);
  EXPECT_FALSE(f.zone()->armed);  // accepting the press uses the arming up
  EXPECT_TRUE(f.zone()->engagedThisFrame);
  EXPECT_FALSE(f.player->controlsEnabled);
  EXPECT_FALSE(f.test.Find("Zone")->GetComponent<Collider>()->enabled());
  EXPECT_EQ(f.player->walkTarget, f.test.Find("Zone"));
  f.test.Seconds(0.3);
  EXPECT_EQ(f.player->facing, -1);  // a quarter of a second after engaging

  // Letting go of the use key ends the request.
  InputFeed::KeyUp(KeyCode::Space);
  f.test.Frames(1);
  EXPECT_FALSE(f.zone()->engageRequested);
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(CameraTakeover, HoldingTheUseKeyNeverArms) {
  ZoneFixture f;
  ASSERT_TRUE(f.Load());
  InputFeed::KeyDown(KeyCode::Space);
  f.test.Frames(1);
  ASSERT_TRUE(f.WalkIn());
  f.test.Frames(3);
  EXPECT_FALSE(f.zone()->armed);
  EXPECT_FALSE(f.zone()->engageRequested);
  EXPECT_FALSE(f.zone()->engagedThisFrame);
  EXPECT_TRUE(f.player->controlsEnabled);
  InputFeed::KeyUp(KeyCode::Space);
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(CameraTakeover, ATapOnThePromptBecomesTheZonesRequest) {
  ZoneFixture f("{companionTarget: Prompt, enabled: false}");
  ASSERT_TRUE(f.Load());
  Ref<story::ComponentStateCheck> relay = f.test.Find("Prompt")->GetComponent<story::ComponentStateCheck>();
  EXPECT_EQ(relay->owner, f.test.Find("Zone"));  // written by the zone's Awake
  EXPECT_EQ(relay->mode, 1);
  f.test.Find("Prompt")->SetActive(true);  // shown with the zone's prompt
  f.test.Frames(2);

  // A finger put on the prompt and lifted marks it through the player's tap rays; the relay hands it on.
  const Vector3 at = Camera::main()->WorldToScreenPoint(f.test.Find("Prompt")->transform()->position());
  InputFeed::TouchDown(0, at.x, at.y);
  f.test.Frames(1);
  InputFeed::TouchUp(0, at.x, at.y);
  for (int i = 0; i < 5 && !f.zone()->requestEngage; ++i) f.test.Frames(1);
  EXPECT_TRUE(f.zone()->requestEngage);
  EXPECT_FALSE(relay->tapped);
  EXPECT_TRUE(f.test.Logged("Prompt tap handed to Zone"));

  // Two marks before the relay's next frame give one request.
  f.test.ClearLog();
  f.zone()->requestEngage = false;
  relay->tapped = true;
  relay->tapped = true;
  f.test.Frames(1);
  EXPECT_TRUE(f.zone()->requestEngage);
  EXPECT_FALSE(relay->tapped);
  int handed = 0;
  for (const std::string& line : f.test.log()) handed += line.find("Prompt tap handed to Zone") != line.npos;
  EXPECT_EQ(handed, 1);
}

TEST(CameraTakeover, ACoverOfAlphaOneTenthOrAShownPanelKeepsAnAutomaticZoneIdle) {
  struct Case {
    float alpha;
    bool panelShown;
    bool engaged;
  };
  for (const Case c : {Case{0.1f, false, false}, {0.099f, false, true}, {0, true, false}}) {
    ZoneFixture f("{autoEngage: true}");
    ASSERT_TRUE(f.Load());
    // The screen cover as a fade leaves it, and the viewer's own dialogue panel.
    f.player->overlayGraphic->color = Color(0, 0, 0, c.alpha);
    f.test.Frames(1);
    f.test.Find("ViewerObject")->GetComponent<screens::HudOverlay>()->shown = c.panelShown;
    f.test.Frames(2);
    EXPECT_EQ(f.zone()->engagedThisFrame, c.engaged) << "alpha " << c.alpha << " panel " << c.panelShown;
    EXPECT_EQ(f.player->controlsEnabled, !c.engaged) << "alpha " << c.alpha << " panel " << c.panelShown;
  }
}

TEST(CameraTakeover, ARememberedZoneGoesWithItsParentAndADoneKeyMakesItEngage) {
  ZoneFixture remembered("{rememberPerScene: true}");
  ASSERT_TRUE(remembered.Load());
  remembered.store()->SetString("CurrentScene", "Dock");
  remembered.store()->SetInt("TakeoverDoneKeyPrefixZoneDock", 1);
  remembered.test.Frames(1);
  EXPECT_FALSE(remembered.test.Find("Area"));

  ZoneFixture done("{doneKey: Met}");
  ASSERT_TRUE(done.Load());
  done.store()->SetInt("Met", 1);
  done.test.Frames(1);
  EXPECT_TRUE(done.zone()->alreadyDone);
  EXPECT_FALSE(done.zone()->engagedThisFrame) << "not before the player is inside";
  ASSERT_TRUE(done.WalkIn());
  done.test.Frames(1);
  EXPECT_TRUE(done.zone()->engagedThisFrame);
  EXPECT_FALSE(done.player->controlsEnabled);
}

TEST(CameraTakeover, ThePromptShowsWhileThePlayerMayEngageAndHidesOtherwise) {
  ZoneFixture f("{companionTarget: Prompt, autoShowIndicator: true}");
  ASSERT_TRUE(f.Load());
  f.test.Frames(1);
  EXPECT_EQ(f.zone()->indicator, f.test.Find("IndicatorObject"));  // found by name
  ASSERT_TRUE(f.WalkIn());
  f.test.Frames(1);
  EXPECT_TRUE(f.zone()->indicatorShown);
  EXPECT_TRUE(f.test.Find("Prompt")->activeSelf());
  EXPECT_TRUE(f.test.Find("IndicatorObject")->GetComponent<Renderer>()->enabled());
  // The player's colour of a prompt that may be used.
  EXPECT_EQ(f.test.Find("IndicatorObject")->GetComponent<Renderer>()->material()->color(),
            f.player->indicatorActiveColor);

  ASSERT_TRUE(f.WalkOut());
  f.test.Frames(1);
  EXPECT_FALSE(f.zone()->indicatorShown);
  EXPECT_FALSE(f.zone()->armed);
  EXPECT_TRUE(f.test.errors().empty()) << f.test.errors().front();
}

TEST(ComponentStateCheck, ATapIsHandedOnOnceAndAPropsMarkStays) {
  TestWorld test({{"scenes/relay.yaml", R"(objects:
  - name: Owner
  - name: Plain
    components: [{ComponentStateCheck: {owner: Owner}}]
  - name: Prop
    components: [{ComponentStateCheck: {owner: Owner, mode: 3}}]
)"}});
  ASSERT_TRUE(test.Load("relay"));
  test.Frames(1);
  auto relay = [&](const char* name) { return test.Find(name)->GetComponent<story::ComponentStateCheck>(); };
  EXPECT_EQ(relay("Prop")->targetKind, 2);

  // An owner without a takeover keeps the mark and logs nothing; a prop's relay keeps it for the prop.
  relay("Plain")->tapped = true;
  relay("Prop")->tapped = true;
  test.Frames(3);
  EXPECT_TRUE(relay("Plain")->tapped);
  EXPECT_TRUE(relay("Prop")->tapped);
  EXPECT_FALSE(test.Logged("Prompt tap handed"));
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
