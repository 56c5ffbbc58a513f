// The shipped collapsing tower and breakaway floor: the tower's timeline once its set is armed, its
// shiver and marker; the floor counted step by step under the player until it breaks away, and both
// found in their end states on a later visit.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "names/keys.h"
#include "world/hinge_motors/motor_wheel_sound.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;

// Both towers come from one prefab and differ in place and fields. The tests arm structure 4, the
// final one, with tokens 1, 2 and 3 together, while token 2 alone is enough for structure 2.
const std::string kTowers = "objects:\n  - name: Towers\n" + mechanism_test::Floor() + R"(
  - {name: CollapseHiddenObject}
  - name: Tower
    prefab: prefabs/world/collapsing_tower.yaml
    position: [4, 0, 10]
    set: {.: {CollapsingStructure: {structureId: 4, isFinal: true}}}
  - name: Shiverer
    prefab: prefabs/world/collapsing_tower.yaml
    position: [-4, 0, 10]
    set: {.: {CollapsingStructure: {structureId: 2}}}
)";

// Stores 1 under the prefix joined with each number. Keys from an earlier call stay set, so arming
// {1, 2} and later {3} leaves the whole set armed.
void Arm(MechanismScene& world, std::initializer_list<int> numbers) {
  for (int number : numbers) world.SetInt(std::string(names::TokenKeyPrefix) + std::to_string(number), 1);
}

struct Towers : ::testing::Test {
  MechanismScene world{{"scenes/Towers.yaml", kTowers}};
};

TEST_F(Towers, TheFinalTowerComesDownOnItsTimelineOnlyWhenTheWholeSetIsArmed) {
  // Two of the three tokens are not enough. Three seconds is longer than the 2.3 the first stage
  // takes, so a Crack still inactive means the timeline did not begin.
  Arm(world, {1, 2});
  world.Enter("Towers");
  world.Seconds(3);
  EXPECT_FALSE(world.Find("Tower/Crack")->activeSelf());

  Arm(world, {3});
  world.Enter("Towers");  // the ten frames of the entry are part of the timeline
  // At 60 frames a second the 2.3 seconds are 138 frames. The entry has used ten, so 128 remain
  // and Crack is looked at on the brink; two more frames must carry the timeline over it.
  world.Seconds(2.3 - 10.0 / 60);
  EXPECT_FALSE(world.Find("Tower/Crack")->activeSelf());
  world.Frames(2);
  EXPECT_TRUE(world.Find("Tower/Crack")->activeSelf());
  EXPECT_TRUE(world.Get<AudioSource>("Tower/Crack")->isPlaying());
  EXPECT_FALSE(world.Find("Tower/Whole")->activeSelf());
  EXPECT_TRUE(world.Get<HingeJoint>("Tower/Top"));

  world.Seconds(0.3);
  EXPECT_TRUE(world.Find("Tower/Crash")->activeSelf());
  EXPECT_TRUE(world.Find("Tower/Fallen")->activeSelf());
  EXPECT_FALSE(world.Find("Tower/Standing")->activeSelf());
  EXPECT_FALSE(world.Get<world::MotorWheelSound>("Tower/Top")->enabled());
  // The mask is compared as a plain number. Its effect shows further down: while the top falls,
  // its x stays at 4 and its rotation at identity.
  EXPECT_EQ(int(world.Get<Rigidbody>("Tower/Top")->constraints()), 122);
  world.Frames(2);
  EXPECT_FALSE(world.Get<HingeJoint>("Tower/Top"));  // broken at the next step

  world.Seconds(2);
  EXPECT_TRUE(world.Find("Tower/Settled")->activeSelf());
  const Vector3 top = world.Find("Tower/Top")->transform()->position();
  EXPECT_NEAR(top.x, 4, 1e-3f);  // it dropped straight down onto the floor
  EXPECT_LT(top.y, 1.5f);
  EXPECT_EQ(world.Find("Tower/Top")->transform()->rotation(), Quaternion::identity);
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Towers, ACollapseAlreadyDoneHidesItsObjectAndStartsNothing) {
  Arm(world, {1, 2, 3});
  world.SetInt(names::CollapseDoneKey, 1);
  world.Enter("Towers");
  EXPECT_FALSE(world.Find("CollapseHiddenObject")->activeSelf());
  world.Seconds(3);
  EXPECT_FALSE(world.Find("Tower/Crack")->activeSelf());
}

TEST_F(Towers, AnArmedTowerShiversOnceAtItsOwnSpeedAndItsMarkerIsKept) {
  Arm(world, {2});
  world.Enter("Towers");
  Ref<Animation> shiver = world.Get<Animation>("Shiverer");
  EXPECT_TRUE(shiver->isPlaying());
  const float speed = (*shiver)["CollapseAnimState"]->speed();
  EXPECT_GE(speed, 1.0f);
  EXPECT_LE(speed, 1.9f + 1e-5f);
  EXPECT_FALSE(world.Get<Animation>("Tower")->isPlaying());

  world.Find("Shiverer")->SendMessage("PlaceMarker");
  EXPECT_TRUE(world.Find("Shiverer/Marker")->activeSelf());
  // The structure id stands between prefix and suffix, here 2, so towers with different ids keep
  // separate markers.
  EXPECT_EQ(world.Int("CollapseMarkKeyPrefix2CollapseMarkKeySuffix"), 1);
  // Token 2 is still stored on this visit, but now the marker's key is too: the marker object is
  // inactive again and the tower's own renderer is off.
  world.Enter("Towers");
  EXPECT_FALSE(world.Find("Shiverer/Marker")->activeSelf());
  EXPECT_FALSE(world.Get<Renderer>("Shiverer")->enabled());
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Towers, AfterAHeldSceneEventTheFallenTopIsNoLongerDrawn) {
  world.Enter("Towers");
  // The tower has to see the block before it is lifted. While it holds, the top is still drawn; a
  // single frame after its release the top is hidden.
  world.player->levelInputBlock = true;
  world.Frames(2);
  EXPECT_TRUE(world.Get<Renderer>("Tower/Top")->enabled());
  world.player->levelInputBlock = false;
  world.Frames(1);
  EXPECT_FALSE(world.Get<Renderer>("Tower/Top")->enabled());
}

// The side floors leave no ground at x 0, so a player placed there stands on the breakaway floor
// alone and falls once it gives way.
const std::string kFloor = "objects:\n  - name: Breakaway\n" + mechanism_test::Floor("Left", -12, 20) +
                           mechanism_test::Floor("Right", 12, 20) + R"(
  - {name: Breakaway, prefab: prefabs/world/breakaway_floor.yaml, position: [0, 0, 10]}
)";

struct Breakaway : ::testing::Test {
  MechanismScene world{{"scenes/Breakaway.yaml", kFloor}};
  void SetUp() override { world.Enter("Breakaway", {-4, 0, 9}); }
  int Steps() const { return world.Int("BreakawayCountKey"); }
  // The player is dropped from just above the floor and given a third of a second to land. Between
  // two calls StepOff is needed, because a contact that lasts counts once.
  void StepOn() {
    world.Place({0, 0.3f, 9});
    world.Frames(20);
  }
  void StepOff() {
    world.Place({-4, 0.3f, 9});
    world.Frames(20);
  }
};

TEST_F(Breakaway, EachStepOntoTheFloorCountsOnceAndTheFourthBreaksItAway) {
  const float beam = world.Find("Breakaway/Beam")->transform()->position().y;
  StepOn();
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(world.Find("Breakaway/BreakawayCrackObject")->activeSelf());
  EXPECT_NEAR(world.Find("Breakaway/Beam")->transform()->position().y, beam - 0.08f, 1e-4f);
  const float pitch = world.Get<AudioSource>("Breakaway/Beam")->pitch();
  EXPECT_GE(pitch, 0.6f);
  EXPECT_LE(pitch, 1.0f);
  world.Seconds(1);  // standing on counts once
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(world.test.Logged("The breakaway floor gave a step."));

  for (int step = 2; step <= 3; ++step) {
    StepOff();
    StepOn();
    EXPECT_EQ(Steps(), step);
  }
  StepOff();
  // The fourth step is written out because StepOn would run twenty frames; three are enough to
  // count it and still leave BreakawayAfterObject inactive.
  world.Place({0, 0.3f, 9});
  world.Frames(3);
  EXPECT_EQ(Steps(), 4);
  EXPECT_FALSE(world.Get<HingeJoint>("Breakaway/BreakawayPieceObject"));
  EXPECT_TRUE(world.Get<Collider>("Breakaway/Passage")->enabled());
  EXPECT_FALSE(world.Find("Breakaway/BreakawayAfterObject")->activeSelf());
  world.Seconds(0.45);
  EXPECT_TRUE(world.Find("Breakaway/BreakawayAfterObject")->activeSelf());
  EXPECT_FALSE(world.Find("Breakaway/Floorboards")->activeSelf());
  world.Seconds(1);
  EXPECT_LT(world.player->transform()->position().y, -1);  // through where the floor was
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Breakaway, AFloorBrokenOnAnEarlierVisitIsGoneFromTheFirstFrame) {
  // The passage's collider is off only when the milestone is 1; its object is active either way.
  for (int passageKept : {0, 1}) {
    SCOPED_TRACE(passageKept);
    world.SetInt("BreakawayCountKey", 4);
    world.SetInt(names::MilestoneSetKey11, passageKept);
    world.Enter("Breakaway", {-4, 0, 9});
    EXPECT_FALSE(world.Find("Breakaway/Floorboards")->activeSelf());
    EXPECT_TRUE(world.Find("Breakaway/Passage")->activeSelf());
    EXPECT_EQ(world.Get<Collider>("Breakaway/Passage")->enabled(), passageKept != 1);
    EXPECT_TRUE(world.Find("Breakaway/BreakawayCrackObject")->activeSelf());
    Ref<GameObject> piece = world.Find("Breakaway/BreakawayPieceObject");
    EXPECT_TRUE(piece->GetComponent<Rigidbody>()->isKinematic());
    // An exact comparison works because the piece is kinematic and has no hinge, so physics does
    // not move it during the entry's frames.
    EXPECT_EQ(piece->transform()->position(), Vector3(3.1f, -4.1f, 12.0f));
    EXPECT_FALSE(piece->GetComponent<HingeJoint>());
  }
  EXPECT_TRUE(world.ScriptErrors().empty());
}

}  // namespace
