// The gated reveal and the despawn: timed sequences that run once progress allows them and leave the
// scene finished on later visits.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Checks two timed scene changes by loading small scenes, setting keys in the progress store and
// stepping time to either side of each delay. Reveal wraps an AnimatorSequence and follows it over
// three loads, while Despawn wraps a DespawnSequence whose settings differ per test. Results are
// read from animator states, objects that have gone and the keys written back. The reveal key is
// set before the load that should see it; the despawn keys and the player's height are set right
// after the load, before the test steps time.
const char* kController = R"(
states:
  - {name: Idle}
  - {name: WaitingState}
  - {name: CreatureDoneState}
  - {name: RevealState}
  - {name: RevealRestState}
)";

// Beast and Chest share one controller, so each state exists on both and a check means something
// only for the object it names. The Hint starts inactive, so seeing it later proves that it was
// switched on.
struct Reveal {
  TestWorld world{{"animation/reveal.controller.yaml", kController}};
  Reveal() {
    WriteTwoVisits(world, "cave", R"(
  - {name: Beast, components: [{Animator: {controller: animation/reveal.controller.yaml}}]}
  - {name: Chest, components: [{Animator: {controller: animation/reveal.controller.yaml}}]}
  - {name: BoulderA}
  - {name: BoulderB}
  - {name: Hint, active: false}
  - name: Cave
    components:
      - BoxCollider: {}
      - AudioSource: {}
      - AnimatorSequence: {key: CaveOpen, mainObject: Beast, hintObject: Hint, removeA: BoulderA, removeB: BoulderB,
                           secondObject: Chest}
)");
  }
  bool In(const char* object, const char* state) {
    return world.Find(object)->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  bool ColliderOn() { return world.Find("Cave")->GetComponent<Collider>()->enabled(); }
};

TEST(AnimatorSequence, WaitsUntilItsKeyThenRevealsOnceAndStandsRevealedOnLaterVisits) {
  Reveal r;
  ASSERT_TRUE(r.world.Load("cave"));
  r.world.Frames(1);
  EXPECT_TRUE(r.In("Beast", "WaitingState"));
  EXPECT_TRUE(r.world.Find("BoulderA"));

  // The store survives the load, so the next visit starts with the key already held; the first
  // visit showed only the waiting state.
  Store(r.world)->SetInt("CaveOpen", 1);
  ASSERT_TRUE(r.world.Load("cave-again"));
  r.world.Frames(2);
  EXPECT_FALSE(r.world.Find("BoulderA"));
  EXPECT_FALSE(r.world.Find("BoulderB"));
  // The two waits bracket the delay: the Chest is still idle after about 0.9 seconds and revealing
  // after about 1.1, so the reveal starts roughly one second in.
  r.world.Seconds(0.9);
  EXPECT_TRUE(r.In("Chest", "Idle"));
  r.world.Seconds(0.2);
  EXPECT_TRUE(r.In("Chest", "RevealState"));
  EXPECT_TRUE(r.In("Beast", "CreatureDoneState"));
  // The stored name is the sequence's own key plus a suffix. CaveOpen is 1 on both later loads, so
  // this second key is what differs between the visit that plays the reveal and the one that
  // starts revealed.
  EXPECT_EQ(Store(r.world)->GetInt("CaveOpenRevealKeySuffix"), 1);
  EXPECT_TRUE(r.ColliderOn());  // for the two seconds of the reveal
  r.world.Seconds(1);
  EXPECT_FALSE(r.ColliderOn());

  ASSERT_TRUE(r.world.Load("cave-again"));
  // A single frame is enough here: the finished state is taken up at once, without the one-second
  // wait.
  r.world.Frames(1);
  EXPECT_FALSE(r.ColliderOn());
  EXPECT_TRUE(r.In("Chest", "RevealRestState"));
  EXPECT_TRUE(r.In("Beast", "CreatureDoneState"));

  Call(r.world.Find("Cave"), "AnimatorSequence", "FlashHint");
  r.world.Seconds(0.2);
  EXPECT_TRUE(Shown(r.world, "Hint"));
  r.world.Seconds(3);
  EXPECT_FALSE(Shown(r.world, "Hint"));
}

// Egg starts inactive under Nest, so its release has two visible parts: it becomes active and it
// loses its parent.
struct Despawn {
  TestWorld world;
  explicit Despawn(std::string_view settings) {
    WriteTwoVisits(world, "ridge",
                   R"(
  - name: Nest
    children: [{name: Egg, active: false}]
  - {name: Wall}
  - {name: Vines}
  - {name: DebrisA}
  - {name: DebrisB}
  - {name: DebrisC}
  - name: Clearing
    components:
      - DespawnSequence: )" +
                       std::string(settings) + "\n");
  }
  bool Enter(std::initializer_list<const char*> keys, float playerY) {
    if (!world.Load("ridge")) return false;
    for (const char* key : keys) Store(world)->SetInt(key, 1);
    Walk(world, 0, playerY);
    return true;
  }
};

TEST(DespawnSequence, ClearsTheSceneASecondAfterItsKeysHoldAndThePlayerIsAboveItsHeight) {
  const char* settings =
      "{removeA: Wall, removeB: Vines, releaseObject: Nest/Egg, extraA: DebrisA, extraB: DebrisB, extraC: "
      "DebrisC, "
      "doneKey: RidgeClear, requiredKeyD: DespawnKeyD, minPlayerY: 2}";
  struct Case {
    std::initializer_list<const char*> keys;
    float playerY;
    bool clears;
  };
  // Each failing case misses one condition. At height 2 with minPlayerY 2 nothing happens, so the
  // comparison is strict; at height 3 the fourth key is missing; at 2.01 with all four keys the
  // scene clears.
  for (const Case& c : {Case{{"DespawnKeyA", "DespawnKeyB", "DespawnKeyC", "DespawnKeyD"}, 2, false},
                        Case{{"DespawnKeyA", "DespawnKeyB", "DespawnKeyC"}, 3, false},
                        Case{{"DespawnKeyA", "DespawnKeyB", "DespawnKeyC", "DespawnKeyD"}, 2.01f, true}}) {
    Despawn d(settings);
    ASSERT_TRUE(d.Enter(c.keys, c.playerY));
    // The Wall must still stand at 0.9 seconds in every case, even the one that clears, and 0.3
    // more carries the time past one second.
    d.world.Seconds(0.9);
    EXPECT_TRUE(d.world.Find("Wall"));
    d.world.Seconds(0.3);
    EXPECT_EQ(!d.world.Find("Wall"), c.clears) << c.playerY;
    if (!c.clears) continue;
    for (const char* gone : {"Vines", "DebrisA", "DebrisB", "DebrisC"})
      EXPECT_FALSE(d.world.Find(gone)) << gone;
    const Ref<GameObject> egg = d.world.Find("Egg");
    EXPECT_TRUE(egg->activeSelf());
    EXPECT_FALSE(egg->transform()->parent());
    EXPECT_EQ(Store(d.world)->GetInt("RidgeClear"), 1);
  }
}

TEST(DespawnSequence, GoesItselfOnceItsDestroyKeyHoldsAtStartOrWhenRecheckedAfterItsRun) {
  // The settings do not name CompanionPresent, so it is the component's default destroy key. The
  // object goes within one frame, with no delay.
  Despawn atStart("{removeA: Wall, releaseObject: Nest/Egg}");
  ASSERT_TRUE(atStart.Enter({"CompanionPresent"}, 0));
  atStart.world.Frames(1);
  EXPECT_FALSE(atStart.world.Find("Clearing"));

  // The done key is set to the destroy key, so the sequence's own run writes the key that the
  // recheck then finds. No requiredKeyD is given, so the first three keys are enough to start it.
  Despawn rechecked(
      "{removeA: Wall, releaseObject: Nest/Egg, doneKey: CompanionPresent, recheckDestroy: true}");
  ASSERT_TRUE(rechecked.Enter({"DespawnKeyA", "DespawnKeyB", "DespawnKeyC"}, 0));
  rechecked.world.Seconds(0.9);
  EXPECT_TRUE(rechecked.world.Find("Clearing"));
  rechecked.world.Seconds(0.3);
  EXPECT_FALSE(rechecked.world.Find("Clearing"));
  // The missing Wall shows that the sequence did its work before its own object went.
  EXPECT_FALSE(rechecked.world.Find("Wall"));
}

}  // namespace
