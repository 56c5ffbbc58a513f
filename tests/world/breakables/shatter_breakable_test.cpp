// The shipped pot under thrown items: knocks and a shatter into pieces, its break count across visits,
// the special piece on the fourth break, and the pot found broken again when it restores itself.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "names/objects.h"
#include "story/collectibles/pickup_item.h"
#include "world/breakables/shatter_breakable.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::Count;
using mechanism_test::MechanismScene;
using world::ShatterBreakable;

// A pot at x = 2.04 and its mirror image at x = -2.04, with a stone high above the mirrored one.
const std::string kScene = "objects:\n  - name: Pots\n" + mechanism_test::Floor() + R"(
  - {name: Broken, active: false}
  - name: Pot
    prefab: prefabs/breakables/pot.yaml
    position: [2.04, 0, 10]
    set: {.: {ShatterBreakable: {breakKey: PotBrokenKey, brokenObject: Broken}}}
  - name: MirrorPot
    prefab: prefabs/breakables/pot.yaml
    position: [-2.04, 0, 10]
    set: {.: {ShatterBreakable: {breakByNamedOnly: true}}}
)";

struct Pots : ::testing::Test {
  MechanismScene world{{"scenes/Pots.yaml", kScene}};
  void SetUp() override { world.Enter("Pots", {0, 0, 9}); }
  /// Throws an item from the middle at pot height toward the side of x; true when it struck.
  bool ThrowTowards(float x) {
    Ref<GameObject> item = world.Throw({0, 0.7f, 12}, {x > 0 ? 12.0f : -12.0f, 0, 0});
    for (int frame = 0; frame < 30 && item; ++frame) world.Frames(1);
    return !item;
  }
};

TEST_F(Pots, AThrownItemShattersThePotIntoItsPiecesAndCountsTheBreak) {
  Ref<ShatterBreakable> pot = world.Get<ShatterBreakable>("Pot");
  Ref<ShatterBreakable> mirror = world.Get<ShatterBreakable>("MirrorPot");
  EXPECT_EQ(pot->positionId, 20);
  EXPECT_EQ(mirror->positionId, 20);
  EXPECT_EQ(pot->doneKey, "PotsShatterDoneKeyInfix20");

  ASSERT_TRUE(ThrowTowards(1));
  world.Frames(1);
  EXPECT_TRUE(pot->isBroken);
  EXPECT_EQ(pot->hitCount, 1);
  EXPECT_FALSE(pot->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(world.Find("Pot/Dust")->activeSelf());
  EXPECT_FALSE(world.Find("Pot/Remains"));
  EXPECT_TRUE(world.Find("Broken")->activeSelf());
  EXPECT_EQ(world.Int("PotBrokenKey"), 1);
  EXPECT_EQ(world.Int(pot->doneKey), 1);
  // Three scattered shards keep their clone names, the extra piece bears its prefab's.
  EXPECT_EQ(Count("Shard(Clone)"), 3);
  Ref<GameObject> extra = world.Find("Shard");
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->transform()->parent()->name(), "Pots");
  EXPECT_EQ(extra->transform()->position().z, 9);
  EXPECT_FALSE(world.Find("PickupItem"));

  // Not restored: the next visit finds it whole, and its next break counts on.
  world.Enter("Pots");
  pot = world.Get<ShatterBreakable>("Pot");
  EXPECT_FALSE(pot->isBroken);
  ASSERT_TRUE(ThrowTowards(1));
  world.Frames(1);
  EXPECT_EQ(world.Int(pot->doneKey), 2);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Pots, ItemsOnlyKnockAPotBrokenByNameAndTheThirdKnockShowsItsCrack) {
  Ref<ShatterBreakable> mirror = world.Get<ShatterBreakable>("MirrorPot");
  for (int knock = 1; knock <= 3; ++knock) {
    ASSERT_TRUE(ThrowTowards(-1)) << knock;
    EXPECT_EQ(mirror->hitCount, knock);
    EXPECT_EQ(world.Find("MirrorPot/Crack")->activeSelf(), knock == 3);
  }
  EXPECT_FALSE(mirror->isBroken);

  // A falling body of the named surface shatters it.
  Ref<GameObject> stone = GameObject::Create(names::SurfaceName2);
  stone->transform()->SetPosition({-2.04f, 3, 10});
  stone->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 1});
  stone->AddComponent<Rigidbody>();
  world.Seconds(1);
  EXPECT_TRUE(mirror->isBroken);
  EXPECT_EQ(Count("Shard(Clone)"), 3);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Pots, TheFourthBreakGivesTheSpecialPieceInsteadOfTheExtraOneAndItsPickupCountsABreak) {
  Ref<ShatterBreakable> pot = world.Get<ShatterBreakable>("Pot");
  world.SetInt(pot->doneKey, 3);
  ASSERT_TRUE(ThrowTowards(1));
  world.Frames(1);
  EXPECT_FALSE(world.Find("Shard"));
  Ref<GameObject> special = world.Find("PickupItem");
  ASSERT_TRUE(special);
  EXPECT_FALSE(special->GetComponent<Rigidbody>()->isKinematic());  // released
  Ref<story::PickupItem> pickup =
      special->transform()->Find("ItemHolderName/ItemTriggerName")->GetComponent<story::PickupItem>();
  EXPECT_EQ(pickup->source, pot->gameObject());
  EXPECT_FALSE(pickup->destroyIfTaken);
  EXPECT_TRUE(pickup->countFromSource);
  EXPECT_EQ(world.Int(pot->doneKey), 3);  // counted after the special sound
  world.Seconds(0.55);
  EXPECT_EQ(world.Int(pot->doneKey), 4);

  world.Seconds(2);
  world.Place(special->transform()->position() + Vector3(0, -0.2f, 0));
  world.Frames(5);
  EXPECT_FALSE(special);
  EXPECT_EQ(world.Int(pot->doneKey), 5);

  // The break that starts at 5 is a plain one again.
  world.Enter("Pots");
  ASSERT_TRUE(ThrowTowards(1));
  world.Frames(1);
  EXPECT_TRUE(world.Find("Shard"));
  EXPECT_FALSE(world.Find("PickupItem"));
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Pots, ARestoringPotIsGoneOrFrozenInItsRemainsOnceBroken) {
  world.SetInt("PotsShatterDoneKeyInfix20", 1);
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    world.test.Write("scenes/Pots.yaml", "objects:\n  - name: Pots\n" + mechanism_test::Floor() + R"(
  - name: Pot
    prefab: prefabs/breakables/pot.yaml
    position: [2.04, 0, 10]
    set: {.: {ShatterBreakable: {restoreBroken: true, keepRemains: )" +
                                             (keep ? "true" : "false") + "}}}\n");
    world.Enter("Pots");
    Ref<GameObject> pot = world.Find("Pot");
    ASSERT_EQ(bool(pot), keep);
    if (!keep) continue;
    EXPECT_TRUE(world.Find("Pot/Remains")->activeSelf());
    EXPECT_FALSE(pot->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(pot->GetComponent<ShatterBreakable>()->enabled());
    // A thrown item passes through.
    Ref<GameObject> item = world.Throw({0, 0.7f, 12}, {12, 0, 0});
    world.Frames(30);
    EXPECT_TRUE(item);
  }
  EXPECT_TRUE(world.ScriptErrors().empty());
}

}  // namespace
