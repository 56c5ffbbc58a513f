// The hovering opponent as the player fights it: woken, it guards and sends hazards, blocks what is
// thrown at it until it lays itself open, and breaks apart once thrown props have spent its energy.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "story/creatures/creature_world.h"

namespace {

using story_test::CreatureWorld;
using story_test::SetField;
using test_support::Call;
using test_support::GetField;

// `settings` is pasted inside the actor's braces after its last fixed entry, so it must be a bare
// list such as "followRate: 0", with commas between entries and no braces of its own.
std::string Arena(const std::string& settings) {
  std::string objects;
  // Each hazard shows its prop where it is placed and its partner when it strikes, and hides both.
  for (const std::string hazard : {"H1", "H2", "H3", "H4", "Struck"})
    objects += "  - {name: " + hazard +
               ", components: [{SpriteRenderer: {}}, {Animation: {}}, {RandomAppearance: {prop: " + hazard +
               "Prop, partner: " + hazard + "Partner}}]}\n  - {name: " + hazard +
               "Prop, active: false, components: [{Animation: {}}]}\n  - {name: " + hazard +
               "Partner, active: false}\n";
  return objects + R"(
  - {name: Wreck, active: false}
  - {name: Wall}
  - {name: Door}
  - {name: Ending, components: [{SceneEventTarget: {enabled: false}}]}
  - name: Opponent
    prefab: prefabs/creatures/hovering_actor.yaml
    position: [6, 3, 9]
    set:
      .:
        AnimatedActor: {hazard1: "H1:RandomAppearance", hazard2: "H2:RandomAppearance",
                        hazard3: "H3:RandomAppearance", hazard4: "H4:RandomAppearance",
                        hitHazard: "Struck:RandomAppearance", defeatShowObject: Wreck, defeatHideObject: Wall,
                        removeOnEngage: Door, defeatEnableBehaviour: "Ending:SceneEventTarget", hoverHeight: 3,
                        )" +
         settings + R"(}
)";
}

// Looks everything up by name at each call and keeps no reference to the opponent, so actor()
// turns null once it is destroyed and tests can check for that.
struct Fight {
  explicit Fight(const std::string& settings, float playerX = 0) : world(Arena(settings), playerX) {}
  Ref<GameObject> actor() const { return world.Find("Opponent"); }
  /// The hazard was placed (its prop shows) or struck (its partner shows), and not hidden since.
  bool Placed(const std::string& hazard) const { return Shown(hazard + "Prop"); }
  bool Struck(const std::string& hazard) const { return Shown(hazard + "Partner"); }
  // Props and partners start inactive, so the search has to include inactive objects. The result
  // is used unchecked: the name must exist in the arena.
  bool Shown(const std::string& name) const { return GameObject::FindIncludingInactive(name)->activeSelf(); }
  void Show(const std::string& name) const { GameObject::FindIncludingInactive(name)->SetActive(true); }
  void Unshow(const std::string& name) const { GameObject::FindIncludingInactive(name)->SetActive(false); }
  // The trigger only asks for the change; the 0.3 seconds let the animator act on it before a test
  // looks.
  void Wake() {
    actor()->GetComponent<Animator>()->SetTrigger("Wake");
    world.test.Seconds(0.3);
  }
  bool Exposed() const { return GetField(actor(), "AnimatedActor", "exposed").AsBool(); }
  /// A prop thrown from beside the player at the opponent's body.
  Ref<GameObject> ThrowAtIt() {
    // The position is read at the throw because the opponent moves. From 3 units to its left at 25
    // units a second the prop needs about 0.12 seconds, well within the 0.3 that are run.
    const Vector3 at = actor()->transform()->position();
    const Ref<GameObject> prop = world.Throw(Vector3(at.x - 3, at.y, 9), Vector3(25, 0, 0));
    world.test.Seconds(0.3);
    return prop;
  }
  CreatureWorld world;
};

TEST(AnimatedActor, ThrownPropsCountOnlyWhileItIsOpenAndTheThirdOpenHitOfTenEnergyBeatsIt) {
  // A follow rate of 0 keeps the opponent from chasing the player, and energy 10 with damage 5
  // makes the hits easy to count: 10, 5, 0, then defeat.
  Fight f("maxEnergy: 10, hitDamage: 5, guardTimeout: 2, followRate: 0");
  Destroy(f.ThrowAtIt());  // asleep: the prop passes through the open trigger, nothing changes
  // The pitch serves as the sign of a registered contact: still 1 after a throw at the sleeping
  // opponent, changed after the blocked one below.
  EXPECT_EQ(f.actor()->GetComponent<AudioSource>()->pitch(), 1);
  f.Wake();
  EXPECT_TRUE(GetField(f.actor(), "AnimatedActor", "engaged").AsBool());
  EXPECT_FALSE(f.world.Find("Door")) << "removed on engaging";
  EXPECT_TRUE(f.world.Find("Glow")->activeSelf());
  EXPECT_FALSE(f.world.Find("Shell")->activeSelf());

  ASSERT_FALSE(f.Exposed());
  const Ref<GameObject> blocked = f.ThrowAtIt();  // guarded: blocked, no energy lost
  EXPECT_TRUE(blocked) << "a blocked prop bounces off";
  Destroy(blocked);
  EXPECT_FLOAT_EQ(GetField(f.actor(), "AnimatedActor", "energy").AsFloat(), 10);
  EXPECT_NE(f.actor()->GetComponent<AudioSource>()->pitch(), 1);

  // Stops on the first open frame, so that the throws that follow have the whole window ahead of
  // them. The 180 frames leave a second beyond the timeout of 2.
  for (int frame = 0; frame < 60 * 3 && !f.Exposed(); ++frame) f.world.test.Frames(1);
  ASSERT_TRUE(f.Exposed()) << "it opens once it has guarded for longer than its timeout";
  // Each open hit hides the struck hazard.
  for (int hit = 1; hit <= 2; ++hit) {
    // Turned on by hand before each throw; otherwise the check below would pass even if the hit
    // hid nothing.
    f.Show("StruckPartner");
    f.ThrowAtIt();
    EXPECT_FALSE(f.Struck("Struck")) << hit;
  }
  EXPECT_FLOAT_EQ(GetField(f.actor(), "AnimatedActor", "energy").AsFloat(), 0) << "0 itself does not beat it";
  ASSERT_TRUE(f.actor());
  // The energy is already 0 here, so this hit takes it below and removes the opponent. What defeat
  // leaves behind is then read from the store and the scene.
  f.ThrowAtIt();
  EXPECT_FALSE(f.actor());
  EXPECT_EQ(f.world.store()->GetInt("ActorDefeated"), 1);
  EXPECT_TRUE(f.world.Find("Wreck")->activeSelf());
  EXPECT_FALSE(f.world.Find("Wall")->activeSelf());
  EXPECT_TRUE(f.world.Find("Ending")->GetComponent<Behaviour>()->enabled());
  EXPECT_FALSE(f.world.Find("H1") || f.world.Find("H2") || f.world.Find("H3"));
  EXPECT_TRUE(f.world.Find("H4")) << "the fourth hazard stays";
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("MinionTag").Count() == 0);
  EXPECT_TRUE(f.world.test.errors().empty()) << f.world.test.errors().front();
}

TEST(AnimatedActor, ItsGuardRoundsShowStrikeAndAddAHazardForEveryWindowThatCloses) {
  Fight f("followRate: 0");
  f.Wake();
  f.world.test.Seconds(2.5);
  EXPECT_TRUE(f.Placed("H1"));
  EXPECT_TRUE(f.Struck("H1"));
  EXPECT_FALSE(f.Placed("H2")) << "one hazard to begin with";
  f.world.test.Seconds(1.6);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("MinionTag").Count(), 1) << "a minion is called up";
  // Two waits in turn, first for the window to open and then for it to close. Without the first,
  // the second would end at once, since the opponent is still guarded. The closing raises the
  // hazard count from 1 to 2.
  for (int frame = 0; frame < 60 * 10 && !f.Exposed(); ++frame) f.world.test.Frames(1);
  for (int frame = 0; frame < 60 * 10 && f.Exposed(); ++frame) f.world.test.Frames(1);
  EXPECT_EQ(GetField(f.actor(), "AnimatedActor", "activeHazards").AsInt(), 2);
  // Clears the prop first, so that finding it shown afterwards can only come from a placement made
  // after this point.
  f.Unshow("H2Prop");
  f.world.test.Seconds(4);
  EXPECT_TRUE(f.Placed("H2")) << "the second hazard is placed in the next round";
  EXPECT_TRUE(f.world.test.errors().empty()) << f.world.test.errors().front();
}

TEST(AnimatedActor, AStrikesRevealsAreTheActorsOwnRunningOnAHiddenHazardAndEndingWithTheActor) {
  // A reveal shows its hazard's partner a second after the strike (appearDelay 4).
  {
    Fight f("followRate: 0");
    SetField(f.world.Find("H1"), "RandomAppearance", "appearDelay", 4.0f);
    f.world.Find("H1")->SetActive(false);
    // Called directly on an opponent that was never woken, so the reveal under test does not
    // depend on the timing of its guard rounds. A coroutine cannot start on an inactive object, so
    // it has to run on the actor.
    Call(f.actor(), "AnimatedActor", "StrikeHazards");
    f.world.test.Seconds(1.3);
    EXPECT_TRUE(f.Struck("H1")) << "a hidden hazard is revealed all the same";
    EXPECT_TRUE(f.world.test.errors().empty()) << f.world.test.errors().front();
    EXPECT_FALSE(f.world.test.Logged("couldn't be started")) << "a reveal started on the hidden hazard";
  }
  {
    Fight f("followRate: 0");
    SetField(f.world.Find("H1"), "RandomAppearance", "appearDelay", 4.0f);
    Call(f.actor(), "AnimatedActor", "StrikeHazards");
    f.world.test.Seconds(0.5);
    // Destroyed half a second into a reveal that takes one. The further second brings the total to
    // 1.5, by which time a surviving reveal would have shown the partner.
    Destroy(f.actor());
    f.world.test.Seconds(1);
    EXPECT_FALSE(f.Struck("H1")) << "the reveal ends with its actor";
  }
}

TEST(AnimatedActor, ItFollowsThePlayerUntilItsEnergyRunsLowThenDriftsToTheMiddle) {
  struct Case {
    float energy;
    bool follows;
  };
  // Puts the limit between 9.99 and 10: at 10 it still follows, just below it drifts.
  for (const Case c : {Case{10, true}, Case{9.99f, false}}) {
    Fight f("followRate: 0.5, active: true", 12);  // the player stands right of it
    f.world.test.Frames(1);
    // Set after a first frame, so that nothing the actor does on starting can replace the value.
    SetField(f.actor(), "AnimatedActor", "energy", c.energy);
    f.world.test.Seconds(2);
    const float x = f.actor()->transform()->position().x;
    // It starts at 6 with the player at 12, so following means going right and drifting means
    // going left. With both checks, an opponent that stays at 6 fails in either case.
    EXPECT_EQ(x > 6, c.follows) << c.energy << " at " << x;
    EXPECT_EQ(x < 6, !c.follows) << c.energy << " at " << x;
  }
}

TEST(AnimatedActor, ItsApproachFadesInDuringTheSetPieceAndItsArrivalOpensTheFight) {
  Fight f("active: false, approachX: 2, approachRate: 2, followRate: 0");
  const Ref<AudioSource> hum = f.actor()->GetComponent<AudioSource>();
  f.world.test.Seconds(0.5);
  EXPECT_FALSE(hum->isPlaying()) << "silent before the set piece";
  // This flag stands for the set piece: the approach begins once it is on, and the arrival waits
  // until it is off.
  f.world.player->levelInputBlock = true;
  f.world.test.Seconds(1);
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_GT(hum->volume(), 0.1f);
  EXPECT_LT(hum->volume(), 0.5f) << "a fifth of the way a second";
  f.Wake();
  // Gives it time to get from 6 to 2 while the block is still on, so the next checks tell being
  // there from having opened the fight.
  f.world.test.Seconds(3);
  EXPECT_NEAR(f.actor()->transform()->position().x, 2, 0.1f);
  EXPECT_FALSE(f.world.Find("Arrival")->activeSelf()) << "not while the set piece lasts";
  f.world.player->levelInputBlock = false;
  // One frame is enough: it is already in place, and only the block was holding the arrival back.
  f.world.test.Frames(1);
  EXPECT_TRUE(f.world.Find("Arrival")->activeSelf());
  EXPECT_TRUE(GetField(f.actor(), "AnimatedActor", "active").AsBool());
  EXPECT_TRUE(f.world.test.errors().empty()) << f.world.test.errors().front();
}

}  // namespace
