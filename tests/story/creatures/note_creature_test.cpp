// The note group: props thrown at its creatures in the order of the group's list solve it, a creature
// out of turn sends the group back to the start, and a solved group is found solved on later visits.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using test_support::GetField;

// Builds the scene for one group. The settings text goes into both creatures, so modes and keys
// given by a test apply to the leader and the follower alike, and both name Chimes/Low as leader.
// The creature lines carry six spaces of indentation and a line end of their own because they are
// appended straight below "children:".
std::string Group(const std::string& settings) {
  const auto creature = [&](const char* name, float x, const char* note, bool leader) {
    return std::string("      - {name: ") + name +
           ", prefab: prefabs/creatures/note_creature.yaml, position: [" + std::to_string(x) +
           ", 0, 0], set: {.: {AnimatorCreature: {leaderObject: Chimes/Low, sequenceName: A, noteName: " +
           note + ", isLeader: " + (leader ? "true" : "false") + ", colour: [1, 0.5, 0.2, 1], " + settings +
           "}}}}\n";
  };
  return R"(
  - {name: MainCamera, tag: MainCamera, components: [{Camera: {orthographic: true}}]}
  - {name: Rainbow, active: false}
  - name: Chimes
    position: [0, 2, 9]
    children:
)" + creature("Low", 4, "A", true) +
         creature("High", 8, "B", false);
}

struct Chimes {
  // The settings take effect when the world is built, while the note list can only be set on the
  // player once that world exists. The wait has to come after the reload, since the reload begins
  // a new start.
  Chimes(const std::string& settings, List<std::string> notes) : world(Group(settings)) {
    world.player->controlPrompts->letterTableA = std::move(notes);
    world.Reload();
    world.test.Seconds(0.3);  // contacts count from 0.2 seconds after the start
  }
  /// A prop thrown at the creature from two units to its left.
  void Strike(std::string_view name) {
    const Vector3 at = world.Find(name)->transform()->position();
    const Ref<GameObject> prop = world.Throw(Vector3(at.x - 2, at.y, 9), Vector3(20, 0, 0));
    // Two units at a speed of 20 take about 0.1 seconds, so the contact falls well within this
    // wait. A prop for High starts at x 6, already beyond Low at x 4.
    world.test.Seconds(0.3);
    Destroy(prop);
    world.test.Frames(1);
  }
  // The group's place in the list is read from Low, the leader; High holds only a copy.
  int Position() const { return GetField(world.Find("Low"), "AnimatorCreature", "noteIndex").AsInt(); }
  float Target(std::string_view name) const {
    return GetField(world.Find(name), "AnimatorCreature", "scaleTarget").AsFloat();
  }
  bool Locked(std::string_view name) const {
    return GetField(world.Find(name), "AnimatorCreature", "locked").AsBool();
  }
  CreatureWorld world;
};

TEST(AnimatorCreature, NotesStruckInTheListsOrderSolveTheGroupAndAWrongOneStartsItOver) {
  // Low plays A and High plays B, so the list A, B, A is solved by Low, High, Low.
  Chimes c("revealObject: Rainbow, conditionKey: Heard, rewardKey: Rewarded", {"A", "B", "A"});
  c.world.store()->SetInt("Heard", 1);
  c.Strike("Low");
  EXPECT_EQ(c.Position(), 1);
  c.Strike("Low");  // out of turn: the group starts over
  // The list wanted B at index 1. The wrong A is not taken as a fresh first note either, or the
  // place would be 1, so all three strikes are needed again.
  EXPECT_EQ(c.Position(), 0);
  for (const char* name : {"Low", "High", "Low"}) c.Strike(name);
  EXPECT_EQ(c.world.store()->GetInt("LaunchKeyPrefixALaunchKeySuffix"), 1);
  EXPECT_EQ(c.world.store()->GetInt("Rewarded"), 1);
  EXPECT_TRUE(c.world.Find("Rainbow")->activeSelf());
  EXPECT_TRUE(c.world.Find("Low/Body")
                  ->GetComponent<Animator>()
                  ->GetCurrentAnimatorStateInfo(0)
                  .IsName("NoteFinaleState"));
  c.world.test.Seconds(0.5);
  EXPECT_TRUE(c.Locked("Low") && c.Locked("High"));
  c.Strike("High");
  EXPECT_EQ(c.Position(), 3) << "a solved group takes no more contacts in this visit";
  EXPECT_EQ(GetField(c.world.Find("High"), "AnimatorCreature", "noteIndex").AsInt(), 3)
      << "copied from the leader";

  // A later visit finds it solved and locked; contacts only sound.
  c.world.Reload();
  c.world.test.Frames(2);
  EXPECT_TRUE(c.Locked("Low") && c.Locked("High"));
  EXPECT_TRUE(c.world.Find("Rainbow")->activeSelf()) << "shown by the finale at start";
  EXPECT_TRUE(c.world.Find("Low/Body")
                  ->GetComponent<Animator>()
                  ->GetCurrentAnimatorStateInfo(0)
                  .IsName("NoteFinaleState"));
  // Index 0 wants A, which is Low's note, so an unlocked group would move to 1 here. Staying at 0
  // shows that the lock holds.
  c.Strike("Low");
  EXPECT_EQ(c.Position(), 0);
  EXPECT_TRUE(c.world.test.errors().empty()) << c.world.test.errors().front();
}

TEST(AnimatorCreature, InGrowthModeHitsGrowTheNoteUpToItsFullSizeAndAMissShrinksIt) {
  // Full size 1.2 over 4 steps makes 0.3 a hit. Six notes keep the five hits on Low from
  // completing the list, and without a B in it High is a miss at any place.
  Chimes c("pulseMode: false, growthSteps: 4, pulseScale: 1.2, advanceKey: Listening",
           {"A", "A", "A", "A", "A", "A"});
  c.world.store()->SetInt("Listening", 0);
  // With the advance key at 0 the hit still grows the note by one step, so the loop below starts
  // from 0.3 and not from 0.
  c.Strike("Low");
  EXPECT_NEAR(c.Target("Low"), 0.3f, 1e-5f);
  EXPECT_EQ(c.Position(), 0) << "the advance key holds the group's place";
  c.world.store()->SetInt("Listening", 1);
  std::vector<float> targets;
  for (int hit = 0; hit < 4; ++hit) {
    c.Strike("Low");
    targets.push_back(c.Target("Low"));
  }
  EXPECT_NEAR(targets[0], 0.6f, 1e-5f);
  EXPECT_NEAR(targets[1], 0.9f, 1e-5f);
  EXPECT_NEAR(targets[2], 1.2f, 1e-5f);
  EXPECT_NEAR(targets[3], 1.2f, 1e-5f) << "full grown, a hit only advances";
  EXPECT_EQ(c.Position(), 4);
  // The target jumps with the hit but the drawn scale follows over time, hence the second of
  // waiting and the wide tolerance.
  c.world.test.Seconds(1);
  EXPECT_NEAR(c.world.Find("Low/Note")->transform()->localScale().x, 1.2f, 0.05f);
  c.Strike("High");
  EXPECT_EQ(c.Position(), 0);
  EXPECT_EQ(c.Target("Low"), 0);
  EXPECT_TRUE(c.world.test.errors().empty()) << c.world.test.errors().front();
}

}  // namespace
