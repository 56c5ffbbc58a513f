// Props driven by the scene or by contacts: a chest that throws out its contents and releases the loot, a
// paddle wheel a thrown item sets spinning, a sign kept swinging by gusts, and a hopper that counts the
// chimes dropped into it.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "names/keys.h"
#include "support/script_access.h"
#include "world/world_scene.h"

namespace {

using test_support::GetField;
using world_test::ThrowItem;
using world_test::WorldScene;

TEST(RandomSpawner, ThrowsOutItsPrefabsOnceAtTheStartUnderTheSceneRootAndReleasesTheLoot) {
  WorldScene scene("cellar", R"(
  - name: Chest
    prefab: prefabs/world/spawner.yaml
    position: [2, 1, 5]
    set: {.: {RandomSpawner: {prefabs: [prefabs/world/loot_coin.yaml, prefabs/world/loot_pebble.yaml]}}}
)",
                   -6);
  // The scene name has to be stored before the reload, because the chest throws once at start and
  // its clones are then looked up under a root called cellar.
  scene.player->store->SetString(std::string(names::CurrentScene), "cellar");
  ASSERT_TRUE(scene.Reload());
  scene.Frames(1);
  const Ref<GameObject> coin = scene.Find("cellar/ItemCloneA(Clone)");
  const Ref<GameObject> pebble = scene.Find("cellar/Pebble(Clone)");
  ASSERT_TRUE(coin) << "made under the scene root";
  ASSERT_TRUE(pebble);
  EXPECT_FALSE(coin->GetComponent<Rigidbody>()->isKinematic()) << "the loot is released";
  EXPECT_NEAR(pebble->transform()->position().z, 9, 1e-4f);
  const Vector3 v = pebble->GetComponent<Rigidbody>()->velocity();
  EXPECT_GE(v.x, -2);
  EXPECT_LE(v.x, 2);
  // The throw is at least 3 upward; the half unit of slack covers the gravity that has already
  // acted when the speed is read.
  EXPECT_GE(v.y, 3 - 0.5f);
  EXPECT_LE(v.y, 7);
  scene.Seconds(1);
  int coins = 0;
  // Each match adds 1, since the comparison is a bool. The second that has passed would let a
  // repeating spawner show a further coin.
  for (Ref<Rigidbody> body : FindObjectsOfType<Rigidbody>()) coins += body->name() == "ItemCloneA(Clone)";
  EXPECT_EQ(coins, 1) << "only at the start";
}

TEST(SpinOnContact, AThrownItemBurstsOnThePaddleWheelAndSetsItSpinning) {
  WorldScene scene("mill", R"(
  - {name: Wheel, prefab: prefabs/world/spin_wheel.yaml, position: [2, 3, 9]}
)",
                   -6);
  scene.Frames(2);
  // At 12 units a second the item could cover 4.8 in the 0.4 seconds below, enough for the 4 units
  // between its start at x -2 and the wheel at x 2.
  const Ref<GameObject> item = ThrowItem({-2, 3, 12}, {12, 0, 0});
  scene.Seconds(0.4);
  EXPECT_FALSE(item);
  bool burst = false;
  // The burst is a new object, so it is searched for by its clone name wherever it sits in the
  // hierarchy.
  for (Ref<Transform> t : FindObjectsOfType<Transform>()) burst = burst || t->name() == "ItemBurst(Clone)";
  EXPECT_TRUE(burst) << "the item turned into its burst";
  EXPECT_GT(scene.Get<Rigidbody>("Wheel")->angularVelocity().z, 3);
}

TEST(RandomTorqueSwinger, GustsKeepTheHingedSignSwingingWithItsMotorOff) {
  WorldScene scene("street", R"(
  - {name: Sign, prefab: prefabs/world/swinging_sign.yaml, position: [2, 4, 9]}
)",
                   -6);
  scene.Frames(1);
  EXPECT_FALSE(scene.Get<HingeJoint>("Sign")->useMotor());
  float most = 0;
  // A swinging sign stops for a moment at each turn, so a single sample could read near zero. The
  // largest speed over 120 frames is kept instead.
  for (int frame = 0; frame < 120; ++frame) {
    scene.Frames(1);
    most = Mathf::Max(most, Mathf::Abs(scene.Get<Rigidbody>("Sign")->angularVelocity().z));
  }
  EXPECT_GT(most, 0.1f);
  EXPECT_NEAR(scene.Find("Sign")->transform()->eulerAngles().x, 0, 1e-3f);
}

TEST(DropInCounter, EachChimeLowersTheGateAndTheEighthOpensTheWayForGood) {
  // Opened starts with its SceneEventTarget disabled, and the receiver's onFire enables it. That
  // gives the test something outside the hopper prefab to watch.
  WorldScene scene("belfry", R"(
  - {name: Opened, components: [{SceneEventTarget: {enabled: false}}]}
  - name: Hopper
    prefab: prefabs/world/drop_hopper.yaml
    position: [0, 1, 9]
    set: {Receiver: {SceneEventTarget: {onFire: [{target: Opened, call: SceneEventTarget.SetEnabled, arg: true}]}}}
)",
                   -6);
  scene.Frames(1);
  const float top = scene.Find("Hopper/Gate")->transform()->position().y;
  // Drops one chime from two units above the hopper's origin and waits a second. The returned Ref
  // is false if the hopper took it.
  const auto drop = [&] {
    const Ref<GameObject> chime = GameObject::Create("ChimeContactName");
    chime->transform()->SetPosition({0, 3, 9});
    chime->AddComponent<SphereCollider>()->SetRadius(0.2f);
    chime->AddComponent<Rigidbody>();
    scene.Seconds(1);
    return chime;
  };
  EXPECT_FALSE(drop()) << "the hopper takes the chime";
  const Ref<Component> counter = scene.Find("Hopper")->GetComponent("DropInCounter");
  EXPECT_EQ(GetField(counter, "dropCount").AsFloat(), 1);
  EXPECT_LT(scene.Find("Hopper/Gate")->transform()->position().y, top);
  // With the first drop above, these six make seven, and the key must still be 0. The next drop is
  // the eighth and sets it; the ninth fires the receiver again.
  for (int chime = 2; chime <= 7; ++chime) drop();
  EXPECT_EQ(scene.player->store->GetInt(std::string(names::BouncerPassedKey)), 0);
  drop();
  EXPECT_EQ(scene.player->store->GetInt(std::string(names::BouncerPassedKey)), 1);
  EXPECT_EQ(GetField(scene.Find("Hopper/Receiver")->GetComponent("SceneEventTarget"), "fireCount").AsInt(),
            1);
  EXPECT_TRUE(scene.Find("Opened")->GetComponent<Behaviour>()->enabled())
      << "its own receiver tells the scene";
  drop();
  EXPECT_EQ(GetField(scene.Find("Hopper/Receiver")->GetComponent("SceneEventTarget"), "fireCount").AsInt(), 2)
      << "every further chime reports again";

  ASSERT_TRUE(scene.Reload());
  scene.Frames(2);
  // No chime is dropped after the reload, so the lowered gate comes from the stored state. It sits
  // 1.02 below the hopper's origin at y 1.
  EXPECT_NEAR(scene.Find("Hopper/Gate")->transform()->position().y, -0.02f, 1e-4f);
}

}  // namespace
