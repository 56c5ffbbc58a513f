// The three-hit obstacle: damage shown by texture, the pieces flung apart by the third hit, and the
// obstacle gone on later visits.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Follows one breakable obstacle from its first hit to its absence on a later visit. Obstacle
// builds the scene, Enter starts a visit, and Hit throws a prop into the obstacle and takes it
// away again so that the next throw is a new contact. Svg makes images that differ only in width,
// which lets TextureWidth tell the damage stages apart. The remaining checks read the flung
// pieces, the Cart and the key stored when the obstacle breaks.
std::string Svg(int width) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(width) + R"(" height="1"/>)";
}
// The curve holds the scale at 1 for two seconds, so the animations have a length to play but move
// nothing.
const char* kClip = "curves: [{property: Transform.localScale.z, keys: [[0, 1], [2, 1]]}]\n";

// The settings text is appended to the component's existing settings, so it has to begin with a
// comma. The clip files are named after the animated objects or clips that the scene refers to.
struct Obstacle {
  TestWorld world{{"art/whole.svg", Svg(1)},
                  {"art/cracked.svg", Svg(2)},
                  {"art/crumbling.svg", Svg(3)},
                  {"animation/BreakAnimatedName.clip.yaml", kClip},
                  {"animation/Shake.clip.yaml", kClip}};

  explicit Obstacle(std::string_view settings = ", moveAwayMinX: 5") {
    WriteTwoVisits(world, "pass",
                   R"(
  - name: Camera
    tag: MainCamera
    components:
      - Camera: {orthographic: true}
      - Animation: {clip: animation/Shake.clip.yaml, clips: [animation/Shake.clip.yaml], playAutomatically: false}
  - name: BreakPieceA
    position: [-3, 20, 9]
    components: [{Rigidbody: {useGravity: false}}, {AudioSource: {}}]
  - name: BreakPieceB
    position: [3, 20, 9]
    components: [{Rigidbody: {useGravity: false}}]
  - name: BreakAnimatedName
    components:
      - Animation: {clip: animation/BreakAnimatedName.clip.yaml, clips: [animation/BreakAnimatedName.clip.yaml],
                    playAutomatically: false}
      - AudioSource: {}
  - {name: BreakSpareName}
  - {name: BreakParticlesName, components: [{ParticleAnimator: {}}]}
  - {name: Cart, position: [5, 0, 9]}
  - name: Boulder
    children:
      - name: Face
        position: [0, 0, 9]
        components:
          - MeshFilter: {}
          - MeshRenderer: {}
          - AudioSource: {}
          - BoxCollider: {}
          - ScriptedEventSequence: {textureA: art/whole.svg, textureB: art/cracked.svg, textureC: art/crumbling.svg,
                                    moveAway: true, moveAwayObject: Cart, onlyIfRight: true)" +
                       std::string(settings) + R"(}
  - name: PropContact(Clone)
    position: [0, 6, 9]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}]
)");
  }
  bool Enter() {
    if (!world.Load("pass")) return false;
    // The scene name sits in the middle of the stored key: Pass gives
    // SceneFlagPrefixPassReleaseKeySuffix. It is set before the first frame.
    Store(world)->SetString("CurrentScene", "Pass");
    world.Frames(1);
    return true;
  }
  int TextureWidth() {
    // The widths 1, 2 and 3 stand for the whole, cracked and crumbling textures.
    return world.Find("Boulder/Face")->GetComponent<Renderer>()->material()->mainTexture()->width();
  }
  /// Throws the prop into the obstacle from slightly to its right and takes it back up.
  float Hit() {
    const Ref<GameObject> prop = world.Find("PropContact(Clone)");
    prop->transform()->SetPosition(Vector3(0.3f, 0.9f, 9));
    world.Frames(1);
    // Read before the prop is moved away: 0 means the obstacle took the hit and snapped the prop
    // to itself, 0.3 means the hit was ignored.
    const float x = prop->transform()->position().x;
    prop->transform()->SetPosition(Vector3(0, 6, 9));
    // The prop has no gravity, so once its speed is cleared it stays at height 6 until the next
    // throw.
    prop->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    world.Frames(1);
    return x;
  }
};

TEST(ScriptedEventSequence, ThreeHitsShowTheDamageThenFlingThePiecesAndTheObstacleStaysGone) {
  Obstacle o;
  ASSERT_TRUE(o.Enter());
  EXPECT_EQ(o.TextureWidth(), 1);
  // The scene lists the pieces and particles as active, so it is the component that hides them
  // until the break.
  EXPECT_FALSE(Shown(o.world, "BreakPieceA"));
  EXPECT_FALSE(Shown(o.world, "BreakParticlesName"));
  EXPECT_FLOAT_EQ(o.Hit(), 0);  // the prop is snapped to the obstacle
  EXPECT_EQ(o.TextureWidth(), 2);
  o.Hit();
  EXPECT_EQ(o.TextureWidth(), 3);
  o.Hit();
  o.world.Frames(1);
  EXPECT_FALSE(Shown(o.world, "Boulder/Face"));
  const float speedA = o.world.Find("BreakPieceA")->GetComponent<Rigidbody>()->velocity().x;
  // Three speeds are possible, so the test accepts any of them and then requires the second piece
  // to have the same one.
  EXPECT_TRUE(speedA == 4 || speedA == 6 || speedA == 8) << speedA;
  EXPECT_EQ(o.world.Find("BreakPieceB")->GetComponent<Rigidbody>()->velocity().x, speedA);
  EXPECT_TRUE(Shown(o.world, "BreakParticlesName"));
  EXPECT_TRUE(o.world.Find("BreakParticlesName")->GetComponent<ParticleAnimator>()->autodestruct);
  // The Cart stands at 5 and moveAwayMinX is 5, so equality does not count as being to the right;
  // with a mark of 4 the last test sees it move.
  EXPECT_EQ(o.world.Find("Cart")->transform()->position().x, 5);  // not right of its mark: it stays
  EXPECT_EQ(Store(o.world)->GetInt("SceneFlagPrefixPassReleaseKeySuffix"), 1);

  ASSERT_TRUE(o.world.Load("pass-again"));
  o.world.Frames(1);
  // The parent Boulder is gone as well, not just the Face that carries the component.
  EXPECT_FALSE(o.world.Find("Boulder"));
}

TEST(ScriptedEventSequence, HitsWaitForTheEnableKeyWhenItIsRequired) {
  Obstacle o(", moveAwayMinX: 5, requireEnableKey: true");
  ASSERT_TRUE(o.Enter());
  EXPECT_FLOAT_EQ(o.Hit(), 0.3f);  // ignored: not even snapped
  EXPECT_EQ(o.TextureWidth(), 1);
  // The key is set without a reload, so it is looked at while the scene runs. The next hit shows
  // width 2, which means the ignored one was not counted.
  Store(o.world)->SetInt("AttachmentFlag", 1);
  o.Hit();
  EXPECT_EQ(o.TextureWidth(), 2);
}

TEST(ScriptedEventSequence, AnObstaclePlacedBrokenShowsItsEndAndWritesNothing) {
  // With ready false the obstacle reaches its broken end without a single hit.
  Obstacle o(", ready: false, moveAwayMinX: 4");
  ASSERT_TRUE(o.Enter());
  o.world.Frames(1);
  EXPECT_FALSE(Shown(o.world, "Boulder/Face"));
  EXPECT_EQ(o.world.Find("Cart")->transform()->position().x, 1000);
  // The end state came from the scene's settings and not from play, so no progress is stored for
  // it.
  EXPECT_EQ(Store(o.world)->GetInt("SceneFlagPrefixPassReleaseKeySuffix"), 0);
}

}  // namespace
