// Objects kept across scene loads: which copy stays, and what a fresh start clears away.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/input/input_feed.h"
#include "engine/script.h"
#include "input/input_state.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::GetField;
using test_support::SetField;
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
    components: [{InputState: {}}, {GamepadBridge: {inputState: InputObject}}]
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
  EXPECT_GE(GetField(cleaner, kKiller, "startMonth").AsInt(), 1);
  EXPECT_LE(GetField(cleaner, kKiller, "startMonth").AsInt(), 12);
  SetField(cleaner, kKiller, "buttonHeld", true);  // held when the input object went
  SetField(cleaner, kKiller, "idleTime", 5.0f);
  test.Frames(1);
  EXPECT_FALSE(GetField(cleaner, kKiller, "buttonHeld").AsBool());
  EXPECT_EQ(GetField(cleaner, kKiller, "idleTime").AsFloat(), 0.0f);
  EXPECT_TRUE(test.errors().empty());
}

const char* kIdle = R"(
objects:
  - name: Cleaner
    components: [{PersistentDuplicateKiller: {shownObject: KeepObjectName}}]
  - name: KeepObjectName
    components: [{InputState: {}}, {GamepadBridge: {inputState: KeepObjectName}}]
  - name: InputObject
    components: [{InputState: {}}, {GamepadBridge: {inputState: InputObject}}]
)";

TEST(PersistentDuplicateKiller, IdleTimerWrapsPastTwentySecondsAndRestartsWhenTheButtonIsLetGo) {
  TestWorld test({{"scenes/idle.yaml", kIdle}});
  ASSERT_TRUE(test.Load("idle"));
  test.Frames(1);
  auto cleaner = test.Find("Cleaner");
  auto button = test.Find("KeepObjectName")->GetComponent<input::InputState>();
  // The input object it found is cleared away with the rest; watch the one that is spared.
  SetField(cleaner, kKiller, "input", Value(ObjectRef(button)));
  auto idle = [&] { return GetField(cleaner, kKiller, "idleTime").AsFloat(); };

  SetField(cleaner, kKiller, "idleTime", 19.99f);
  test.Frames(1);
  EXPECT_EQ(idle(), 0.0f);  // 19.99 + 1/60 passed 20

  test.Frames(30);
  EXPECT_NEAR(idle(), 0.5f, 1e-3);
  InputFeed::KeyDown(KeyCode::Return);
  test.Frames(30);
  EXPECT_TRUE(GetField(cleaner, kKiller, "buttonHeld").AsBool());
  EXPECT_NEAR(idle(), 1.0f, 1e-3);  // holding does not reset
  InputFeed::KeyUp(KeyCode::Return);
  test.Frames(1);
  EXPECT_FALSE(GetField(cleaner, kKiller, "buttonHeld").AsBool());
  EXPECT_EQ(idle(), 0.0f);
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace

namespace {

/// The player as the game has it with what it keeps (its store and music among it), kept across loads.
const std::string kCarrierWorld =
    "objects:\n" + test_support::PlayerHub("", "  ", false) + test_support::Player();
/// A scene with a carrier and a floor to walk on.
const char* kCarrierScene = R"(objects:
  - name: Floor
    position: [0, -0.5, 9]
    components: [{BoxCollider: {size: [100, 1, 4]}}]
  - name: CarrierOriginalName
    components: [{PersistentSceneCarrier: {soundObject: CarrierOriginalName/Hum}}]
    children:
      - name: Hum
        components: [{AudioSource: {}}]
)";

struct CarrierWorld {
  TestWorld test{{"scenes/world.yaml", kCarrierWorld}, {"scenes/carrier.yaml", kCarrierScene}};

  CarrierWorld() {
    EXPECT_TRUE(test.Load("world"));
    test.Frames(1);
  }
  void Enter(const char* scene) {
    ASSERT_TRUE(test.Load("carrier"));
    test.Find("StoreObject")->GetComponent<state::ProgressStore>()->SetString("CurrentScene", scene);
  }
  float MusicVolume() {
    return GetField(test.Find("MusicObjectA"), "MusicCrossfader", "targetVolume").AsFloat();
  }
  float Hum() { return test.Find("CarrierOriginalName/Hum")->GetComponent<AudioSource>()->volume(); }
  float Pitch() { return test.Find("MusicObjectA")->GetComponent<AudioSource>()->pitch(); }
  /// Walks by the arrow key for `frames` frames.
  void Walk(KeyCode key, int frames) {
    InputFeed::KeyDown(key);
    test.Frames(frames);
    InputFeed::KeyUp(key);
  }
};

TEST(PersistentSceneCarrier, ClaimsItsSceneAndRemovesTheCopyThatALaterLoadBrings) {
  CarrierWorld world;
  world.Enter("CarrierSceneA");
  world.test.Frames(2);
  const Ref<GameObject> carrier = world.test.Find("CarrierActiveName");
  ASSERT_TRUE(carrier);
  EXPECT_FALSE(world.test.Find("CarrierOriginalName"));
  EXPECT_FLOAT_EQ(world.MusicVolume(), 1);

  world.Enter("CarrierSceneA");  // the scene brings its own copy again
  world.test.Frames(3);
  EXPECT_TRUE(carrier) << "the claimed carrier outlives the load";
  EXPECT_FALSE(world.test.Find("CarrierOriginalName")) << "and the fresh copy is gone";
  EXPECT_TRUE(world.test.errors().empty());
}

TEST(PersistentSceneCarrier, InTheFirstSceneWalkingRightLowersTheHumAndTheMusicsPitch) {
  CarrierWorld world;
  world.Enter("FirstScene");
  world.test.Frames(30);  // settled on the floor
  world.Walk(KeyCode::RightArrow, 30);
  const Ref<GameObject> carrier = world.test.Find("CarrierOriginalName");
  ASSERT_TRUE(carrier);
  EXPECT_FALSE(carrier->transform()->parent()) << "it stands on its own";
  EXPECT_GT(world.test.Find("PlayerObject")->transform()->position().x, 0.5f) << "the player walked";
  // Both follow the walking speed: the volume by 1/700 of it per 1/60 s, the pitch by 1/8500.
  const float hum = world.Hum(), pitch = world.Pitch();
  EXPECT_LT(hum, 0.95f);
  EXPECT_NEAR((1 - hum) / (1 - pitch), 8500 / 700.0f, 0.05f);
  EXPECT_FLOAT_EQ(world.MusicVolume(), 1);

  world.Walk(KeyCode::LeftArrow, 90);
  EXPECT_GT(world.Hum(), hum) << "walking left raises it again";
  EXPECT_TRUE(world.test.errors().empty()) << world.test.errors().front();
}

}  // namespace
