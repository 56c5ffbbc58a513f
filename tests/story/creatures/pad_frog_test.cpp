// The frogs on their pads: a tap catches one while it sits, a tap in mid-hop misses, the catch that
// completes the group stores the group's key, and a frog caught before stays away on the next visit.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "player/player_controller.h"
#include "story/prompt_scene.h"
#include "story/prompts/component_state_check.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

std::string Frog(const std::string& name, float x) {
  const std::string at = std::to_string(x);
  return R"(
  - {name: )" +
         name + "PadA, position: [" + at + R"(, 0, 10]}
  - {name: )" +
         name + "PadB, position: [" + std::to_string(x + 2) + R"(, 0, 10]}
  - name: )" +
         name + R"(
    position: [0, 0, 9]
    components:
      - SphereCollider: {radius: 0.4, isTrigger: true}
      - AudioSource: {}
      - ComponentStateCheck: {targetKind: 2}
      - PadFrog: {pads: [)" +
         name + "PadA, " + name + "PadB], sitSeconds: 1, hopSeconds: 0.5, caughtKey: " + name +
         R"(Caught, countKey: FrogCount, goal: 2, goalKey: AllFrogs}
)";
}

struct PondWorld {
  TestWorld test;
  Ref<player::PlayerController> player;

  PondWorld()
      : test({{"scenes/pond.yaml",
               "objects:" + story_test::PlayerObjects() + Frog("Green", 0) + Frog("Brown", 5)},
              {"scenes/setup.yaml", "objects:\n  - {name: StoreObject, components: [{ProgressStore: {}}]}\n"},
              {"animation/reactions.controller.yaml", story_test::kReactionsController},
              {"animation/still.clip.yaml", story_test::kStillClip}}) {}

  void Load(std::initializer_list<std::pair<const char*, int>> progress = {}) {
    ASSERT_TRUE(test.Load("setup"));
    for (auto [key, value] : progress)
      test.Find("StoreObject")->GetComponent<state::ProgressStore>()->SetInt(key, value);
    ASSERT_TRUE(test.Load("pond")) << test.errors().front();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    test.Frames(1);
  }
  void Tap(const char* frog) { test.Find(frog)->GetComponent<story::ComponentStateCheck>()->tapped = true; }
  Vector3 At(const char* frog) const { return test.Find(frog)->transform()->position(); }
  int Stored(const char* key) const { return player->store->GetInt(key); }
  /// Errors raised by the frogs; the test scene's player lacks an item bar, which its prompts miss later.
  std::vector<std::string> FrogErrors() const {
    std::vector<std::string> found;
    for (const std::string& line : test.errors())
      if (line.find("PadFrog") != std::string::npos) found.push_back(line);
    return found;
  }
};

TEST(PadFrog, ATapCatchesItWhileItSitsAndMissesWhileItHops) {
  PondWorld w;
  w.Load();
  EXPECT_FLOAT_EQ(w.At("Green").x, 0);
  EXPECT_FLOAT_EQ(w.At("Green").z, 9) << "it keeps its own depth on the pad";

  // After a second on its pad it hops toward the next one, above the straight line.
  w.test.Seconds(1.25);
  EXPECT_GT(w.At("Green").x, 0.5f);
  EXPECT_LT(w.At("Green").x, 1.5f);
  EXPECT_GT(w.At("Green").y, 0.5f);
  w.Tap("Green");
  w.test.Frames(1);
  EXPECT_TRUE(w.test.Find("Green")->activeSelf()) << "a tap in mid-hop misses";
  EXPECT_FALSE(w.test.Find("Green")->GetComponent<story::ComponentStateCheck>()->tapped);

  // Landed on the second pad it sits still, and a tap now catches it.
  w.test.Seconds(0.4);
  EXPECT_FLOAT_EQ(w.At("Green").x, 2);
  EXPECT_FLOAT_EQ(w.At("Green").y, 0);
  w.Tap("Green");
  w.test.Frames(1);
  EXPECT_FALSE(w.test.Find("Green")->activeSelf());
  EXPECT_EQ(w.Stored("GreenCaught"), 1);
  EXPECT_EQ(w.Stored("FrogCount"), 1);
  EXPECT_EQ(w.Stored("AllFrogs"), 0);

  // The second frog completes the group.
  w.Tap("Brown");
  w.test.Frames(1);
  EXPECT_EQ(w.Stored("FrogCount"), 2);
  EXPECT_EQ(w.Stored("AllFrogs"), 1);
  EXPECT_TRUE(w.FrogErrors().empty()) << w.FrogErrors().front();
}

TEST(PadFrog, AFrogCaughtBeforeIsGoneOnTheNextVisitAndTheOtherStillCounts) {
  PondWorld w;
  w.Load({{"GreenCaught", 1}, {"FrogCount", 1}});
  EXPECT_FALSE(w.test.Find("Green")->activeSelf());
  EXPECT_TRUE(w.test.Find("Brown")->activeSelf());
  w.Tap("Brown");
  w.test.Frames(1);
  EXPECT_EQ(w.Stored("FrogCount"), 2);
  EXPECT_EQ(w.Stored("AllFrogs"), 1);
  EXPECT_TRUE(w.FrogErrors().empty()) << w.FrogErrors().front();
}

}  // namespace
