// A scene set up by saved progress: objects shown on the first visit only, positions saved per scene,
// a scene's own time scale.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "state/scene_player.h"
#include "support/test_world.h"

namespace {

using state_test::kPlayerObjects;
using test_support::TestWorld;

std::string Scene(const char* objects) { return std::string("objects:") + kPlayerObjects + objects; }

Ref<state::ProgressStore> Store(TestWorld& test) {
  return test.Find("StoreObject")->GetComponent<state::ProgressStore>();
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
