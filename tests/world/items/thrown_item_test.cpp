// The shipped thrown item in flight: what its stage makes of an impact, how long it lives, what a
// receiver, a splash zone or a turning surface makes of it, and its two jolts.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "names/objects.h"
#include "world/items/reactive_physics_prop.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;
using world::ReactivePhysicsProp;

// A wall at x = 3 that sounds when struck, a turning block at x = -3, a receiver and a splash zone high
// up at x = 20, and nothing between.
const std::string kScene = "objects:\n  - name: Throws\n" + mechanism_test::Floor() + R"(
  - {name: HitSurfaceNameA, position: [3, 3, 10], components: [{BoxCollider: {size: [1, 6, 6]}}]}
  - {name: ReplaceOnContactName, position: [-3, 3, 10], components: [{BoxCollider: {size: [1, 6, 6]}}]}
  - {name: ItemReceiverObject, position: [20, 10, 10], components: [{BoxCollider: {size: [1, 1, 6], isTrigger: true}}]}
  - {name: SplashZoneName, position: [30, 10, 10], components: [{BoxCollider: {size: [1, 1, 6], isTrigger: true}}]}
)";

// The player waits at z 9 while most throws go out at z 12. The colliders reach from z 7 to 13, so
// both depths meet them.
struct Throws : ::testing::Test {
  MechanismScene world{{"scenes/Throws.yaml", kScene}};
  void SetUp() override { world.Enter("Throws", {-1, 1, 9}); }
  // Finds objects through their particle systems, so an object that carries none is missed even if
  // its name matches. The name must include the "(Clone)" that instantiating adds.
  List<Ref<GameObject>> Named(std::string_view name) {
    List<Ref<GameObject>> found;
    for (Ref<ParticleSystem> system : FindObjectsOfType<ParticleSystem>())
      if (system->name() == name) found.Add(system->gameObject());
    return found;
  }
};

TEST_F(Throws, AnImpactLeavesItsEffectAndFromStageTwoAReplacementAtTheStrikePoint) {
  for (int stage : {0, 1, 2}) {
    SCOPED_TRACE(stage);
    // Set before the throw, because this call runs frames until the player has the stage, and an
    // item already in flight would move on meanwhile.
    world.SetItemStage(stage);
    Ref<GameObject> item = world.Throw({0, 2, 12}, {10, 0, 0});
    // The reference turns false once the item is destroyed, which ends the loop early. At 10 units
    // a second the wall is about 14 frames away, so 30 leave room.
    for (int frame = 0; frame < 30 && item; ++frame) world.Frames(1);
    EXPECT_FALSE(item);
    List<Ref<GameObject>> effects = Named("ImpactEffect(Clone)");
    ASSERT_EQ(effects.Count(), 1);
    const Vector3 at = effects[0]->transform()->position();
    // The face is at 3 - 0.5 = 2.5. One frame carries the item 10 / 60 = 0.17 units, so the
    // contact can't be pinned down more closely than the tolerance.
    EXPECT_NEAR(at.x, 2.3f, 0.25f);  // the wall's face less the item's half width
    EXPECT_EQ(at.z, 12);
    Ref<AudioSource> sound = effects[0]->GetComponent<AudioSource>();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_GE(sound->pitch(), 0.7f);
    EXPECT_LE(sound->pitch(), 1.1f);
    List<Ref<GameObject>> bursts = Named("ItemBurst(Clone)");
    ASSERT_EQ(bursts.Count(), stage >= 2 ? 1 : 0);
    if (stage >= 2) {
      EXPECT_EQ(bursts[0]->transform()->position().z, 12);
      EXPECT_NEAR(bursts[0]->transform()->position().x, at.x, 1e-4);
      EXPECT_EQ(bursts[0]->transform()->rotation(), Quaternion::identity);
    }
    // Removed at once, so that the next stage counts only its own effect and burst; leftovers
    // would break the counts of one.
    for (Ref<GameObject> left : effects) DestroyImmediate(left);
    for (Ref<GameObject> left : bursts) DestroyImmediate(left);
  }
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Throws, ItemsPassThroughEachOtherUntouchedAndATurningSurfaceReplacesWithoutAnEffect) {
  world.SetItemStage(2);
  Ref<GameObject> a = world.Throw({0, 4, 12}, {0, 0, 0});
  // Covers 3 * 20 / 60 = 1 unit in the 20 frames, which brings it to x 0, where the first item
  // hangs. Neither falls at stage two, and a third of a second is well inside their one second of
  // life.
  Ref<GameObject> b = world.Throw({-1, 4, 12}, {3, 0, 0});
  world.Frames(20);
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(Named("ImpactEffect(Clone)").empty());

  // Thrown a unit above the two items still in flight, toward the block's face at -3 + 0.5 = -2.5.
  // It arrives within a few frames, before either of the others can expire and confuse the count.
  Ref<GameObject> item = world.Throw({-1.5f, 5, 12}, {-10, 0, 0});
  for (int frame = 0; frame < 30 && item; ++frame) world.Frames(1);
  EXPECT_FALSE(item);
  EXPECT_TRUE(Named("ImpactEffect(Clone)").empty());
  List<Ref<GameObject>> bursts = Named("ItemBurst(Clone)");
  ASSERT_EQ(bursts.Count(), 1);
  EXPECT_NEAR(bursts[0]->transform()->position().x, -2.3f, 0.25f);
  EXPECT_NEAR(bursts[0]->transform()->position().y, 5, 0.01f);
  EXPECT_TRUE(bursts[0]->GetComponent<AudioSource>()->isPlaying());  // its ReplacementSound
}

TEST_F(Throws, LivesOneSecondFromStageTwoFiveWhenSpecialTenAtStageOneAndForEverAtStageZero) {
  struct Case {
    int stage;
    bool special;
    double life;  // seconds; 0: never removed by time
  };
  // The special cases at stages 2 and 0 show that the flag overrides the stage both ways: it
  // lengthens one second to five, and it ends a life that would otherwise have no limit.
  for (const Case c : {Case{2, false, 1}, Case{3, false, 1}, Case{2, true, 5}, Case{0, true, 5},
                       Case{1, false, 10}, Case{0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.special ? " special" : ""));
    world.SetItemStage(c.stage);
    // Far from the floor, which ends at x 20, and from the other colliders, so only time can
    // remove the item, even while it falls at stage one.
    Ref<GameObject> item = world.Throw({100, 50, 12}, {0, 0, 0});
    Ref<ReactivePhysicsProp> prop = item->GetComponent<ReactivePhysicsProp>();
    prop->special = c.special;
    float lifeTime = 0;
    // An item without a limit is watched for 12 seconds, longer than the longest limit of 10.
    const double limit = c.life > 0 ? c.life : 12;
    while (item && lifeTime <= limit) {
      world.Frames(1);
      // Read only while the item exists, so after its removal this still holds the last life seen,
      // which the checks below compare with the limit.
      if (item) lifeTime = prop->lifeTime;
    }
    if (c.life == 0) {
      EXPECT_TRUE(item);
      // Destruction takes effect at the end of a frame, hence the extra frame before the next
      // case.
      Destroy(item);
      world.Frames(1);
      continue;
    }
    ASSERT_FALSE(item);
    // Removed on the first frame past the limit: the life summed from 1/60 s frames.
    EXPECT_GT(lifeTime + 1.0f / 60, c.life);
    EXPECT_LE(lifeTime, c.life + 1e-4);
  }
}

TEST_F(Throws, AtStageOneTheItemFallsAndAtStageTwoItKeepsThePrefabsWeightlessFlight) {
  for (int stage : {1, 2}) {
    world.SetItemStage(stage);
    Ref<GameObject> item = world.Throw({100, 50, 12}, {0, 0, 0});
    world.Frames(30);
    EXPECT_EQ(item->GetComponent<Rigidbody>()->useGravity(), stage == 1);
    // Half a second of falling at 9.81 is about 1.2 units, enough to pass from 50 to below 49.
    EXPECT_EQ(item->transform()->position().y < 49, stage == 1) << stage;
    Destroy(item);
  }
}

TEST_F(Throws, TheReceiverSwallowsTheItemAndASplashZoneSplashesOnceAndLetsItFlyOn) {
  world.SetItemStage(2);
  // Unhindered, 12 frames at 20 units a second would take it 4 units, to x 22. The receiver's near
  // face is at 19.5, and each frame covers a third of a unit, hence the wide tolerance.
  Ref<GameObject> item = world.Throw({18, 10, 12}, {20, 0, 0});
  world.Frames(12);
  EXPECT_FALSE(item);
  List<Ref<GameObject>> bursts = Named("ItemBurst(Clone)");
  ASSERT_EQ(bursts.Count(), 1);
  EXPECT_NEAR(bursts[0]->transform()->position().x, 19.3f, 0.45f);
  EXPECT_EQ(bursts[0]->transform()->position().z, 12);

  // Ends near x 32, beyond the zone's far side at 30.5. It spends several frames inside, so the
  // single splash counted below shows that staying in the zone adds no more.
  item = world.Throw({28, 10, 12}, {20, 0, 0});
  world.Frames(12);
  EXPECT_TRUE(item);
  EXPECT_GT(item->transform()->position().x, 31);
  List<Ref<GameObject>> splashes = Named("Splash(Clone)");
  ASSERT_EQ(splashes.Count(), 1);
  EXPECT_EQ(splashes[0]->transform()->position().z, 6);
  EXPECT_EQ(splashes[0]->transform()->rotation(), Quaternion::Euler(-90, 0, 0));
}

TEST_F(Throws, TheGatesMessageReplacesTheItemWhereItIsAndTheJoltsTurnOrShakeIt) {
  world.SetItemStage(2);
  Ref<GameObject> item = world.Throw({100, 50, 12}, {6, 3, 0});
  item->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
  Ref<ReactivePhysicsProp> prop = item->GetComponent<ReactivePhysicsProp>();
  // Reverses the velocity and divides it by 1.4: 6 becomes about -4.29 and 3 about -2.14.
  prop->BounceBack();
  const Vector3 back = item->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(back.x, -6 / 1.4f, 1e-5);
  EXPECT_NEAR(back.y, -3 / 1.4f, 1e-5);

  bool seen[4] = {};
  for (int i = 0; i < 200; ++i) {
    prop->RandomKick();
    const Vector3 v = item->GetComponent<Rigidbody>()->velocity();
    const Vector3 spin = item->GetComponent<Rigidbody>()->angularVelocity();
    for (float value : {v.x, v.y, spin.z}) {
      ASSERT_TRUE(value == -2 || value == -1 || value == 0 || value == 1) << value;
      // Shifts -2..1 to the indices 0..3; the assertion above keeps the index in range. With 600
      // values drawn, each of the four should turn up.
      seen[Mathf::RoundToInt(value) + 2] = true;
    }
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);

  // No frame has run since the rotation was set, so the kicks have neither moved nor turned the
  // item. The burst must match this position and the 30 degrees, unlike an impact's burst, which
  // is unrotated.
  const Vector3 at = item->transform()->position();
  item->SendMessage("SpawnAndDestroy");
  world.Frames(1);
  EXPECT_FALSE(item);
  List<Ref<GameObject>> bursts = Named("ItemBurst(Clone)");
  ASSERT_EQ(bursts.Count(), 1);
  EXPECT_NEAR(bursts[0]->transform()->position().x, at.x, 1e-4);
  EXPECT_EQ(bursts[0]->transform()->rotation(), Quaternion::Euler(0, 0, 30));
}

}  // namespace
