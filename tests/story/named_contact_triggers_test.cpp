// Scripts that react once to one named object: the player walking in, a prop bumping in, and the
// forwarder called by name.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton/skeleton.h"
#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/audio/audio.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

/// Puts a body named `name` (dynamic, without gravity) into the scene's object at `at`.
void Bump(TestWorld& world, std::string_view name, Vector3 at) {
  // The position is set directly, with no path in between, and the two frames give the physics
  // time to report the contact.
  world.Find(name)->transform()->SetPosition(at);
  world.Frames(2);
}

TEST(MessageAndDestroy, TellsTheFigureOnceWhenThePlayerWalksInAndAgainAtStartOnLaterVisits) {
  TestWorld world;
  WriteTwoVisits(world, "hall", R"(
  - name: Notice
    position: [0, 0, 9]
    components: [{BoxCollider: {isTrigger: true}}, {MessageAndDestroy: {}}]
)");
  ASSERT_TRUE(world.Load("hall"));
  world.Frames(2);
  // Told, the figure puts on the badge its stored key asks for.
  const auto badge = [&] {
    // Looked up anew on each call, so the checks after the second load do not hold on to a slot
    // from before it.
    return world.Find("VisualObject")->GetComponent<SkeletonAnimation>()->skeleton()->FindSlot("badge");
  };
  EXPECT_EQ(badge()->attachmentName(), "");
  Walk(world, 0);
  world.Frames(2);
  EXPECT_EQ(badge()->attachmentName(), "badge");
  // The stored key is what lets the second visit know that the player has been here, because the
  // notice itself is gone by then.
  EXPECT_EQ(Store(world)->GetInt("AttachmentKeyA"), 1);
  EXPECT_FALSE(world.Find("Notice"));

  // Taken off again, the next visit's start tells the figure anew.
  world.Find("VisualObject")->GetComponent<SkeletonAnimation>()->skeleton()->SetAttachment("badge", nullptr);
  // Nobody walks into the notice this time. The badge can return only through what the notice does
  // at its start.
  ASSERT_TRUE(world.Load("hall-again"));
  world.Frames(2);
  EXPECT_EQ(badge()->attachmentName(), "badge");
  EXPECT_FALSE(world.Find("Notice"));
}

// Waiting has no clip, so a gate that was not told to change state cannot be mistaken for one that
// arrived.
const char* kArrivalController = R"(
states:
  - {name: Waiting}
  - {name: CompanionArrivalState, clip: animation/arrive.clip.yaml}
)";

TEST(CompanionSpawnTrigger, BringsTheCompanionOnceOrShowsOneAlreadyHereAsArrived) {
  // The clip moves the gate's local x from 0 to 3 within one second, so its position tells how far
  // the arrival has run. The prefab is turned by 180 degrees to show that its own rotation
  // survives the spawning.
  TestWorld world{{"animation/arrive.clip.yaml",
                   "curves: [{property: Transform.localPosition.x, keys: [[0, 0], [1, 3]]}]\n"},
                  {"animation/arrival.controller.yaml", kArrivalController},
                  {"prefabs/companion.yaml",
                   "objects: [{name: Pup, rotation: [0, 180, 0], components: [{AudioSource: {}}]}]\n"}};
  const std::string zone = R"(
  - {name: Gate, components: [{Animator: {controller: animation/arrival.controller.yaml}}]}
  - name: Den
    position: [2, 0, 9]
    components:
      - BoxCollider: {isTrigger: true}
      - CompanionSpawnTrigger: {companionPrefab: prefabs/companion.yaml, arrivalAnimator: Gate}
)";
  world.Write("scenes/den.yaml", StoryScene(zone));
  ASSERT_TRUE(world.Load("den"));
  world.Frames(1);
  Walk(world, 2);
  world.Frames(2);
  const Ref<GameObject> companion = world.Find("CompanionObject");
  ASSERT_TRUE(companion);
  // The spawned Pup is found under the name CompanionObject, at the den's position and not at the
  // prefab's.
  EXPECT_EQ(companion->transform()->position(), Vector3(2, 0, 9));
  EXPECT_NEAR(companion->transform()->eulerAngles().y, 180, 1e-3);
  AnimatorStateInfo state = world.Find("Gate")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(state.IsName("CompanionArrivalState"));
  // A normalized time below half means that the arrival plays from its beginning, in contrast to
  // the companion already present further down.
  EXPECT_LT(state.normalizedTime, 0.5f);
  EXPECT_FALSE(world.Find("Den"));

  // A separate world, so the companion spawned above cannot be the one that is found here.
  TestWorld kept{{"animation/arrive.clip.yaml",
                  "curves: [{property: Transform.localPosition.x, keys: [[0, 0], [1, 3]]}]\n"},
                 {"animation/arrival.controller.yaml", kArrivalController},
                 {"prefabs/companion.yaml", "objects: [{name: Pup}]\n"}};
  // The extra object is appended as text, so it relies on the zone ending in a line break and on
  // the same indentation.
  kept.Write("scenes/den-kept.yaml", StoryScene(zone + "  - {name: CompanionObject}\n"));
  ASSERT_TRUE(kept.Load("den-kept"));
  kept.Frames(1);
  // The player has not been moved, so the den decided this at its start and not on a contact.
  state = kept.Find("Gate")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(state.IsName("CompanionArrivalState"));
  // A normalized time of 1 or more is the end of the clip. The position of 3 below confirms that
  // the end pose was really applied and not just the state entered.
  EXPECT_GE(state.normalizedTime, 1.0f);
  EXPECT_NEAR(kept.Find("Gate")->transform()->localPosition().x, 3, 1e-4);
  EXPECT_FALSE(kept.Find("Den"));
  // Under this name a copy would turn up that had been spawned but not renamed.
  EXPECT_FALSE(kept.Find("Pup(Clone)"));
}

TEST(UprightOnContact, StandsUpOnceWhenTheOtherPropBumpsItAndGoesWithItsParentOnTheResetKey) {
  TestWorld world{{"scenes/yard.yaml", StoryScene(R"(
  - {name: Hidden, active: false}
  - name: Post
    children:
      - name: Sign
        position: [0, 0, 9]
        rotation: [0, 0, 40]
        components: [{BoxCollider: {}}, {AudioSource: {}}, {UprightOnContact: {revealObject: Hidden}}]
  - name: ContactPropName
    position: [6, 0, 9]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}]
)")}};
  ASSERT_TRUE(world.Load("yard"));
  // Stored after the load but before the first frame, in which the scripts start. If the sign did
  // not clear the value at its start, it would take Post away at once.
  Store(world)->SetInt("UprightResetKey", 1);  // left over from an earlier visit: cleared at start
  world.Frames(2);
  ASSERT_TRUE(world.Find("Post"));
  Bump(world, "ContactPropName", Vector3(0.4f, 0, 9));
  EXPECT_TRUE(Shown(world, "Hidden"));
  EXPECT_NEAR(world.Find("Post/Sign")->transform()->eulerAngles().z, 0, 1e-3);
  EXPECT_TRUE(GetField(world.Find("Post/Sign"), "UprightOnContact", "fired").AsBool());

  // The same value now arrives after the start, so it counts as a real reset. The parent Post
  // goes, and the sign with it.
  Store(world)->SetInt("UprightResetKey", 1);
  world.Frames(2);
  EXPECT_FALSE(world.Find("Post"));
}

/// A hinged prop that rings a knock on each hit.
const std::string kHinge = R"(
  - name: Hinge
    components:
      - AudioSource: {}
      - BreakableJointProp: {hingeBody: Hinge/Body, creakObject: Hinge/Creak, hitClipA: sound/props/knock.wav,
                             hitClipB: sound/props/knock.wav, hitClipC: sound/props/knock.wav}
    children:
      - {name: Body, components: [{Rigidbody: {isKinematic: true}}]}
      - {name: Creak, components: [{AudioSource: {}}]}
)";

// A new fixture is built for each TEST_F, so counts and destroyed objects do not carry over. Both
// the mouth and the bell name Hinge as their counter holder, so that one object shows what was
// recorded. The mouth lies at height 0 and the bell at 5, which lets a test hit one without
// touching the other.
struct Tally : ::testing::Test {
  TestWorld world{{"scenes/tally.yaml", StoryScene(kHinge + R"(
  - name: Shelf
    children:
      - name: Mouth
        position: [0, 0, 9]
        components: [{BoxCollider: {isTrigger: true}}, {ReparentOnContact: {counterHolder: Hinge, replacement: Stump}}]
  - {name: Stump, active: false}
  - name: Bell
    position: [0, 5, 9]
    components: [{BoxCollider: {}}, {NameFilterTrigger: {counterHolder: Hinge}}]
  - name: PropContact(Clone)
    position: [6, 0, 9]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}]
)")}};
  int Hinge(const char* field) { return GetField(world.Find("Hinge"), "BreakableJointProp", field).AsInt(); }
};

/// The hinged prop rang one of its hits since the last look; the look silences it.
bool Rang(const TestWorld& world) {
  const Ref<AudioSource> sound = world.Find("Hinge")->GetComponent<AudioSource>();
  const bool playing = sound->isPlaying();
  // Without the stop, a knock still ringing from an earlier hit would be taken for a new one at
  // the next look.
  sound->Stop();
  return playing;
}

TEST_F(Tally, AThrownPropIsSwallowedCountedAndReplacedInThePlace) {
  ASSERT_TRUE(world.Load("tally"));
  world.Frames(1);
  // This is a field of the script itself, which the script has to respect when the contact comes.
  SetField(world.Find("Shelf/Mouth"), "ReparentOnContact", "disabled", true);
  Bump(world, "PropContact(Clone)", Vector3(0, 0, 9));
  EXPECT_EQ(Hinge("hitCount"), 0);  // a disabled mouth lets it be
  // Moved out again before the mouth is enabled, so that the next bump is a fresh contact and not
  // a lasting one.
  Bump(world, "PropContact(Clone)", Vector3(6, 0, 9));
  SetField(world.Find("Shelf/Mouth"), "ReparentOnContact", "disabled", false);
  Bump(world, "PropContact(Clone)", Vector3(0, 0, 9));
  EXPECT_FALSE(world.Find("PropContact(Clone)"));
  // Still 1 after two bumps, because the first met the disabled mouth and was not counted.
  EXPECT_EQ(Hinge("hitCount"), 1);
  EXPECT_FALSE(world.Find("Shelf/Mouth"));
  // Stump stood at the top of the scene and is now found below Shelf, so it was both shown and
  // moved under the mouth's parent.
  EXPECT_TRUE(Shown(world, "Shelf/Stump"));
}

TEST_F(Tally, EveryBumpOfAThrownPropRingsARandomHit) {
  ASSERT_TRUE(world.Load("tally"));
  world.Frames(1);
  for (int bump = 1; bump <= 2; ++bump) {
    // The bell hangs at height 5, so 4.6 brings the ball against it from slightly below its
    // middle.
    Bump(world, "PropContact(Clone)", Vector3(0, 4.6f, 9));
    Bump(world, "PropContact(Clone)", Vector3(6, 4.6f, 9));
    // The bell is solid and can push the ball away, and without gravity a push would keep it
    // drifting. Clearing the speed gives the second round the same start as the first.
    world.Find("PropContact(Clone)")->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
    EXPECT_TRUE(Rang(world)) << bump;
  }
  EXPECT_TRUE(world.Logged("TallyHitLog"));
}

TEST(MessageForwarder, PassesItsMessageOnWhenCalledAndSendsNothingWithoutAScriptName) {
  TestWorld world{{"scenes/relay.yaml", StoryScene(kHinge + R"(
  - name: Relay
    components: [{MessageForwarder: {scriptName: BreakableJointProp, messageName: PlayRandomHit, target: Hinge}}]
)")}};
  ASSERT_TRUE(world.Load("relay"));
  world.Frames(1);
  // Confirms that the hinge is silent before the call, so the sound after it comes from the
  // forwarder.
  EXPECT_FALSE(Rang(world));
  Call(world.Find("Relay"), "MessageForwarder", "Forward");
  EXPECT_TRUE(Rang(world));
  SetField(world.Find("Relay"), "MessageForwarder", "scriptName", std::string());
  // The expected exception is caught here, so the test can go on to show that no hit was played
  // either.
  EXPECT_ANY_THROW(Call(world.Find("Relay"), "MessageForwarder", "Forward"));  // no component: null reference
  EXPECT_FALSE(Rang(world));
}

}  // namespace
