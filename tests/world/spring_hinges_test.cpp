// The shipped hinge puzzle and switch hinge: springs driven by their target angle alone, the solution
// shown while a scene event holds the character, and their saved states put back at start.

#include <gtest/gtest.h>

#include <array>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "names/keys.h"
#include "world/mechanism_scene.h"

namespace {

using mechanism_test::MechanismScene;

// The camera carries a looping hum so that the test can tell whether the puzzle silences it while
// showing the solution.
const std::string kScene = "objects:\n  - name: Hinges\n" + mechanism_test::Floor() + R"(
  - name: MainCamera
    tag: MainCamera
    position: [0, 1, -1]
    components: [{Camera: {}}, {AudioSource: {clip: sound/props/hum.wav, loop: true}}]
  - {name: Puzzle, prefab: prefabs/world/hinge_puzzle.yaml, position: [-6, 2, 10]}
  - {name: Switch, prefab: prefabs/world/hinge_switch.yaml, position: [6, 2, 10]}
)";

// The spring is returned by value, so a result does not follow later changes; call again after
// running frames.
JointSpring SpringOf(const MechanismScene& world, const std::string& path) {
  return world.Get<HingeJoint>(path)->spring();
}

// Collects the spring targets in the order ArmA to ArmF, so index 1 is ArmB, the arm whose spring
// and angle are looked at more closely below.
std::array<float, 6> Targets(const MechanismScene& world) {
  std::array<float, 6> targets{};
  const char* arms[] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6; ++i)
    targets[i] = SpringOf(world, std::string("Puzzle/Arm") + arms[i]).targetPosition;
  return targets;
}

struct Hinges : ::testing::Test {
  MechanismScene world{{"scenes/Hinges.yaml", kScene}};
  void SetUp() override { world.Enter("Hinges"); }
};

TEST_F(Hinges, ThePuzzleShowsItsSolutionWhileTheCharacterIsHeldAndSwingsBackAfter) {
  Ref<Animation> machine = world.Get<Animation>("Puzzle/Frame");
  EXPECT_TRUE(machine->IsPlaying("HingePuzzleIntroClip"));
  EXPECT_EQ(world.Int("HingePuzzleIntroKey"), 1);
  EXPECT_TRUE(world.Get<AudioSource>("Puzzle/Frame")->isPlaying());
  // Targets are compared exactly, because they are switched outright and not eased. The angles are
  // checked within 10 degrees, since the arm has to swing there under its spring.
  EXPECT_EQ(Targets(world), (std::array<float, 6>{5, 0, 0, -4, 0, 0}));

  // This flag is what holding the character means to the puzzle and the switch: setting it brings
  // up the solution, and clearing it restores the starting targets.
  world.player->levelInputBlock = true;
  world.Seconds(1.5);
  EXPECT_EQ(Targets(world), (std::array<float, 6>{-1.5f, 115.78f, 42.85f, 40.4f, -10.1f, -25.2f}));
  EXPECT_EQ(SpringOf(world, "Puzzle/ArmB").spring, 40);
  EXPECT_EQ(SpringOf(world, "Puzzle/ArmB").damper, 4);
  EXPECT_NEAR(world.Get<HingeJoint>("Puzzle/ArmB")->angle(), 115.78f, 10);
  EXPECT_EQ(world.Int("HingePuzzleSolvedKey"), 1);
  EXPECT_FALSE(world.Get<AudioSource>("MainCamera")->isPlaying());

  world.player->levelInputBlock = false;
  world.Seconds(1.5);
  EXPECT_EQ(Targets(world), (std::array<float, 6>{5, 0, 0, -4, 0, 0}));
  EXPECT_NEAR(world.Get<HingeJoint>("Puzzle/ArmB")->angle(), 0, 10);
  EXPECT_TRUE(machine->IsPlaying("HingePuzzleIdleClip"));  // the intro is over

  // The next visit idles from the start; a silent flag keeps it quiet.
  world.SetInt(names::HingePuzzleSilentKey, 1);
  world.Enter("Hinges");
  // The intro key was set to 1 on the first visit and outlives the scene, so this visit goes
  // straight to the idle clip.
  EXPECT_FALSE(world.Get<Animation>("Puzzle/Frame")->IsPlaying("HingePuzzleIntroClip"));
  EXPECT_TRUE(world.Get<Animation>("Puzzle/Frame")->IsPlaying("HingePuzzleIdleClip"));
  EXPECT_FALSE(world.Get<AudioSource>("Puzzle/Frame")->isPlaying());
  EXPECT_TRUE(world.ScriptErrors().empty());
}

TEST_F(Hinges, ThePuzzleIsGoneOnceTheItemStageIsReached) {
  // SetUp has already entered the scene with the stage unset. The value is stored first and the
  // scene entered again, so that the puzzle starts up with it.
  world.SetInt(names::ItemStageKey, 2);
  world.Enter("Hinges");
  EXPECT_FALSE(world.Find("Puzzle")->activeSelf());
  // activeSelf is an object's own flag and does not reflect its parent, so the solution is checked
  // separately from the puzzle's root.
  EXPECT_FALSE(world.Find("Puzzle/Solution")->activeSelf());
}

TEST_F(Hinges, TheSwitchHingeHangsOpenWhileOffAndIsLetDownWhileTheCharacterIsHeld) {
  EXPECT_EQ(SpringOf(world, "Switch/Flap").targetPosition, 30);
  world.Seconds(1.5);
  EXPECT_NEAR(world.Get<HingeJoint>("Switch/Flap")->angle(), 30, 5);
  EXPECT_TRUE(world.Get<Animator>("Switch/Lamp")->GetCurrentAnimatorStateInfo(0).IsName("IdleState"));
  world.player->levelInputBlock = true;
  world.Frames(1);
  // One frame is enough for the target to change, so the target is checked here and not the angle,
  // which needs time to follow, as the 1.5 seconds above allow.
  EXPECT_EQ(SpringOf(world, "Switch/Flap").targetPosition, 0);
  world.player->levelInputBlock = false;
  world.Frames(1);
  EXPECT_EQ(SpringOf(world, "Switch/Flap").targetPosition, 30);
}

TEST_F(Hinges, ASwitchOnAtStartIsLetDownLitAndHintedUntilTheEncounterIsUnlocked) {
  world.SetInt("SwitchOnKey", 1);
  world.Enter("Hinges");
  // A switch that is on has the same target as one let down while the character is held: 0 in
  // place of the 30 it hangs at when off.
  EXPECT_EQ(SpringOf(world, "Switch/Flap").targetPosition, 0);
  EXPECT_FALSE(world.Find("Switch/CoverA")->activeSelf());
  EXPECT_FALSE(world.Find("Switch/CoverB")->activeSelf());
  EXPECT_TRUE(world.Find("Switch/Lit")->activeSelf());
  EXPECT_TRUE(world.Find("Switch/Hint")->activeSelf());
  EXPECT_FALSE(world.Find("Switch/Idle")->activeSelf());
  EXPECT_TRUE(world.Get<Animator>("Switch/Lamp")->GetCurrentAnimatorStateInfo(0).IsName("SwitchOnState"));

  world.SetInt(names::MilestoneSetKey4, 1);  // the encounter is unlocked
  world.Enter("Hinges");
  // SwitchOnKey is still 1 from above, so this also shows that the unlocked encounter wins over a
  // switch that is on.
  EXPECT_FALSE(world.Find("Switch")->activeSelf());
  EXPECT_TRUE(world.ScriptErrors().empty());
}

}  // namespace
