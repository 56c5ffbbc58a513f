// The contact hazard: passable for its first 0.6 seconds, then it hurts and breaks on the player's touch,
// only clinks while the controls are locked, and does nothing once broken.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// The hazard sits at z = 9, the depth Walk puts the player on, so Walk(world, 0) lands right
// inside its sphere.
const char* kHazard = R"(
  - {name: Pet}
  - name: Hazard
    position: [0, 0, 9]
    components:
      - SphereCollider: {radius: 0.5}
      - SpriteRenderer: {}
      - Animator: {}
      - AudioSource: {playOnAwake: false}
      - SpriteTouchReactor: {breakEffect: prefabs/spark.yaml, hideOnBreak: Pet}
)";

// Loading happens in SetUp and not in a constructor, because ASSERT_TRUE returns from the function
// on failure.
struct Hazard : ::testing::Test {
  TestWorld world{{"scenes/hazard.yaml", StoryScene(kHazard)},
                  {"prefabs/spark.yaml", "objects: [{name: Spark}]"}};
  Ref<GameObject> hazard;
  void SetUp() override {
    ASSERT_TRUE(world.Load("hazard"));
    hazard = world.Find("Hazard");
  }
  bool Broken() { return GetField(hazard, "SpriteTouchReactor", "broken").AsBool(); }
};

// The player stands inside the hazard from the start: at 0.5 s the grace time still runs, at 0.8 s
// it is over, with no new entry made.
TEST_F(Hazard, MadeAroundThePlayerItWaitsOutItsGraceTimeThenHurtsAndBreaks) {
  Walk(world, 0);
  world.Seconds(0.5);
  EXPECT_FALSE(Broken());
  EXPECT_TRUE(hazard->GetComponent<SphereCollider>()->isTrigger());
  world.Seconds(0.3);
  ASSERT_TRUE(Broken());
  EXPECT_FALSE(hazard->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(hazard->GetComponent<SphereCollider>()->enabled());
  EXPECT_FALSE(hazard->GetComponent<Animator>()->enabled());
  EXPECT_FALSE(Shown(world, "Pet"));
  const Ref<GameObject> spark = world.Find("Spark(Clone)");
  ASSERT_TRUE(spark);
  EXPECT_EQ(spark->transform()->position(), Vector3(0, 0, 7));  // the effect's depth is fixed
}

// The 0.8 s pass before the player arrives, so the grace time is already over and only the lock
// can keep the hazard whole.
TEST_F(Hazard, APlayerWithLockedControlsOnlyBumpsIt) {
  world.Seconds(0.8);
  Player(world)->SetControlsLocked(true);
  Walk(world, 0.2f);
  world.Seconds(0.5);
  EXPECT_FALSE(Broken());
  EXPECT_TRUE(hazard->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(Shown(world, "Pet"));
}

TEST_F(Hazard, OnceBrokenFurtherTouchesMakeNoSecondEffect) {
  Walk(world, 0);
  world.Seconds(1);
  ASSERT_TRUE(Broken());
  // Stepping out to x = -20 for 0.2 s ends the contact, so that the return is a new touch.
  Walk(world, -20);
  world.Seconds(0.2);
  Walk(world, 0);
  world.Seconds(0.5);
  // Counted over the root objects, since a lookup by name could not tell one effect from two.
  int sparks = 0;
  for (const Ref<GameObject>& root : SceneManager::GetActiveScene().GetRootGameObjects())
    sparks += root->name() == "Spark(Clone)";
  EXPECT_EQ(sparks, 1);
}

}  // namespace
