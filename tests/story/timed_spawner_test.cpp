// The spot that appears once the story allows it, and the thrown props it dresses.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "story/story_scene.h"
#include "world/items/reactive_physics_prop.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// The spot starts hidden in two ways, with Nest inactive and its own collider disabled; Revealed()
// asks for both to be undone.
const char* kSpot = R"(
  - {name: Nest, active: false}
  - name: Spot
    position: [0, 0, 9]
    components:
      - BoxCollider: {isTrigger: true, size: [2, 2, 2], enabled: false}
      - TimedSpawner: {popPrefab: prefabs/pop.yaml, attachPrefab: prefabs/tag.yaml, propSpawnPrefab: prefabs/shard.yaml,
                       revealObject: Nest}
)";

// The extra objects go into both visits' scenes, after the spot.
struct Spawner {
  TestWorld world{{"prefabs/pop.yaml", "objects: [{name: Pop}]\n"},
                  {"prefabs/tag.yaml", "objects: [{name: Tag}]\n"},
                  {"prefabs/shard.yaml", "objects: [{name: Shard}]\n"}};

  explicit Spawner(std::string_view extra = "") {
    WriteTwoVisits(world, "meadow", kSpot + std::string(extra));
  }
  /// Enters the meadow with the story flag as given, the player at height `playerY`.
  bool Enter(int flag, float playerY = 0) {
    // The flag is stored after loading but before any frame runs. The scene name matters too:
    // "Meadow" is the middle part of the key that Saved() reads.
    if (!world.Load("meadow")) return false;
    Store(world)->SetString("CurrentScene", "Meadow");
    Store(world)->SetInt("SpawnerEnableFlag", flag);
    Walk(world, -20, playerY);
    return true;
  }
  // Goes through all the world's objects, children included, because a lookup by name could not
  // show how many there are.
  int Count(std::string_view name) {
    int count = 0;
    world.world().ForEachObject([&](GameObject* object) { count += object->name() == name; });
    return count;
  }
  bool Revealed() { return Shown(world, "Nest") && world.Find("Spot")->GetComponent<Collider>()->enabled(); }
  int Saved() { return Store(world)->GetInt("SpawnerKeyPrefixMeadowSpawnerKeySuffix"); }
};

TEST(TimedSpawner, WithoutTheStoryFlagTheSpotStaysHidden) {
  Spawner s;
  ASSERT_TRUE(s.Enter(0));
  // Two seconds is longer than the 1.55 s within which the spot appears when the flag is set, so
  // here the flag alone holds it back.
  s.world.Seconds(2);
  EXPECT_FALSE(s.Revealed());
  EXPECT_EQ(s.Saved(), 0);
}

TEST(TimedSpawner, RevealsAfterAMomentWithAPopOnlyNearThePlayerAndAtOnceOnLaterVisits) {
  struct Case {
    float playerY;
    int pops;
  };
  // The player is at x = -20 in both cases, so the height decides: 10 above the spot still gives a
  // pop, 10.5 below gives none.
  for (const Case c : {Case{10, 1}, Case{-10.5f, 0}}) {
    Spawner s;
    ASSERT_TRUE(s.Enter(1, c.playerY));
    s.world.Seconds(0.95);
    EXPECT_FALSE(s.Revealed());  // the wait is at least a second
    s.world.Seconds(0.6);
    EXPECT_TRUE(s.Revealed());
    EXPECT_EQ(s.Count("Pop(Clone)"), c.pops) << c.playerY;
    EXPECT_EQ(s.Saved(), 1);

    // The saved 1 reveals the spot within a single frame, without the wait and without a pop.
    ASSERT_TRUE(s.world.Load("meadow-again"));
    s.world.Frames(1);
    EXPECT_TRUE(s.Revealed());
    EXPECT_EQ(s.Count("Pop(Clone)"), 0);
  }
}

TEST(TimedSpawner, EachThrownPropThroughTheRevealedSpotIsDressedAndDropped) {
  Spawner s(R"(
  - name: PropContact(Clone)
    position: [6, 0, 9]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}, {ReactivePhysicsProp: {}}]
)");
  ASSERT_TRUE(s.Enter(1));
  // Marks the spot as already revealed, which skips the wait and the reveal's own pop. The pops
  // counted below therefore come from the prop alone: one after the first pass, two after the
  // second.
  Store(s.world)->SetInt("SpawnerKeyPrefixMeadowSpawnerKeySuffix", 1);
  s.world.Frames(1);
  ASSERT_TRUE(s.Revealed());
  const Ref<GameObject> prop = s.world.Find("PropContact(Clone)");
  for (int pass = 1; pass <= 2; ++pass) {
    // Taken out to x = 6 first, so that each pass is a new entry into the trigger.
    prop->transform()->SetPosition(Vector3(6, 0, 9));
    s.world.Frames(2);
    prop->transform()->SetPosition(Vector3(0, 0, 9));
    s.world.Frames(2);
    EXPECT_EQ(s.Count("Pop(Clone)"), pass);
    EXPECT_EQ(prop->transform()->childCount(), pass);  // a prop that enters twice wears two
  }
  EXPECT_EQ(prop->transform()->GetChild(0)->gameObject()->name(), "Tag(Clone)");
  const Ref<world::ReactivePhysicsProp> reactive = prop->GetComponent<world::ReactivePhysicsProp>();
  EXPECT_TRUE(reactive->special);
  EXPECT_EQ(reactive->replacementPrefab->name(), "Shard");
  // The scene gives the prop useGravity: false, so gravity being on is the spot's doing.
  EXPECT_TRUE(prop->GetComponent<Rigidbody>()->useGravity());  // the drop, 0.05 s after the entry
}

}  // namespace
