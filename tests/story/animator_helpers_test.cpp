// Scripts driven by their own object's clips: the launcher platform, the members that line up with the
// aimed object, and the pause that its animation freezes and resumes.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "story/story_scene.h"
#include "support/script_access.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// A member's clips: lining up counts it in a fifth of a second after the state starts, drifting away
// counts it out.
const char* kMemberController = R"(
parameters: [{name: TurnParam, type: Bool}, {name: SolvedParam, type: Bool}]
states:
  - {name: Waiting}
  - {name: Aligned, clip: animation/align.clip.yaml}
  - {name: Drifted, clip: animation/drift.clip.yaml}
)";
const char* kAlignClip =
    "curves: [{property: Transform.localScale.x, keys: [[0, 1], [0.5, 1]]}]\nevents: [{time: 0.2, call: "
    "CountIn}]\n";
const char* kDriftClip =
    "curves: [{property: Transform.localScale.x, keys: [[0, 1], [0.5, 1]]}]\nevents: [{time: 0.2, call: "
    "CountOut}]\n";

// The camera's state that a solved wheel plays.
const char* kCameraController = "states: [{name: Still}, {name: CameraSolvedState}]\n";

struct Group {
  TestWorld world{{"animation/member.controller.yaml", kMemberController},
                  {"animation/camera.controller.yaml", kCameraController},
                  {"animation/align.clip.yaml", kAlignClip},
                  {"animation/drift.clip.yaml", kDriftClip}};

  /// The aimed wheel and two members; `rotator` adds settings of the wheel's script.
  explicit Group(std::string_view rotator = "") {
    std::string scene = R"(
  - name: MainCamera
    tag: MainCamera
    components: [{Camera: {orthographic: true}}, {Animator: {controller: animation/camera.controller.yaml}}]
  - name: Aim
    components:
      - Animator: {controller: animation/member.controller.yaml}
      - AudioSource: {}
      - TouchAimRotator: {wheel: Aim/Wheel, saveName: Dial, )" +
                        std::string(rotator) + R"(}
    children: [{name: Wheel, components: [{AudioSource: {}}]}])";
    for (const char* member : {"MemberA", "MemberB"})
      scene += std::string("\n  - name: ") + member + R"(
    components:
      - Animator: {controller: animation/member.controller.yaml}
      - AnimatorStateRelay: {rotator: "Aim:TouchAimRotator"})";
    world.Write("scenes/dial.yaml", StoryScene(scene + "\n"));
    loaded = world.Load("dial");
    world.Frames(1);
  }
  bool loaded = false;
  void Play(const char* member, const char* state) {
    world.Find(member)->GetComponent<Animator>()->Play(state);
    world.Seconds(0.4);
  }
  int Rotator(const char* field) { return GetField(world.Find("Aim"), "TouchAimRotator", field).AsInt(); }
  /// The wheel's solved key: set by each completion.
  int SolvedKey() const { return Player(world)->store->GetInt("WheelSolvedDialDone"); }
  void ClearSolvedKey() const { Player(world)->store->SetInt("WheelSolvedDialDone", 0); }
};

TEST(AnimatorStateRelay, TheSecondMemberInCompletesTheAimedObjectOnceAndLaterCountsOnlyCount) {
  Group g;
  ASSERT_TRUE(g.loaded);
  g.Play("MemberA", "Aligned");
  EXPECT_EQ(g.Rotator("count"), 1);
  EXPECT_EQ(g.SolvedKey(), 0);
  g.Play("MemberB", "Aligned");
  EXPECT_EQ(g.Rotator("count"), 2);
  EXPECT_EQ(g.SolvedKey(), 1);
  EXPECT_TRUE(g.world.Find("Aim")->GetComponent<Animator>()->GetBool("SolvedParam"));

  g.ClearSolvedKey();
  g.Play("MemberA", "Drifted");
  g.Play("MemberA", "Aligned");
  EXPECT_EQ(g.Rotator("count"), 2);
  EXPECT_EQ(g.SolvedKey(), 0);  // solved once, not again at each count at or above the need
  EXPECT_TRUE(g.world.errors().empty()) << g.world.errors().front();
}

TEST(AnimatorStateRelay, AMemberCountedOutInBetweenDelaysTheCompletion) {
  Group g;
  g.Play("MemberA", "Aligned");
  g.Play("MemberA", "Drifted");
  g.Play("MemberB", "Aligned");
  EXPECT_EQ(g.Rotator("count"), 1);
  EXPECT_EQ(g.SolvedKey(), 0);
}

TEST(AnimatorStateRelay, MembersTakeOverTheTurnUntilTheAimedObjectIsSolved) {
  Group g;
  const Ref<Animator> aim = g.world.Find("Aim")->GetComponent<Animator>();
  const Ref<Animator> member = g.world.Find("MemberA")->GetComponent<Animator>();
  Call(g.world.Find("MemberA"), "AnimatorStateRelay", "SyncOn");
  EXPECT_FALSE(member->GetBool("TurnParam"));  // nothing to take over yet
  aim->SetBool("TurnParam", true);
  Call(g.world.Find("MemberA"), "AnimatorStateRelay", "SyncOn");
  EXPECT_TRUE(member->GetBool("TurnParam"));
  Call(g.world.Find("MemberA"), "AnimatorStateRelay", "SyncOff");
  EXPECT_FALSE(member->GetBool("TurnParam"));

  // A solved aim is left alone by the turning steps; a member that starts then shows itself solved.
  Group solved("solved: true");
  EXPECT_TRUE(solved.world.Find("MemberB")->GetComponent<Animator>()->GetBool("SolvedParam"));
  EXPECT_FALSE(GetField(solved.world.Find("MemberB"), "AnimatorStateRelay", "enabled").AsBool());
  solved.world.Find("Aim")->GetComponent<Animator>()->SetBool("TurnParam", true);
  Call(solved.world.Find("MemberB"), "AnimatorStateRelay", "SyncOn");
  EXPECT_FALSE(solved.world.Find("MemberB")->GetComponent<Animator>()->GetBool("TurnParam"));
}

// The launcher: its clip's event launches the player standing left of its middle.
const char* kLauncherController = R"(
parameters:
  - {name: LaunchDoneBool, type: Bool}
  - {name: StandingBool, type: Bool}
  - {name: LeftSideBool, type: Bool}
states:
  - {name: Idle}
  - {name: Fling, clip: animation/fling.clip.yaml}
)";
const char* kFlingClip =
    "curves: [{property: Transform.localScale.x, keys: [[0, 1], [0.3, 1]]}]\nevents: [{time: 0.1, call: "
    "Launch}]\n";

struct Launcher {
  TestWorld world{{"animation/launcher.controller.yaml", kLauncherController},
                  {"animation/fling.clip.yaml", kFlingClip}};
  Launcher() {
    // The plank's top is level with the player's feet from x = 2.5 to 5.5; the yard lies ten below it.
    world.Write("scenes/launch.yaml", StoryScene(R"(
  - {name: Plank, position: [4, 0, 9], components: [{BoxCollider: {center: [0, -0.5, 0], size: [3, 1, 4]}}]}
  - {name: Yard, position: [0, -10, 9], components: [{BoxCollider: {center: [0, -0.5, 0], size: [40, 1, 4]}}]}
  - name: Launcher
    components:
      - Animator: {controller: animation/launcher.controller.yaml}
      - AudioSource: {}
      - AnimatorSoundReaction: {platform: Plank, keyIndex: 3, launchForce: 2}
)",
                                                 "", "Launch"));
  }
  Ref<Animator> Animator_() { return world.Find("Launcher")->GetComponent<Animator>(); }
  /// Stands the player at x on the plank, or in the yard below it.
  void StandAt(float x, bool onPlank) {
    Walk(world, x, onPlank ? 0 : -10);
    world.Frames(2);
  }
};

TEST(AnimatorSoundReaction, TellsItsAnimatorWhereThePlayerStandsAndItsEventLaunchesOnlyFromTheLeft) {
  Launcher l;
  ASSERT_TRUE(l.world.Load("launch"));
  l.world.Frames(1);
  const Ref<Animator> animator = l.Animator_();
  l.StandAt(4, true);  // exactly at the middle: the left side for the animator, but no launch
  EXPECT_TRUE(animator->GetBool("StandingBool"));
  EXPECT_TRUE(animator->GetBool("LeftSideBool"));
  animator->Play("Fling");
  l.world.Seconds(0.2);
  EXPECT_NEAR(Player(l.world)->transform()->position().y, 0, 0.02f) << "not flung";
  const float pitch = l.world.Find("Launcher")->GetComponent<AudioSource>()->pitch();
  EXPECT_GE(pitch, 0.9f);
  EXPECT_LE(pitch, 1.3f);

  l.StandAt(5, true);
  EXPECT_FALSE(animator->GetBool("LeftSideBool"));
  l.StandAt(3, false);
  EXPECT_FALSE(animator->GetBool("StandingBool"));
  EXPECT_FALSE(animator->GetBool("LeftSideBool"));  // kept from before

  l.StandAt(3, true);
  animator->Play("Fling", 0, 0);
  l.world.Seconds(0.2);
  EXPECT_GT(Player(l.world)->transform()->position().y, 0.2f) << "flung up";
}

TEST(AnimatorSoundReaction, ALauncherAlreadyUsedShowsItselfDoneAndIgnoresThePlayer) {
  Launcher l;
  ASSERT_TRUE(l.world.Load("launch"));
  Store(l.world)->SetInt("LaunchKeyPrefix3LaunchKeySuffix", 1);
  l.world.Frames(1);
  EXPECT_TRUE(l.Animator_()->GetBool("LaunchDoneBool"));
  l.StandAt(3, true);
  EXPECT_FALSE(l.Animator_()->GetBool("StandingBool"));
}

TEST(AudioListenerVolumeSwitch, FreezesAndResumesItsAnimatorAndHandsTheValueOn) {
  TestWorld world{{"scenes/pause.yaml", StoryScene(R"(
  - {name: Sign}
  - {name: Finder, components: [{FoundObjectMessenger: {enabled: false}}]}
  - name: Pause
    components:
      - Animator: {}
      - AudioSource: {}
      - AudioListenerVolumeSwitch: {hideOnResume: Sign, resumeTarget: "Finder:FoundObjectMessenger",
                                    resumeField: foundObject}
)")}};
  AudioListener::SetVolume(0);
  ASSERT_TRUE(world.Load("pause"));
  world.Frames(1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  const Ref<GameObject> pause = world.Find("Pause");
  Call(pause, "AudioListenerVolumeSwitch", "Freeze");
  Call(pause, "AudioListenerVolumeSwitch", "Mark");
  EXPECT_FLOAT_EQ(pause->GetComponent<Animator>()->speed(), 0);
  EXPECT_TRUE(GetField(pause, "AudioListenerVolumeSwitch", "markedFlag").AsBool());
  test_support::Call(pause->GetComponent("AudioListenerVolumeSwitch"), "Resume", {world.Find("Sign")});
  EXPECT_FLOAT_EQ(pause->GetComponent<Animator>()->speed(), 1);
  EXPECT_FALSE(GetField(pause, "AudioListenerVolumeSwitch", "markedFlag").AsBool());
  EXPECT_FALSE(Shown(world, "Sign"));
  EXPECT_TRUE(world.Logged("Resuming after the pause"));
  EXPECT_EQ(GetField(world.Find("Finder"), "FoundObjectMessenger", "foundObject").AsObject().Get(),
            world.Find("Sign").Get());
}

}  // namespace
