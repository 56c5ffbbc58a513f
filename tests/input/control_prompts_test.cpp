// The controller-in-use flag and the values the prompts share with other scripts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/kit.h"
#include "engine/script.h"
#include "input/control_prompts.h"
#include "names/keys.h"
#include "player/player_controller.h"
#include "state/progress_store.h"
#include "support/test_world.h"

namespace {

using input::ControlPrompts;
using test_support::TestWorld;

// Disabled, so that neither Start nor the first refresh runs: the tests start refreshes themselves.
const char* kPromptsScene = R"(
objects:
  - name: Prompts
    components: [{ControlPrompts: {enabled: false}}]
)";

class Prompts : public ::testing::Test {
 protected:
  TestWorld world{{{"scenes/prompts.yaml", kPromptsScene}}};
  Ref<ControlPrompts> prompts;

  void SetUp() override {
    ASSERT_TRUE(world.Load("prompts"));
    prompts = world.Find("Prompts")->GetComponent<ControlPrompts>();
  }
  void Show(const std::string& name) { prompts->StartCoroutine(prompts->ShowDevice(name)); }
};

TEST_F(Prompts, OnlyARealDeviceNameMeansAControllerIsInUse) {
  struct Case {
    std::string name;
    bool inUse;
  };
  for (const Case& c : {Case{"Virtual Controller", true}, Case{"", false},
                        Case{InputDevice::kPlaceholderName, false}, Case{"Xbox One Controller", true}}) {
    Show(c.name);
    EXPECT_EQ(prompts->controllerInUse, c.inUse) << '"' << c.name << '"';
    EXPECT_EQ(prompts->lastDeviceName, c.name);
  }
  // Refreshes that overlap each set the flag from their own name: the last one started decides.
  Show("Virtual Controller");
  world.Frames(5);
  Show("");
  world.Seconds(1);
  EXPECT_FALSE(prompts->controllerInUse);
}

TEST_F(Prompts, AnItemNumberIsAddedOnce) {
  prompts->savedItems = List<int>({7, 3});
  prompts->AddIfMissing(3);
  EXPECT_EQ(prompts->savedItems.vector(), (std::vector<int>{7, 3}));
  prompts->AddIfMissing(4);
  EXPECT_EQ(prompts->savedItems.vector(), (std::vector<int>{7, 3, 4}));
}

TEST_F(Prompts, TheNoteTablesAreFoundByTheirFieldNames) {
  EXPECT_EQ(&prompts->TextTableNamed("letterTableA"), &prompts->letterTableA);
  EXPECT_EQ(&prompts->TextTableNamed("letterTableC"), &prompts->letterTableC);
  EXPECT_EQ(&prompts->TextTableNamed("letterTableD"), &prompts->buttonLabelTable);
  EXPECT_THROW(prompts->TextTableNamed("buttonLabelTable"), NullReferenceException);
}

TEST(PromptDefaults, TablesThresholdsAndSizes) {
  const ControlPrompts prompts;
  EXPECT_EQ(prompts.itemCapacity, 5);
  EXPECT_EQ(prompts.counterTargetA, 20);
  EXPECT_EQ(prompts.counterTargetB, 1000);
  EXPECT_EQ(prompts.counterTargetC, 10);
  EXPECT_EQ(prompts.durationValue, 3600.0f);
  EXPECT_FALSE(prompts.controllerInUse);
  EXPECT_EQ(prompts.letterTableA.Count(), 5);
  EXPECT_EQ(prompts.letterTableB.Count(), 6);
  EXPECT_EQ(prompts.letterTableC.Count(), 10);
  // First, second, third, third, third, first.
  const auto& labels = prompts.buttonLabelTable;
  ASSERT_EQ(labels.Count(), 6);
  EXPECT_TRUE(labels[0] != labels[1] && labels[1] != labels[2] && labels[0] != labels[2]);
  EXPECT_TRUE(labels[2] == labels[3] && labels[3] == labels[4] && labels[5] == labels[0]);
  EXPECT_EQ(prompts.sceneLists.Count(), 8);
  EXPECT_EQ(prompts.sceneListColors.Count(), 8);
  EXPECT_EQ(prompts.itemIcons.Count(), 8);
}

}  // namespace

namespace {

// The player held still (its script disabled), with the progress store it reaches.
const char* kPlayerScene = R"(
objects:
  - name: StoreObject
    components: [{ProgressStore: {}}]
  - name: Target
  - name: PlayerObject
    components:
      - PlayerController: {enabled: false, store: StoreObject}
      - ControlPrompts: {destroyTarget: Target, platformTextA: "Tap to walk."}
)";

class PromptsOnThePlayer : public ::testing::Test {
 protected:
  TestWorld world{{{"scenes/player.yaml", kPlayerScene}}};
  Ref<ControlPrompts> prompts;
  Ref<state::ProgressStore> store;

  void SetUp() override {
    ASSERT_TRUE(world.Load("player")) << world.errors().front();
    prompts = world.Find("PlayerObject")->GetComponent<ControlPrompts>();
    store = world.Find("StoreObject")->GetComponent<state::ProgressStore>();
  }
  void Slots(std::vector<int> items) {
    for (std::size_t i = 0; i < items.size(); ++i)
      store->SetInt(std::string(names::SlotKeyPrefix) + std::to_string(i + 1), items[i]);
  }
};

TEST_F(PromptsOnThePlayer, StartRestoresTheCarriedItemsOfTheFiveSlotKeysAndResetsTwoCounters) {
  Slots({0, 7, 0, 3, 0, 9});  // a sixth slot key is never read
  store->SetInt(std::string(names::DriftFallKey), 1);
  store->SetInt(std::string(names::MenuCounterKey), 4);
  prompts->itemCapacity = 6;
  prompts->savedItems = List<int>({1});
  world.Frames(1);
  EXPECT_EQ(prompts->savedItems.vector(), (std::vector<int>{7, 3}));
  EXPECT_EQ(store->GetInt(std::string(names::DriftFallKey)), 0);
  EXPECT_EQ(store->GetInt(std::string(names::MenuCounterKey)), 0);
  EXPECT_TRUE(prompts->player == world.Find("PlayerObject")->GetComponent<player::PlayerController>());
  EXPECT_EQ(prompts->platformTextA, "Tap to walk.") << "on this platform the scene's texts stand";
  EXPECT_TRUE(world.Find("Target")) << "destroyMode 0 destroys nothing";
  EXPECT_TRUE(prompts->refreshStarted);
  EXPECT_FALSE(prompts->controllerInUse);
}

TEST_F(PromptsOnThePlayer, OnlyDestroyModeOneDestroysTheTarget) {
  prompts->destroyMode = 2;
  world.Frames(2);
  EXPECT_TRUE(world.Find("Target"));

  ASSERT_TRUE(world.Load("player"));
  world.Find("PlayerObject")->GetComponent<ControlPrompts>()->destroyMode = 1;
  world.Frames(2);
  EXPECT_FALSE(world.Find("Target"));
}

}  // namespace
