// Camera takeover zones: their progress gates, arming and engaging by the use action or a tap on the
// prompt, the blocks that keep them idle, and zones remembered as done.

#include <gtest/gtest.h>

#include "camera_player.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "player/camera/camera_takeover.h"
#include "story/prompts/component_state_check.h"
#include "support/test_world.h"

namespace {

using player::CameraTakeover;
using test_support::TestWorld;

constexpr const char* kZoneWorld = R"(objects:
  - name: StoreObject
    components: [{ProgressStore: {}}]
  - name: InputObject
    components: [{InputState: {}}]
  - name: Cover
    components: [{Image: {enabled: false, color: [0, 0, 0, 0]}}]
  - name: Visual
    components: [{AudioSource: {}}]
  - name: Panel
    components: [{TestPanel: {}}]
  - name: ViewerObject
    components: [{TestViewer: {}}]
  - name: Hud
    components: [{CanvasGroup: {}}]
    children: [{name: ExtraA}, {name: ExtraB}]
  - name: PlayerObject
    position: [0, 0, 9]
    components:
      - Rigidbody: {isKinematic: true}
      - FieldsOnlyPlayer: {store: StoreObject, body: PlayerObject, overlayGraphic: Cover, visualObject: Visual,
                       hudCanvasGroup: Hud, hudExtraObjects: [Hud/ExtraA, Hud/ExtraB]}
  - name: Prompt
    active: false
    components: [{ComponentStateCheck: {}}]
  - name: IndicatorObject
    components: [{MeshRenderer: {enabled: false}}, {Animation: {}}]
  - name: Area
    children:
      - name: Zone
        position: [3, 0, 9]
        components:
          - BoxCollider: {isTrigger: true}
          - CameraTakeover: )";

struct ZoneFixture {
  explicit ZoneFixture(const std::string& zone = "{}")
      : test({{"scenes/zone.yaml", kZoneWorld + zone + "\n"}}) {}
  /// Loads the scene and wires the player to the input state and the viewer, as its Awake does.
  bool Load() {
    if (!test.Load("zone")) return false;
    player()->inputState = test.Find("InputObject")->GetComponent<input::InputState>();
    Ref<camera_test::TestViewer> viewer = test.Find("ViewerObject")->GetComponent<camera_test::TestViewer>();
    viewer->panel = test.Find("Panel")->GetComponent<camera_test::TestPanel>();
    player()->linkedScript = viewer;
    return true;
  }
  Ref<CameraTakeover> zone() { return test.Find("Zone")->GetComponent<CameraTakeover>(); }
  Ref<test_support::FieldsOnlyPlayer> player() {
    return test.Find("PlayerObject")->GetComponent<test_support::FieldsOnlyPlayer>();
  }
  Ref<state::ProgressStore> store() { return test.Find("StoreObject")->GetComponent<state::ProgressStore>(); }
  void Interact(bool held) { player()->inputState->interact = held; }
  TestWorld test;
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
    EXPECT_FLOAT_EQ(f.test.Find("Zone")->transform()->localPosition().x, c.x)
        << c.zone << " " << c.value1 << c.value2 << c.value3;
  }

  // The gate is applied again every frame outside a conversation.
  ZoneFixture f("{gateKey1: G1}");
  ASSERT_TRUE(f.Load());
  f.test.Frames(3);
  EXPECT_FLOAT_EQ(f.test.Find("Zone")->transform()->localPosition().x, 1000);
  f.store()->SetInt("G1", 1);
  f.test.Frames(1);
  EXPECT_FLOAT_EQ(f.test.Find("Zone")->transform()->localPosition().x, 3);
}

TEST(CameraTakeover, PressingTheUseActionInsideAnArmedZoneEngagesIt) {
  ZoneFixture f("{walkPlayerHere: true, faceLeft: true}");
  ASSERT_TRUE(f.Load());
  f.test.Frames(1);  // the first frame only counts the delay
  EXPECT_EQ(f.zone()->delayTimer, 1.0f / 60);
  f.zone()->playerInside = true;
  f.test.Frames(1);
  EXPECT_TRUE(f.zone()->armed);
  EXPECT_FALSE(f.zone()->engagedThisFrame);

  f.Interact(true);
  f.test.Frames(1);
  EXPECT_TRUE(f.zone()->engageRequested);
  EXPECT_FALSE(f.zone()->armed);  // accepting the press uses the arming up
  EXPECT_TRUE(f.zone()->engagedThisFrame);
  EXPECT_FALSE(f.test.Find("Zone")->GetComponent<Collider>()->enabled());
  EXPECT_EQ(f.player()->walkTarget, f.test.Find("Zone"));
  EXPECT_EQ(f.player()->facing, 1);
  f.test.Seconds(0.3);
  EXPECT_EQ(f.player()->facing, -1);  // a quarter of a second after engaging

  // Letting go of the use action ends the request.
  f.Interact(false);
  f.test.Frames(1);
  EXPECT_FALSE(f.zone()->engageRequested);
}

TEST(CameraTakeover, HoldingTheUseActionNeverArms) {
  ZoneFixture f;
  ASSERT_TRUE(f.Load());
  f.Interact(true);
  f.test.Frames(1);
  f.zone()->playerInside = true;
  f.test.Frames(3);
  EXPECT_FALSE(f.zone()->armed);
  EXPECT_FALSE(f.zone()->engageRequested);
  EXPECT_FALSE(f.zone()->engagedThisFrame);
  EXPECT_TRUE(f.player()->controlsEnabled);
  EXPECT_TRUE(f.test.errors().empty());
}

TEST(CameraTakeover, ATapOnThePromptBecomesTheZonesRequest) {
  ZoneFixture f("{companionTarget: Prompt, enabled: false}");
  ASSERT_TRUE(f.Load());
  Ref<story::ComponentStateCheck> relay = f.test.Find("Prompt")->GetComponent<story::ComponentStateCheck>();
  EXPECT_EQ(relay->owner, f.test.Find("Zone"));  // written by the zone's Awake
  EXPECT_EQ(relay->mode, 1);
  f.test.Find("Prompt")->SetActive(true);  // shown with the zone's prompt
  f.test.Frames(1);

  // Two taps before the relay's next frame give one request.
  relay->tapped = true;
  relay->tapped = true;
  f.test.Frames(1);
  EXPECT_FALSE(relay->tapped);
  EXPECT_TRUE(f.zone()->requestEngage);
  EXPECT_TRUE(f.test.Logged("Prompt tap handed to Zone"));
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
    f.player()->overlayGraphic->color = Color(0, 0, 0, c.alpha);
    f.test.Find("Panel")->GetComponent<camera_test::TestPanel>()->shown = c.panelShown;
    f.test.Frames(2);
    EXPECT_EQ(f.zone()->engagedThisFrame, c.engaged) << "alpha " << c.alpha << " panel " << c.panelShown;
    EXPECT_EQ(f.test.Find("Panel")->GetComponent<camera_test::TestPanel>()->layouts, 1);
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
  done.zone()->playerInside = true;
  done.test.Frames(1);
  EXPECT_TRUE(done.zone()->engagedThisFrame);
}

TEST(CameraTakeover, ThePromptShowsWhileThePlayerMayEngageAndHidesOtherwise) {
  ZoneFixture f("{companionTarget: Prompt, autoShowIndicator: true}");
  ASSERT_TRUE(f.Load());
  f.player()->indicatorActiveColor = Color(1, 0.5f, 0, 1);
  f.test.Frames(1);
  EXPECT_EQ(f.zone()->indicator, f.test.Find("IndicatorObject"));  // found by name
  f.zone()->playerInside = true;
  f.test.Frames(1);
  EXPECT_TRUE(f.zone()->indicatorShown);
  EXPECT_TRUE(f.test.Find("Prompt")->activeSelf());
  EXPECT_TRUE(f.test.Find("IndicatorObject")->GetComponent<Renderer>()->enabled());
  EXPECT_EQ(f.test.Find("IndicatorObject")->GetComponent<Renderer>()->material()->color(),
            Color(1, 0.5f, 0, 1));

  f.zone()->playerInside = false;
  f.test.Frames(1);
  EXPECT_FALSE(f.zone()->indicatorShown);
  EXPECT_FALSE(f.zone()->armed);
  EXPECT_TRUE(f.test.errors().empty());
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
