// The roaming creature: thrown props catch it in three hits, its catch is counted and kept under the
// scene and its rounded place, its loot homes in on the player or waits to be picked up, and whether it
// is there at all follows progress.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using story_test::SetField;
using test_support::GetField;

// The prefab is placed as Beetle, while the settings go to the Roamer object inside it. The tests
// therefore ask for Beetle to learn whether the creature is there, and for Roamer to read its
// place and fields. Pellet stands in the scene only to carry the tag that a catch clears.
std::string Roamer(const std::string& settings, float x = 6.5f) {
  return R"(
  - {name: Pellet, tag: CaughtCleanupTag}
  - {name: Beetle, prefab: prefabs/creatures/roaming_creature.yaml, position: [)" +
         std::to_string(x) + R"(, 2, 9],
     set: {Roamer: {RoamingSpawner: {)" +
         settings + R"(}}}}
)";
}

/// A scene whose creature is there: the roaming flag is set before the visit.
struct Roaming {
  // The world's first visit runs without the flag. The stored flag outlives the reload, so it is
  // the second visit that the tests work with.
  explicit Roaming(const std::string& settings, float x = 6.5f) : world(Roamer(settings, x)) {
    world.store()->SetInt("RoamersActive", 1);
    world.Reload();
    world.test.Frames(2);
  }
  Ref<GameObject> roamer() const { return world.Find("Roamer"); }
  // Needs a roamer that is still there, because the throw is aimed at its present position;
  // callers that hit repeatedly check for it before each hit.
  void Hit() {
    const Vector3 at = roamer()->transform()->position();
    Destroy(world.Throw(Vector3(at.x - 2, at.y, 9), Vector3(30, 0, 0)));
    world.test.Frames(1);
    const Ref<GameObject> prop = world.Throw(Vector3(at.x - 2, at.y, 9), Vector3(30, 0, 0));
    // Two units at a speed of 30 take about 0.07 seconds, so the prop arrives within this wait.
    world.test.Seconds(0.15);
    Destroy(prop);
    world.test.Frames(1);
  }
  CreatureWorld world;
};

TEST(RoamingSpawner, ThreeThrownHitsCatchItAndItsLootComesToThePlayer) {
  // 6.5 rounds to the even 6.
  Roaming r(
      "roam: false, lootPrefabs: [prefabs/creatures/homing_collectible.yaml, "
      "prefabs/creatures/loot_item.yaml]");
  // With a goal of 1 the single catch in this test already reaches it, and the message can be
  // counted below.
  r.world.player->controlPrompts->counterTargetA = 1;  // the caught goal
  std::vector<float> pitches;
  // The third hit may remove the roamer at once, so it is looked up again before each hit and
  // before its pitch is read. That leaves two or three pitches, and only the first two are
  // checked.
  for (int hit = 0; hit < 3 && r.roamer(); ++hit) {
    r.Hit();
    if (r.roamer()) pitches.push_back(r.roamer()->GetComponent<AudioSource>()->pitch());
  }
  ASSERT_GE(pitches.size(), 2u);
  // Each hit raises the pitch by a third: 1 + 1/3 after the first, 1 + 2/3 after the second.
  EXPECT_NEAR(pitches[0], 1.333f, 0.01f);
  EXPECT_NEAR(pitches[1], 1.667f, 0.01f);
  r.world.test.Frames(2);
  EXPECT_FALSE(r.world.Find("Beetle")) << "caught";
  // The key joins the scene's name, Meadow, and the rounded x, 6, between its prefix and suffix. A
  // change to the rounding would orphan catches stored under the old key.
  EXPECT_EQ(r.world.store()->GetInt("CaughtKeyPrefixMeadow6DoneKeySuffix"), 1);
  EXPECT_EQ(r.world.store()->GetInt("CaughtCount"), 1);
  EXPECT_EQ(r.world.store()->GetInt("RoamerLoose"), 0);
  EXPECT_FALSE(r.world.Find("Pellet")) << "the tagged droppings are cleared";
  EXPECT_EQ(r.world.milestones().Count("CaughtGoalMessage"), 1);

  // The homing loot reaches the player and counts again; the item waits to be picked up.
  const Ref<GameObject> homing = r.world.Find("HomingCollectible(Clone)");
  ASSERT_TRUE(homing);
  // The loot carries the same rounded place as the creature's key. It hangs under the scene's
  // root, not under Beetle, and so outlasts the creature.
  EXPECT_FLOAT_EQ(GetField(homing, "HomingCollectible", "positionId").AsFloat(), 6);
  EXPECT_EQ(homing->transform()->parent()->gameObject(), r.world.Find("Meadow"));
  r.world.test.Seconds(3.6);
  EXPECT_EQ(r.world.store()->GetInt("CaughtCount"), 2);
  EXPECT_EQ(r.world.milestones().Count("CaughtGoalMessage"), 1) << "the loot does not tell the goal";
  const Ref<GameObject> item = r.world.Find("ItemCloneA(Clone)");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->GetComponent<Rigidbody>()->isKinematic()) << "released, then settled";
  r.world.WalkTo(item->transform()->position().x, 15);
  r.world.test.Frames(5);
  EXPECT_EQ(r.world.store()->GetInt("CollectibleCount"), 1);

  // The roaming flag is still 1 here, so only the stored catch can keep the creature away.
  r.world.Reload();
  r.world.test.Frames(2);
  EXPECT_FALSE(r.world.Find("Beetle")) << "a caught creature stays away";
  EXPECT_TRUE(r.world.test.errors().empty()) << r.world.test.errors().front();
}

TEST(RoamingSpawner, ItIsThereOnlyWhereProgressLetsItBe) {
  struct Case {
    const char* settings;
    int roamers;
    int stage;
    bool present;
  };
  // Without settings the roaming flag decides. A key-gated creature is there with the flag at 0
  // while its remove key is unset. A stage-bound one follows the stage alone: present at stage 2
  // with the flag at 0, absent at stage 1 with the flag at 1. The last case needs neither.
  for (const Case c :
       {Case{"", 0, 0, false}, Case{"", 1, 0, true}, Case{"keyGated: true, removeKey: Gone", 0, 0, true},
        Case{"stageBound: true", 0, 2, true}, Case{"stageBound: true", 1, 1, false},
        Case{"ignoreProgress: true", 0, 0, true}}) {
    // Uses the bare world because Roaming would set the flag to 1 in every case.
    CreatureWorld world(Roamer(c.settings));
    world.store()->SetInt("RoamersActive", c.roamers);
    world.store()->SetInt("GameMode", c.stage);
    world.Reload();
    world.test.Frames(2);
    EXPECT_EQ(bool(world.Find("Beetle")), c.present) << c.settings << " " << c.roamers << " " << c.stage;
  }
}

TEST(RoamingSpawner, ACoveredScreenFreezesItUnlessItDriftsAtAConstantSpeed) {
  for (const bool drifting : {false, true}) {
    Roaming r(drifting ? "constantDrift: true, driftSpeed: 0.05" : "speed: 0.05");
    r.world.Cover(0.5f);
    // The start is read after the cover is on, so that movement from before it is not counted.
    const float from = r.roamer()->transform()->position().x;
    r.world.test.Seconds(1);
    const float moved = r.roamer()->transform()->position().x - from;
    if (drifting) {
      // At 60 frames a second, 0.05 a frame adds up to 3 units. The drifting creature keeps moving
      // under the cover but falls silent.
      EXPECT_NEAR(moved, 3, 0.2f) << "0.05 a frame unit for a second";
      EXPECT_EQ(r.world.Find("Beetle")->GetComponent<AudioSource>()->volume(), 0);
    } else {
      EXPECT_EQ(moved, 0);
    }
  }
}

TEST(RoamingSpawner, ItDropsThingsOnlyNearThePlayerAndOutsideSetPieces) {
  struct Case {
    float x;
    bool setPiece;
    bool drops;
  };
  // One near case that drops, then one condition broken at a time: too far away, and near but
  // during a set piece.
  for (const Case c : {Case{6.5f, false, true}, Case{30, false, false}, Case{6.5f, true, false}}) {
    Roaming r("roam: false, dropInterval: 1, firstDropDelay: 0", c.x);
    r.world.player->levelInputBlock = c.setPiece;
    r.world.test.Seconds(3.2);  // past the interval and its largest random addition
    const Ref<GameObject> dropping = r.world.Find("Dropping(Clone)");
    EXPECT_EQ(bool(dropping), c.drops) << c.x << c.setPiece;
    if (dropping) {
      EXPECT_EQ(dropping->transform()->parent()->gameObject(), r.world.Find("Meadow"));
    }
    const float timer = GetField(r.roamer(), "RoamingSpawner", "dropTimer").AsFloat();
    if (c.x > 12) {
      EXPECT_EQ(timer, 0) << "far away the timer stands still";
    }
    // Only the set-piece case goes on, to show that the block holds back the drop and not the
    // timer.
    if (!c.setPiece) continue;
    // The timer ran on meanwhile: the first frame after the set piece drops at once.
    EXPECT_GT(timer, 3);
    r.world.player->levelInputBlock = false;
    r.world.test.Frames(1);
    EXPECT_TRUE(r.world.Find("Dropping(Clone)"));
  }
}

}  // namespace
