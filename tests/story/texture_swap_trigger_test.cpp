// The scene object that a thrown prop breaks open: counted, its look swapped and its way opened, and
// the swapped look at start once the encounter is won.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "names/keys.h"
#include "player/camera/camera_follow_2d.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// The settings are pasted into the TextureSwapTrigger entry after followUp, so they must start
// with a comma or be empty. The default names Planks as the object to hide.
struct Swap {
  TestWorld world{{"art/open.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="5" height="1"/>)"}};
  explicit Swap(std::string_view settings = ", hideObject: Planks") {
    WriteTwoVisits(world, "gate",
                   R"(
  - name: Camera
    tag: MainCamera
    components: [{Camera: {orthographic: true}}, {CameraFollow2D: {enabled: false, following: false}}]
  - {name: Planks}
  - {name: Mural, components: [{MeshFilter: {}}, {MeshRenderer: {}}]}
  - {name: Light, active: false}
  - {name: Sparks, active: false}
  - {name: Echo, components: [{FollowUp: {}}]}
  - name: Gate
    position: [0, 0, 9]
    components:
      - BoxCollider: {}
      - TextureSwapTrigger: {swapTexture: art/open.svg, textureTarget: Mural, extraShowObject: Sparks,
                             showObject: Light, followUp: "Echo:FollowUp")" +
                       std::string(settings) + R"(}
  - name: PropContact(Clone)
    position: [6, 0, 9]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}, {AudioSource: {}}, {ReactivePhysicsProp: {}}]
)");
  }
  // ActorDefeated is written before the first frame, so that the gate's scripts find it when they
  // start; 1 means the encounter is won.
  bool Enter(std::string_view scene, int defeated = 0) {
    if (!world.Load(scene)) return false;
    Store(world)->SetInt("ActorDefeated", defeated);
    world.Frames(1);
    return true;
  }
  // Moves the prop into the gate and back out to x = 6, so that the next throw makes a new
  // contact. Zeroing the velocity drops any speed left from an earlier bounce or kick.
  void Throw() {
    const Ref<GameObject> prop = world.Find("PropContact(Clone)");
    prop->transform()->SetPosition(Vector3(0.6f, 0, 9));
    prop->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    world.Frames(2);
    prop->transform()->SetPosition(Vector3(6, 0, 9));
    world.Frames(2);
  }
  // True only if the whole swap took place: the 5 wide picture on Mural, Planks hidden, Light
  // shown and the gate's collider a trigger. A false result does not tell which part is absent, so
  // tests of a partial effect check the parts themselves.
  bool Swapped() {
    const Ref<Texture> texture = world.Find("Mural")->GetComponent<Renderer>()->material()->mainTexture();
    return texture && texture->width() == 5 && !Shown(world, "Planks") && Shown(world, "Light") &&
           world.Find("Gate")->GetComponent<Collider>()->isTrigger();
  }
  int Hits() { return Store(world)->GetInt("PropHitCounter"); }
  int FollowUps() { return GetField(world.Find("Echo"), "FollowUp", "activations").AsInt(); }
  bool Following() { return world.Find("Camera")->GetComponent<player::CameraFollow2D>()->following; }
};

TEST(TextureSwapTrigger, AThrownPropCountsSwapsAndOpensTheWayAndTheWinStartsItSwapped) {
  Swap s;
  ASSERT_TRUE(s.Enter("gate"));
  EXPECT_FALSE(s.Swapped());
  s.Throw();
  EXPECT_EQ(s.Hits(), 1);
  EXPECT_TRUE(s.Swapped());
  EXPECT_TRUE(Shown(s.world, "Sparks"));
  EXPECT_EQ(s.FollowUps(), 1);
  EXPECT_TRUE(s.Following());
  s.Throw();
  EXPECT_EQ(s.Hits(), 1);  // the open trigger lets the prop through

  // The second visit has new scene objects but the same store, so the swapped look comes from the
  // stored win and not from the earlier hit.
  ASSERT_TRUE(s.Enter("gate-again", 1));
  EXPECT_TRUE(s.Swapped());
  EXPECT_FALSE(Shown(s.world, "Sparks"));  // only a hit shows it
  EXPECT_EQ(s.FollowUps(), 0);
}

// Three throws in one world, each changing one condition: first no hit mode, then hit mode during
// a set piece, then hit mode alone. Only the last counts, so Hits() goes 0, 0, 1.
TEST(TextureSwapTrigger, UnderTheStageConditionOnlyAHitInHitModeOutsideASetPieceCounts) {
  Swap s(", hideObject: Planks, stageCondition: true");
  ASSERT_TRUE(s.Enter("gate"));
  s.Throw();  // not in hit mode: the prop is kicked away
  EXPECT_EQ(s.Hits(), 0);
  EXPECT_FALSE(s.Swapped());
  Store(s.world)->SetString("StateKeyPrefixHitMode", std::string(names::HitModeValue));
  Player(s.world)->levelInputBlock = true;
  s.Throw();
  EXPECT_EQ(s.Hits(), 0);
  Player(s.world)->levelInputBlock = false;
  s.Throw();
  EXPECT_EQ(s.Hits(), 1);
  EXPECT_TRUE(s.Swapped());
}

// Empty settings leave hideObject unset. Planks is still in the scene, but the trigger does not
// know it, so Light stays hidden and the gate stays solid.
TEST(TextureSwapTrigger, WithoutItsHiddenObjectAHitOnlyCountsCallsAndFollows) {
  Swap s("");
  ASSERT_TRUE(s.Enter("gate"));
  s.Throw();
  EXPECT_EQ(s.Hits(), 1);
  EXPECT_EQ(s.FollowUps(), 1);
  EXPECT_TRUE(s.Following());
  EXPECT_FALSE(Shown(s.world, "Light"));
  EXPECT_FALSE(s.world.Find("Gate")->GetComponent<Collider>()->isTrigger());
}

}  // namespace
