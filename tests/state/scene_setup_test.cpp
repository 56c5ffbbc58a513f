// A scene set up by saved progress: objects shown on the first visit only, gates completed once for
// good, positions saved per scene, a scene's own time scale.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "engine/ui/rect_transform.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::SetField;
using test_support::TestWorld;

/// The player as the game has it at x = 0, y = 1, with what it keeps, and the scene's own `objects`.
std::string Scene(const char* objects) {
  return "objects:\n" + test_support::PlayerHub("", "  ", false) +
         test_support::Player("", ", position: [0, 1, 9]") + objects;
}

Ref<state::ProgressStore> Store(TestWorld& test) {
  return test.Find("StoreObject")->GetComponent<state::ProgressStore>();
}

TEST(SceneObjectSetup, TheFlagAndTheGateChooseWhatShowsAndWhetherItMovesAway) {
  struct Case {
    bool gateEnabled;
    int done;
    bool pending, hidden, shown, movedAway;
  };
  for (const Case c : {Case{true, 0, false, true, false, false}, Case{true, 1, true, false, true, true},
                       Case{false, 0, true, false, true, true}, Case{false, 1, true, false, true, true}}) {
    TestWorld test({{"scenes/hall.yaml", Scene(R"(
  - {name: SetupRevealObject}
  - {name: SetupDoneHiddenObject}
  - {name: SetupDoneShownObject}
  - {name: Pending}
  - name: Setup
    position: [3, 1, 2]
    components: [{BoxCollider: {isTrigger: true}}, {CameraTakeover: {}}, {SceneObjectSetup: {pendingObject: Pending}}]
)")}});
    ASSERT_TRUE(test.Load("hall"));
    SetField(test.Find("Setup"), "SceneObjectSetup", "gateEnabled", c.gateEnabled);
    Store(test)->SetInt("SetupDoneKey", c.done);
    const Ref<GameObject> pending = test.Find("Pending");
    const Ref<GameObject> hidden = test.Find("SetupDoneHiddenObject");
    const Ref<GameObject> shown = test.Find("SetupDoneShownObject");
    const Ref<GameObject> reveal = test.Find("SetupRevealObject");
    test.Frames(1);
    const std::string label = std::to_string(c.gateEnabled) + "/" + std::to_string(c.done);
    EXPECT_EQ(pending->activeSelf(), c.pending) << label;
    EXPECT_EQ(hidden->activeSelf(), c.hidden) << label;
    EXPECT_EQ(shown->activeSelf(), c.shown) << label;
    EXPECT_EQ(test.Find("Setup")->transform()->position().y == 10000, c.movedAway) << label;
    EXPECT_FALSE(reveal->activeSelf());

    // Once the takeover has engaged (by a request, by autoEngage or by alreadyDone alike) an enabled gate
    // locks the player and reveals its object.
    const Ref<player::PlayerController> player =
        test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    // autoEngage engages the zone with no request at all: the gate follows the engagement, not a request.
    test.Find("Setup")->GetComponent<player::CameraTakeover>()->autoEngage = true;
    test.Frames(1);
    EXPECT_EQ(reveal->activeSelf(), c.gateEnabled) << label;
    // The engaged takeover locks the player itself, so only a locked player can be asked for here.
    if (c.gateEnabled) {
      EXPECT_FALSE(player->controlsEnabled) << label;
    }
    EXPECT_TRUE(test.errors().empty()) << test.errors().front();
  }
}

TEST(DestroyIfDone, TheFirstVisitKeepsTheObjectAndEveryLaterOneRemovesIt) {
  TestWorld test({{"scenes/yard.yaml", Scene(R"(
  - name: Welcome
    components: [{DestroyIfDone: {}}]
)")}});
  for (int visit = 1; visit <= 3; ++visit) {
    ASSERT_TRUE(test.Load("yard"));
    Store(test)->SetString("CurrentScene", "Yard");
    test.Frames(2);
    EXPECT_EQ(bool(test.Find("Welcome")), visit == 1) << "visit " << visit;
    EXPECT_EQ(Store(test)->GetInt("VisitedScenePrefixYard"), 1);
  }
  EXPECT_TRUE(test.errors().empty());
}

const char* kGate = R"(
  - name: Gate
    position: [10, 1, 12]
    components:
      - BoxCollider: {size: [3, 3, 3], isTrigger: true}
      - ProgressGate: {hideObjectA: WallA, hideObjectB: WallB, rewardObject: Reward, showOnTrigger: Cheer,
                       showWhenDone: OpenSign, hideWhenDone: Bars}
  - {name: WallA}
  - {name: WallB}
  - {name: Bars}
  - {name: GateHiddenObject}
  - {name: Reward, position: [5, 5, 5]}
  - {name: Cheer, active: false}
  - {name: OpenSign, active: false}
  - {name: PropContact(Clone), id: first, prefab: prefabs/items/thrown_item.yaml, position: [10, 1, 12]}
  - {name: PropContact(Clone), id: second, prefab: prefabs/items/thrown_item.yaml, position: [10.5, 1, 12]}
  - name: Stone
    position: [9.5, 1, 12]
    components: [{SphereCollider: {radius: 0.3}}, {Rigidbody: {useGravity: false}}]
)";

TEST(ProgressGate, TwoPropsInOneStepCompleteItOnceAndTheSceneStartsCompletedAfterwards) {
  TestWorld test({{"scenes/gate.yaml", Scene(kGate)}});
  ASSERT_TRUE(test.Load("gate"));
  Store(test)->SetString("CurrentScene", "Yard");
  test.Frames(6);

  // Both thrown items enter in the same physics step; the gate counts one completion and spends one prop.
  EXPECT_EQ(Store(test)->GetInt("GateCounterKey"), 1);
  int spent = 0;
  for (const Ref<GameObject>& object : FindObjectsOfType<GameObject>())
    if (object->name() == "PropContact(Clone)") ++spent;
  EXPECT_EQ(spent, 1) << "one of the two props is left";
  EXPECT_TRUE(test.Find("Stone")) << "only the thrown prop completes a gate";
  EXPECT_FALSE(test.Find("Gate")->activeSelf());
  for (const char* hidden : {"WallA", "WallB", "Bars", "GateHiddenObject"})
    EXPECT_FALSE(test.Find(hidden)->activeSelf()) << hidden;
  EXPECT_TRUE(test.Find("Cheer")->activeSelf());
  EXPECT_TRUE(test.Find("OpenSign")->activeSelf());
  EXPECT_TRUE(test.Find("Reward")->activeSelf());
  EXPECT_EQ(test.Find("Reward")->transform()->position(), Vector3(0, 1, 9)) << "at the player";
  EXPECT_EQ(Store(test)->GetInt("YardGateKeySuffix"), 1);

  // The next visit starts completed: nothing to trigger, no reward, no cheer.
  ASSERT_TRUE(test.Load("gate"));
  Store(test)->SetString("CurrentScene", "Yard");
  test.Frames(6);
  EXPECT_TRUE(test_support::GetField(test.Find("Gate"), "ProgressGate", "done").AsBool());
  EXPECT_FALSE(test.Find("Gate")->GetComponent<Collider>()->enabled());
  EXPECT_EQ(Store(test)->GetInt("GateCounterKey"), 1);
  EXPECT_FALSE(test.Find("Reward")->activeSelf());
  EXPECT_FALSE(test.Find("Cheer")->activeSelf());
  EXPECT_TRUE(test.Find("OpenSign")->activeSelf());
  EXPECT_FALSE(test.Find("Bars")->activeSelf());
  EXPECT_TRUE(test.errors().empty());
}

TEST(SpawnPointPlacer, PositionsAreSavedTruncatedPerSceneAndAZeroXCountsAsNone) {
  TestWorld test({{"scenes/lift.yaml", Scene(R"(
  - name: Lift
    position: [2.9, -2.9, 4]
    components: [{SpawnPointPlacer: {}}]
  - name: Crate
    position: [0.7, 5.5, 1]
    components: [{SpawnPointPlacer: {}}]
)")}});
  ASSERT_TRUE(test.Load("lift"));
  Store(test)->SetString("CurrentScene", "Dock");
  test.Frames(1);
  test.Find("Lift")->SendMessage("SavePosition");
  test.Find("Crate")->SendMessage("SavePosition");
  EXPECT_EQ(Store(test)->GetInt("LiftDockAxisSuffixX"), 2);
  EXPECT_EQ(Store(test)->GetInt("LiftDockAxisSuffixY"), -2);
  EXPECT_EQ(Store(test)->GetInt("CrateDockAxisSuffixX"), 0);

  // The same objects in another scene keep their own positions.
  Store(test)->SetInt("LiftQuayAxisSuffixX", -7);
  Store(test)->SetInt("LiftQuayAxisSuffixY", 3);
  Store(test)->SetInt("CrateDockAxisSuffixY", 9);
  ASSERT_TRUE(test.Load("lift"));
  Store(test)->SetString("CurrentScene", "Quay");
  test.Frames(1);
  EXPECT_EQ(test.Find("Lift")->transform()->position(), Vector3(-7, 3, 4));

  ASSERT_TRUE(test.Load("lift"));
  Store(test)->SetString("CurrentScene", "Dock");
  test.Frames(1);
  EXPECT_EQ(test.Find("Lift")->transform()->position(), Vector3(2, -2, 4));
  EXPECT_EQ(test.Find("Crate")->transform()->position(), Vector3(0.7f, 5.5f, 1));  // x 0: not moved
  EXPECT_TRUE(test.errors().empty());
}

TEST(SceneTime, TheSettersScaleStaysUntilSomethingElseSetsIt) {
  TestWorld test({{"scenes/slow.yaml", R"(
objects:
  - name: Clock
    components: [{TimeScaleSetter: {}}]
  - name: MobileOnly
    components: [{PlatformObjectToggle: {platform: 13}}]
  - name: DesktopOnly
    components: [{PlatformObjectToggle: {platform: 11}}]
)"}});
  ASSERT_TRUE(test.Load("slow"));
  test.Frames(3);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
  EXPECT_FALSE(test.Find("MobileOnly")->activeSelf());  // this build runs as platform 13
  EXPECT_TRUE(test.Find("DesktopOnly")->activeSelf());
  Time::SetTimeScale(1);
}

}  // namespace
