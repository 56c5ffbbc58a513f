// The walking character: it waits for the player's set piece to end, walks to x = 20 and comes to rest
// there; progress decides on later visits whether it walks at once or is gone, and thrown props make it
// call out, the tenth firing the scene's event.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using test_support::GetField;

std::string Walker(float x) {
  return R"(
  - {name: HitSoundObject, components: [{AudioSource: {}}]}
  - {name: Bell, components: [{SceneEventTarget: {}}]}
  - {name: Dog}
  - {name: Walker, prefab: prefabs/creatures/character_walker.yaml, position: [)" +
         std::to_string(x) + R"(, 0.2, 9],
     set: {.: {CharacterWalker: {tenthHitObject: Bell, companionObject: Dog}}}}
)";
}

/// A visit with the given progress.
struct Visit {
  Visit(float x, int stage, int started = 0, int sceneDone = 0) : world(Walker(x)) {
    world.store()->SetInt("StageFlag", stage);
    world.store()->SetInt("WalkerStarted", started);
    world.store()->SetInt("WalkerSceneKeyPrefixMeadow", sceneDone);
    world.Reload();
    world.test.Frames(2);
  }
  Ref<GameObject> walker() const { return world.Find("Walker"); }
  float Speed() const { return GetField(walker(), "CharacterWalker", "walkSpeed").AsFloat(); }
  CreatureWorld world;
};

TEST(CharacterWalker, AfterTheSetPieceItWalksToTwentyAndComesToRest) {
  Visit v(5, 1);
  v.world.test.Seconds(1);
  EXPECT_EQ(v.Speed(), 0) << "waiting for the set piece";
  v.world.player->levelInputBlock = true;
  v.world.test.Frames(2);
  v.world.player->levelInputBlock = false;
  v.world.test.Frames(1);
  EXPECT_EQ(v.world.store()->GetInt("WalkerStarted"), 1);
  v.world.test.Seconds(1);
  EXPECT_GT(v.Speed(), 2.5f);
  EXPECT_EQ(v.walker()->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(v.world.Find("Figure")->GetComponent<Animator>()->speed(), v.Speed());
  v.world.test.Seconds(12);
  // It brakes from two units short of the target and comes to rest inside that zone.
  EXPECT_GT(v.walker()->transform()->position().x, 18);
  EXPECT_LE(v.walker()->transform()->position().x, 20);
  EXPECT_LT(std::fabs(v.Speed()), 0.3f);
  EXPECT_TRUE(v.world.test.errors().empty()) << v.world.test.errors().front();
}

TEST(CharacterWalker, ProgressDecidesWhetherItIsThereAndWhetherItWalksAtOnce) {
  {
    Visit v(5, 0);
    EXPECT_FALSE(v.walker()->activeSelf());
    EXPECT_FALSE(v.world.Find("Dog")->activeSelf());
  }
  {
    Visit v(5, 1, 1, 1);
    EXPECT_FALSE(v.walker()->activeSelf());
    EXPECT_TRUE(v.world.Find("Dog")->activeSelf());
  }
  {
    // Started on an earlier visit: it walks at once; from the right it sets off at a third of the pace.
    float fromLeft = 0;
    {
      Visit left(5, 1, 1);
      left.world.test.Seconds(0.2);
      fromLeft = left.Speed();
    }
    Visit right(35, 1, 1);
    right.world.test.Seconds(0.2);
    EXPECT_GT(fromLeft, 0);
    EXPECT_LT(right.Speed(), 0);
    EXPECT_NEAR(-right.Speed() * 3, fromLeft, 0.1f);
    right.world.test.Seconds(0.5);
    EXPECT_EQ(right.walker()->transform()->localScale().x, -1);
  }
}

TEST(CharacterWalker, ThrownPropsMakeItCallOutAndTheTenthFiresTheScenesEvent) {
  Visit v(5, 1);
  for (int hit = 1; hit <= 11; ++hit) {
    const Vector3 at = v.walker()->transform()->position();
    const Ref<GameObject> prop = v.world.Throw(Vector3(at.x - 2, at.y + 0.8f, 9), Vector3(20, 0, 0));
    v.world.test.Seconds(0.3);
    Destroy(prop);
    v.world.test.Frames(1);
    EXPECT_EQ(GetField(v.walker(), "CharacterWalker", "hitCount").AsInt(), hit);
    EXPECT_EQ(GetField(v.world.Find("Bell"), "SceneEventTarget", "fireCount").AsInt(), hit >= 10 ? 1 : 0)
        << hit;
  }
  EXPECT_TRUE(v.world.test.errors().empty()) << v.world.test.errors().front();
}

}  // namespace
