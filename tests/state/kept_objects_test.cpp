// Objects kept across scene loads: which copy stays, and what a fresh start clears away.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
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

using state_test::SetField;
using test_support::GetField;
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
  auto idle = [&] { return GetField(cleaner, kKiller, "idleTime").AsFloat(); };

  SetField(cleaner, kKiller, "idleTime", 19.99f);
  test.Frames(1);
  EXPECT_EQ(idle(), 0.0f);  // 19.99 + 1/60 passed 20

  test.Frames(30);
  EXPECT_NEAR(idle(), 0.5f, 1e-3);
  button->submit = true;
  test.Frames(30);
  EXPECT_TRUE(GetField(cleaner, kKiller, "buttonHeld").AsBool());
  EXPECT_NEAR(idle(), 1.0f, 1e-3);  // holding does not reset
  button->submit = false;
  test.Frames(1);
  EXPECT_FALSE(GetField(cleaner, kKiller, "buttonHeld").AsBool());
  EXPECT_EQ(idle(), 0.0f);
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace

namespace {

/// The player, its store and the main music, kept across loads as the game keeps them.
const char* kCarrierWorld = R"(objects:
  - name: StoreObject
    components: [{ProgressStore: {}}]
  - name: PlayerObject
    components:
      - Rigidbody: {useGravity: false}
      - SphereCollider: {radius: 0.5}
      - FieldsOnlyPlayer: {store: StoreObject, body: "PlayerObject:Rigidbody"}
  - name: MusicObjectA
    components: [{AudioSource: {}}, {FieldsOnlyMusic: {}}]
)";
const char* kCarrierScene = R"(objects:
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
    for (const char* kept : {"StoreObject", "PlayerObject", "MusicObjectA"})
      DontDestroyOnLoad(test.Find(kept));
  }
  void Enter(const char* scene) {
    ASSERT_TRUE(test.Load("carrier"));
    test.Find("StoreObject")->GetComponent<state::ProgressStore>()->SetString("CurrentScene", scene);
  }
  float MusicVolume() {
    return GetField(test.Find("MusicObjectA"), "FieldsOnlyMusic", "targetVolume").AsFloat();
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
  world.test.Find("PlayerObject")->GetComponent<Rigidbody>()->SetVelocity({7, 0, 0});
  world.test.Frames(5);
  const Ref<GameObject> carrier = world.test.Find("CarrierOriginalName");
  ASSERT_TRUE(carrier);
  EXPECT_FALSE(carrier->transform()->parent()) << "it stands on its own";
  // Per 1/60 s: volume by 7 / 700, pitch by 7 / 8500.
  EXPECT_NEAR(carrier->transform()->Find("Hum")->GetComponent<AudioSource>()->volume(), 1 - 5 * 0.01f, 1e-4f);
  EXPECT_NEAR(world.test.Find("MusicObjectA")->GetComponent<AudioSource>()->pitch(), 1 - 5 * 7 / 8500.0f,
              1e-5f);
  EXPECT_FLOAT_EQ(world.MusicVolume(), 1);

  world.test.Find("PlayerObject")->GetComponent<Rigidbody>()->SetVelocity({-7, 0, 0});
  world.test.Frames(5);
  EXPECT_NEAR(carrier->transform()->Find("Hum")->GetComponent<AudioSource>()->volume(), 1, 1e-4f);
  EXPECT_TRUE(world.test.errors().empty());
}

}  // namespace
