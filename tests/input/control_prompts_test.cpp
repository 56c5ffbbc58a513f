// The controller-in-use flag and the values the prompts share with other scripts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/kit.h"
#include "engine/script.h"
#include "input/control_prompts.h"
#include "names/keys.h"
#include "player/player_controller.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/test_world.h"

namespace {

using input::ControlPrompts;
using test_support::TestWorld;

/// The player as the game has it, its prompts with the scene's `prompts` settings (entries of a YAML flow
/// map), beside the persistent root with its store, input and HUD, and a target the prompts may destroy.
std::string PlayerScene(std::string_view prompts = "") {
  // The `prompts` text lands between the braces of the ControlPrompts entry, beside the links that
  // PlayerController gets. The hub's objects and those added here must share the two-space indent
  // to form one YAML list.
  return "objects:\n" + test_support::PlayerHub("", "  ", false) +
         "  - {name: PlayerObject, prefab: prefabs/player.yaml, set: {.: {PlayerController: {" +
         test_support::PlayerHubLinks() + "}, ControlPrompts: {" + std::string(prompts) + "}}}}\n" +
         "  - name: Target\n";
}

/// The prompts of the game's player, their first refresh run.
class Prompts : public ::testing::Test {
 protected:
  TestWorld world{{{"scenes/prompts.yaml", PlayerScene()}}};
  Ref<ControlPrompts> prompts;

  void SetUp() override {
    // The text after `<<` is evaluated only when the assertion fails, so `front()` is not called
    // on the empty error list of a good load.
    ASSERT_TRUE(world.Load("prompts")) << world.errors().front();
    world.Frames(1);
    prompts = world.Find("PlayerObject")->GetComponent<ControlPrompts>();
    // Start has begun its own refresh by now, so a name given to `Show` comes after it and not
    // before.
    ASSERT_TRUE(prompts->refreshStarted);
  }
  // `ShowDevice` is a coroutine and does nothing until it is started. Its first part runs inside
  // StartCoroutine, which is why a test can read the flag right after this call with no frame
  // between.
  void Show(const std::string& name) { prompts->StartCoroutine(prompts->ShowDevice(name)); }
};

// An empty name and the input system's placeholder both count as no controller. The cases
// alternate between true and false, so a flag left over from the case before would show.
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
  // A full second lets the remaining steps of both refreshes run, so a late write of true by the
  // earlier one would be caught here.
  world.Seconds(1);
  EXPECT_FALSE(prompts->controllerInUse);
  EXPECT_TRUE(world.errors().empty()) << "each refresh redraws the HUD: " << world.errors().front();
}

TEST_F(Prompts, AnItemNumberIsAddedOnce) {
  prompts->savedItems = List<int>({7, 3});
  // 3 is already in the list, so neither its length nor its order changes; 4 is new and goes to
  // the end.
  prompts->AddIfMissing(3);
  EXPECT_EQ(prompts->savedItems.vector(), (std::vector<int>{7, 3}));
  prompts->AddIfMissing(4);
  EXPECT_EQ(prompts->savedItems.vector(), (std::vector<int>{7, 3, 4}));
}

// Addresses are compared, so the lookup must hand out the field itself and not a copy of it.
TEST_F(Prompts, TheNoteTablesAreFoundByTheirFieldNames) {
  EXPECT_EQ(&prompts->TextTableNamed("letterTableA"), &prompts->letterTableA);
  EXPECT_EQ(&prompts->TextTableNamed("letterTableC"), &prompts->letterTableC);
  // The lookup name and the field name differ for this table: letterTableD leads to
  // `buttonLabelTable`, while the field's own name is unknown and throws. Scene data that names
  // tables has to use the lookup name.
  EXPECT_EQ(&prompts->TextTableNamed("letterTableD"), &prompts->buttonLabelTable);
  EXPECT_THROW(prompts->TextTableNamed("buttonLabelTable"), NullReferenceException);
}

TEST(PromptDefaults, TablesThresholdsAndSizes) {
  // Built on its own, without a scene or a Start, so these are the values the constructor leaves.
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
  // The count is asserted, not just expected, because the next lines index up to 5.
  ASSERT_EQ(labels.Count(), 6);
  EXPECT_TRUE(labels[0] != labels[1] && labels[1] != labels[2] && labels[0] != labels[2]);
  EXPECT_TRUE(labels[2] == labels[3] && labels[3] == labels[4] && labels[5] == labels[0]);
  EXPECT_EQ(prompts.sceneLists.Count(), 8);
  EXPECT_EQ(prompts.sceneListColors.Count(), 8);
  EXPECT_EQ(prompts.itemIcons.Count(), 8);
}

}  // namespace

namespace {

/// The game's player, its store and the scene's target, before the first frame: Start has not run.
class PromptsOnThePlayer : public ::testing::Test {
 protected:
  TestWorld world{
      {{"scenes/player.yaml", PlayerScene(R"(platformTextA: "Tap to walk.", destroyTarget: Target)")}}};
  Ref<ControlPrompts> prompts;
  Ref<state::ProgressStore> store;

  void SetUp() override {
    ASSERT_TRUE(world.Load("player")) << world.errors().front();
    // Only references are taken here. No frame has run, so a test can still fill the store and
    // change fields that Start will read.
    prompts = world.Find("PlayerObject")->GetComponent<ControlPrompts>();
    store = world.Find("StoreObject")->GetComponent<state::ProgressStore>();
  }
  // Slot keys count from 1: `items[0]` goes to the key ending in 1. A list of six therefore writes
  // a sixth key as well.
  void Slots(std::vector<int> items) {
    for (std::size_t i = 0; i < items.size(); ++i)
      store->SetInt(std::string(names::SlotKeyPrefix) + std::to_string(i + 1), items[i]);
  }
};

TEST_F(PromptsOnThePlayer, StartRestoresTheCarriedItemsOfTheFiveSlotKeysAndResetsTwoCounters) {
  // Zero marks an empty slot and is skipped, so 0, 7, 0, 3, 0 restores as 7, 3 in slot order.
  Slots({0, 7, 0, 3, 0, 9});  // a sixth slot key is never read
  store->SetInt(std::string(names::DriftFallKey), 1);
  store->SetInt(std::string(names::MenuCounterKey), 4);
  // Capacity 6 would leave room for the 9 in the sixth slot, so its absence shows that the number
  // of keys read does not follow the capacity.
  prompts->itemCapacity = 6;
  // This item must be gone afterwards: Start replaces the list and does not add to it.
  prompts->savedItems = List<int>({1});
  // Start runs in this frame, so everything it reads has to be set above.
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

TEST(PromptsDestroyMode, OnlyModeOneDestroysTheTarget) {
  for (const int mode : {0, 1, 2}) {
    // Each mode gets a world of its own, since a target destroyed in one pass would be missing in
    // the next.
    TestWorld world{{{"scenes/player.yaml",
                      PlayerScene("destroyMode: " + std::to_string(mode) + ", destroyTarget: Target")}}};
    ASSERT_TRUE(world.Load("player")) << world.errors().front();
    // Start acts on the mode in the first frame; the target is looked for only after a second one.
    world.Frames(2);
    EXPECT_EQ(bool(world.Find("Target")), mode != 1) << "destroyMode " << mode;
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
  }
}

}  // namespace
