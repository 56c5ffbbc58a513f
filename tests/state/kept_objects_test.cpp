// Objects kept across scene loads: which copy stays, and what a fresh start clears away.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "input/input_state.h"
#include "state/scene_player.h"
#include "support/test_world.h"

namespace {

/// The shared input state with the one flag these scenes set; the real one is filled by the input kit.
class HeldButton : public input::InputState {};

}  // namespace

COMPONENT(HeldButton, FIELDS(submit));

namespace {

using state_test::Field;
using state_test::SetField;
using test_support::TestWorld;

constexpr std::string_view kKiller = "PersistentDuplicateKiller";

// Two copies of a kept object in one scene, and a third arriving with the next load.
const char* kCopies = R"(
objects:
  - name: PersistentRoot
    components:
      - PersistentObject: {hiddenObjectA: PersistentRoot/A, hiddenObjectB: PersistentRoot/B, hiddenObjectC: PersistentRoot/C}
    children: [{name: A}, {name: B}, {name: C}]
  - name: CopyA
    tag: Unique
    components: [{PersistentSingleton: {uniqueTag: Unique}}]
  - name: CopyB
    tag: Unique
    components: [{PersistentSingleton: {uniqueTag: Unique}}]
  - name: Untagged
    components: [{PersistentSingleton: {}}]
)";

const char* kLater = R"(
objects:
  - name: CopyC
    tag: Unique
    components: [{PersistentSingleton: {uniqueTag: Unique}}]
)";

int CountTagged() { return int(GameObject::FindGameObjectsWithTag("Unique").size()); }

TEST(PersistentSingleton, ExactlyOneCopyStaysAndAnEarlierOneWinsOverALaterLoad) {
  TestWorld test({{"scenes/copies.yaml", kCopies}, {"scenes/later.yaml", kLater}});
  ASSERT_TRUE(test.Load("copies"));
  test.Frames(2);
  // Both copies start in the same frame: the first sees the second and leaves, and the second, seeing
  // the first already leaving, stays.
  EXPECT_EQ(CountTagged(), 1);
  ASSERT_TRUE(test.Find("CopyB"));
  EXPECT_EQ(test.Find("CopyB")->transform()->parent(), test.Find("PersistentRoot")->transform());
  EXPECT_TRUE(test.Find("Untagged"));  // no tag, no check
  EXPECT_FALSE(test.Find("PersistentRoot")->transform()->GetChild(0)->gameObject()->activeSelf());

  ASSERT_TRUE(test.Load("later"));
  test.Frames(2);
  EXPECT_EQ(CountTagged(), 1);
  EXPECT_TRUE(test.Find("CopyB"));  // kept from the first load
  EXPECT_FALSE(test.Find("CopyC"));
  EXPECT_TRUE(test.errors().empty());
}

const char* kFreshStart = R"(
objects:
  - name: Cleaner
    components:
      - PersistentDuplicateKiller: {shownObject: Cleaner/Shown}
    children:
      - {name: Shown, active: false}
      - {name: Badge}
  - name: InputObject
    components: [{HeldButton: {}}]
  - name: KeepObjectName
  - name: Scenery
    children: [{name: Tree}]
)";

TEST(PersistentDuplicateKiller, ClearsAllButItselfAndTheKeepNameThenTreatsTheLostInputAsReleased) {
  TestWorld test({{"scenes/fresh.yaml", kFreshStart}});
  ASSERT_TRUE(test.Load("fresh"));
  test.Frames(1);
  EXPECT_TRUE(test.Find("Cleaner"));
  EXPECT_TRUE(test.Find("KeepObjectName"));
  EXPECT_FALSE(test.Find("Scenery"));
  EXPECT_FALSE(test.Find("InputObject"));
  // Its own active child is not spared; the hidden one it shows afterwards is.
  EXPECT_FALSE(test.Find("Cleaner/Badge"));
  EXPECT_TRUE(test.Find("Cleaner/Shown")->activeSelf());

  auto cleaner = test.Find("Cleaner");
  EXPECT_GE(Field(cleaner, kKiller, "startMonth").AsInt(), 1);
  EXPECT_LE(Field(cleaner, kKiller, "startMonth").AsInt(), 12);
  SetField(cleaner, kKiller, "buttonHeld", true);  // held when the input object went
  SetField(cleaner, kKiller, "idleTime", 5.0f);
  test.Frames(1);
  EXPECT_FALSE(Field(cleaner, kKiller, "buttonHeld").AsBool());
  EXPECT_EQ(Field(cleaner, kKiller, "idleTime").AsFloat(), 0.0f);
  EXPECT_TRUE(test.errors().empty());
}

const char* kIdle = R"(
objects:
  - name: Cleaner
    components: [{PersistentDuplicateKiller: {shownObject: KeepObjectName}}]
  - name: KeepObjectName
    components: [{HeldButton: {}}]
  - name: InputObject
    components: [{HeldButton: {}}]
)";

TEST(PersistentDuplicateKiller, IdleTimerWrapsPastTwentySecondsAndRestartsWhenTheButtonIsLetGo) {
  TestWorld test({{"scenes/idle.yaml", kIdle}});
  ASSERT_TRUE(test.Load("idle"));
  test.Frames(1);
  auto cleaner = test.Find("Cleaner");
  auto button = test.Find("KeepObjectName")->GetComponent<HeldButton>();
  // The input object it found is cleared away with the rest; watch the one that is spared.
  SetField(cleaner, kKiller, "input", Value(ObjectRef(button)));
  auto idle = [&] { return Field(cleaner, kKiller, "idleTime").AsFloat(); };

  SetField(cleaner, kKiller, "idleTime", 19.99f);
  test.Frames(1);
  EXPECT_EQ(idle(), 0.0f);  // 19.99 + 1/60 passed 20

  test.Frames(30);
  EXPECT_NEAR(idle(), 0.5f, 1e-3);
  button->submit = true;
  test.Frames(30);
  EXPECT_TRUE(Field(cleaner, kKiller, "buttonHeld").AsBool());
  EXPECT_NEAR(idle(), 1.0f, 1e-3);  // holding does not reset
  button->submit = false;
  test.Frames(1);
  EXPECT_FALSE(Field(cleaner, kKiller, "buttonHeld").AsBool());
  EXPECT_EQ(idle(), 0.0f);
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
