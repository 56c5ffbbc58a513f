// The load carrier: it picks up the falling rock's load, a thrown prop makes it put the load down, a
// short-lived prop completes it for good, and it glows while the load lies in the zone and the player is
// ready.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "story/creatures/creature_world.h"
#include "world/items/reactive_physics_prop.h"

namespace {

using story_test::CreatureWorld;
using story_test::SetField;
using test_support::GetField;

/// The carrier with the scene's real falling rock, whose zone lies right of `zoneMinX` (above y 0).
std::string Carriers(const std::string& carrier, float zoneMinX) {
  return R"(
  - name: LoadOwnerObject
    components:
      - AudioSource: {loop: true}
      - FallingRock: {load: Load, rock: Rock, hiddenAtStart: RockHidden, finaleObject: RockFinale,
                      particleObject: RockDust, zoneMinX: )" +
         std::to_string(zoneMinX) + R"(, idleHeight: 6, zoneHeight: 5,
                      activeClip: sound/creatures/hum.wav, idleClip: sound/creatures/pop.wav,
                      zoneClip: sound/creatures/pop.wav, fallClip: sound/creatures/pop.wav}
  - {name: Rock, position: [30, 6, 9], components: [{Rigidbody: {isKinematic: true, useGravity: false}}]}
  - {name: RockHidden}
  - {name: RockFinale, active: false}
  - {name: RockDust, components: [{ParticleSystem: {}}]}
  - {name: Load, position: [10, 0.5, 9], components: [{Rigidbody: {}}, {BoxCollider: {size: [0.6, 0.6, 0.6]}}]}
  - {name: Hawk, prefab: prefabs/creatures/load_carrier.yaml, position: [14, 3, 9],
     set: {.: {LoadCarrier: {)" +
         carrier + R"(}}}}
)";
}

struct Delivery {
  /// By default the zone lies far off, so that the load is only ever carried or dropped.
  explicit Delivery(const std::string& carrier, float zoneMinX = 1000) : world(Carriers(carrier, zoneMinX)) {}
  Ref<GameObject> rock() const { return world.Find("LoadOwnerObject"); }
  Ref<GameObject> load() const { return world.Find("Load"); }
  Ref<GameObject> hawk() const { return world.Find("Hawk"); }
  /// Throws the player's item at the carrier; a short-lived one is a delivery target.
  void Throw(bool shortLived) {
    const Vector3 at = hawk()->transform()->position();
    const Ref<GameObject> prop =
        Instantiate(Resources::Load<GameObject>("prefabs/items/thrown_item.yaml"),
                    Vector3(at.x - 2, at.y, 12), Quaternion::identity);  // its flight depth
    prop->GetComponent<world::ReactivePhysicsProp>()->special = shortLived;
    prop->GetComponent<Rigidbody>()->SetVelocity(Vector3(20, 0, 0));
    world.test.Seconds(0.3);
    Destroy(prop);
    world.test.Frames(1);
  }
  float GlowAlpha() const { return world.Find("Glow")->GetComponent<Renderer>()->material()->color().a; }
  CreatureWorld world;
};

TEST(LoadCarrier, ItPicksUpTheLoadAndAShortLivedPropMakesItDeliverForGood) {
  Delivery d("catchEnabled: true, catchHeight: 5");
  EXPECT_EQ(d.load()->transform()->parent()->gameObject(), d.hawk());
  EXPECT_EQ(d.load()->transform()->localPosition().x, 0);
  EXPECT_EQ(d.load()->transform()->localPosition().y, -1) << "it hangs a unit below";
  EXPECT_TRUE(d.load()->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(GetField(d.rock(), "FallingRock", "loadHeld").AsBool());

  d.Throw(false);  // an ordinary prop only puts the load down
  EXPECT_FALSE(GetField(d.rock(), "FallingRock", "loadHeld").AsBool());
  EXPECT_TRUE(GetField(d.rock(), "FallingRock", "loadCooldown").AsBool());
  EXPECT_EQ(d.load()->transform()->parent()->gameObject(), d.world.Find("Meadow"));
  EXPECT_FALSE(d.load()->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(GetField(d.hawk(), "LoadCarrier", "done").AsBool());
  d.world.test.Seconds(1);
  EXPECT_EQ(d.load()->transform()->parent()->gameObject(), d.world.Find("Meadow"))
      << "no catch in the cool-down";

  d.Throw(true);
  EXPECT_TRUE(GetField(d.hawk(), "LoadCarrier", "done").AsBool());
  EXPECT_EQ(d.world.store()->GetInt("CarrierKeyPrefixHawkDoneKeySuffix"), 1);
  EXPECT_EQ(GetField(d.rock(), "FallingRock", "carriersLeft").AsInt(), 2);
  EXPECT_FALSE(d.world.Find("Marker")->activeSelf());
  EXPECT_TRUE(d.world.Find("ItemBurst(Clone)"));

  d.world.Reload();
  d.world.test.Frames(1);
  EXPECT_TRUE(GetField(d.hawk(), "LoadCarrier", "done").AsBool()) << "completed on an earlier visit";
  EXPECT_FALSE(d.world.Find("Marker")->activeSelf());
  EXPECT_EQ(GetField(d.rock(), "FallingRock", "carriersLeft").AsInt(), 2);
  EXPECT_TRUE(d.world.test.errors().empty()) << d.world.test.errors().front();
}

TEST(LoadCarrier, AboveItsCatchHeightItNeverCatchesAndTheLastCompletionMakesItATrigger) {
  Delivery d("catchEnabled: true, catchHeight: 2");
  d.world.test.Frames(2);
  EXPECT_FALSE(GetField(d.rock(), "FallingRock", "loadHeld").AsBool());
  SetField(d.rock(), "FallingRock", "carriersLeft", 0);
  d.world.test.Frames(1);
  EXPECT_TRUE(d.hawk()->GetComponent<Collider>()->isTrigger());
}

TEST(LoadCarrier, ItGlowsAndJittersOnlyWhileTheLoadLiesInTheZoneAndThePlayerIsReady) {
  Delivery d("", 0);                             // the load lies in the zone
  d.world.store()->SetInt("AttachmentFlag", 1);  // the player, facing right, is ready
  d.world.test.Frames(1);
  ASSERT_TRUE(GetField(d.rock(), "FallingRock", "loadInZone").AsBool());
  const Ref<Transform> at = d.hawk()->transform();
  float widest = 0;
  for (int frame = 0; frame < 10; ++frame) {
    d.world.test.Frames(1);
    widest = std::max(widest, std::fabs(at->localScale().x - 1));
    EXPECT_LE(std::fabs(at->localScale().x - 1), 0.2f);
    EXPECT_EQ(at->localScale().y, 1);
  }
  EXPECT_GT(widest, 0) << "a new width every frame";
  EXPECT_EQ(d.GlowAlpha(), 1);
  EXPECT_EQ(d.rock()->GetComponent<AudioSource>()->clip()->name(), "hum");

  SetField(d.rock(), "FallingRock", "loadCooldown", true);
  d.world.test.Frames(1);
  EXPECT_EQ(d.GlowAlpha(), 0);
  EXPECT_EQ(at->localScale().x, 1);
  EXPECT_EQ(d.rock()->GetComponent<AudioSource>()->clip()->name(), "pop");
  EXPECT_TRUE(d.world.test.errors().empty()) << d.world.test.errors().front();
}

}  // namespace
