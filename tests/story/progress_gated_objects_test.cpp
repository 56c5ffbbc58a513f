// Scene objects that put themselves into the state of saved progress when the scene loads again.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/render/camera.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Both keys hold the value 1, so the clip changes nothing in the scene. It just runs for two
// seconds, long enough for a test to ask which clip is playing.
const char* kClip = "curves: [{property: Transform.localScale.y, keys: [[0, 1], [2, 1]]}]\n";

// A clip is played under its file name without the endings, so these names must match the ones the
// scripts and the checks use.
TestWorld ClipWorld() {
  return TestWorld{{"animation/TokenIdleClip.clip.yaml", kClip},
                   {"animation/TokenPartnerClip.clip.yaml", kClip},
                   {"animation/TokenCollectClip.clip.yaml", kClip},
                   {"animation/Swing.clip.yaml", kClip},
                   {"animation/Rest.clip.yaml", kClip},
                   {"animation/CameraCueClip.clip.yaml", kClip}};
}

/// Moves the dynamic body `name` to `at` and lets the contacts follow.
void Bump(TestWorld& world, std::string_view name, Vector3 at) {
  world.Find(name)->transform()->SetPosition(at);
  world.Frames(2);
}

// Asks for one clip by name, since an object here may hold several and a wrong one could be
// running.
bool Playing(TestWorld& world, std::string_view object, const char* clip) {
  return world.Find(object)->GetComponent<Animation>()->IsPlaying(clip);
}

TEST(CollectibleToken, TakenByAThrownPropOnlyWhileThePlayerStandsStrictlyInsideItsRange) {
  TestWorld world = ClipWorld();
  // The index of -7 becomes part of the stored key, minus sign included, which gives
  // TokenKeyPrefix-7. The range from -4 to 4 is about where the player stands, not about where the
  // prop hits.
  WriteTwoVisits(world, "vault", R"(
  - name: Twin
    components: [{Animation: {clips: [animation/TokenPartnerClip.clip.yaml], playAutomatically: false}}]
  - {name: Prize, active: false}
  - name: Token
    position: [0, 0, 9]
    components:
      - BoxCollider: {isTrigger: true}
      - AudioSource: {}
      - Animation: {clips: [animation/TokenIdleClip.clip.yaml, animation/TokenCollectClip.clip.yaml],
                    playAutomatically: false}
      - CollectibleToken: {partner: Twin, shownObject: Prize, index: -7, minX: -4, maxX: 4}
  - name: PropContact(Clone)
    position: [6, 0, 9]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}]
  - name: Stone
    position: [6, 3, 9]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}]
)");
  ASSERT_TRUE(world.Load("vault"));
  world.Frames(1);
  EXPECT_TRUE(Playing(world, "Token", "TokenIdleClip"));
  EXPECT_TRUE(Playing(world, "Twin", "TokenPartnerClip"));
  Bump(world, "Stone", Vector3(0, 0, 9));  // another name: ignored and left whole
  EXPECT_TRUE(world.Find("Stone"));
  // Cleared away, so the stone does not lie on the token when the thrown prop arrives.
  Bump(world, "Stone", Vector3(6, 3, 9));
  for (const float x : {-4.0f, 4.0f}) {  // the ends of the range do not count
    Walk(world, x);
    Bump(world, "PropContact(Clone)", Vector3(0, 0, 9));
    // Taken out again after each try, so that the next bump is a new contact.
    Bump(world, "PropContact(Clone)", Vector3(6, 0, 9));
    EXPECT_TRUE(world.Find("PropContact(Clone)")) << x;
  }
  // Just inside the upper end of 4, where the same throw was refused.
  Walk(world, 3.9f);
  Bump(world, "PropContact(Clone)", Vector3(0, 0, 9));
  EXPECT_FALSE(world.Find("PropContact(Clone)"));
  EXPECT_TRUE(Playing(world, "Token", "TokenCollectClip"));
  EXPECT_EQ(Store(world)->GetInt("TokenKeyPrefix-7"), 1);

  // The scene is built anew, so the token and a new prop are back, while the stored key still says
  // that the token was taken.
  ASSERT_TRUE(world.Load("vault-again"));
  world.Frames(1);
  EXPECT_FALSE(world.Find("Token")->GetComponent<Animation>()->isPlaying());
  EXPECT_FALSE(Shown(world, "Twin"));
  Bump(world, "PropContact(Clone)", Vector3(0, 0, 9));
  EXPECT_TRUE(world.Find("PropContact(Clone)"));  // taken before: nothing more to take
  // The prize starts inactive, and the clips written for this test carry no events, so the reveal
  // is called by name.
  Call(world.Find("Token"), "CollectibleToken", "Reveal");
  EXPECT_TRUE(Shown(world, "Prize"));
}

TEST(SavedPoseRestorer, AKnockedObjectRestsWhereItWasKnockedOnLaterVisits) {
  TestWorld world;
  WriteTwoVisits(world, "shed", R"(
  - {name: Shadow}
  - name: Crate
    position: [0, 0, 9]
    rotation: [10, 20, 0]
    components:
      - BoxCollider: {}
      - SavedPoseRestorer: {restPosition: [3, -1, 50], restEuler: [70, 70, 90], hideObject: Shadow}
  - name: HitterNameC
    position: [6, 0, 9]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}]
)");
  ASSERT_TRUE(world.Load("shed"));
  // The scene's name becomes the middle of the pose key, as in SceneFlagPrefix, Shed,
  // PoseKeySuffix. It has to be stored before the first frame runs the scripts.
  Store(world)->SetString("CurrentScene", "Shed");
  world.Frames(1);
  Bump(world, "HitterNameC", Vector3(0.6f, 0, 9));
  EXPECT_EQ(Store(world)->GetInt("SceneFlagPrefixShedPoseKeySuffix"), 1);
  EXPECT_EQ(world.Find("Crate")->transform()->localPosition().z, 9);  // nothing moves during the visit

  ASSERT_TRUE(world.Load("shed-again"));
  world.Frames(1);
  const Ref<Transform> crate = world.Find("Crate")->transform();
  // x and y come from the rest position, but z stays at the crate's own 9 and does not become 50.
  EXPECT_EQ(crate->localPosition(), Vector3(3, -1, 9));
  const Vector3 euler = crate->eulerAngles();
  // Of the rest angles only z is taken over: 70, 70, 90 on a crate at 10, 20, 0 gives 10, 20, 90.
  EXPECT_NEAR(euler.x, 10, 1e-3);
  EXPECT_NEAR(euler.y, 20, 1e-3);
  EXPECT_NEAR(euler.z, 90, 1e-3);
  EXPECT_FALSE(Shown(world, "Shadow"));
}

TEST(GatedAnimationTrigger, PlaysOnceItsKeyAllowsAndShowsItsEndWithTheControlsFreeLater) {
  TestWorld world = ClipWorld();
  WriteTwoVisits(world, "bridge", R"(
  - name: Drawbridge
    components:
      - Animation: {clips: [animation/Swing.clip.yaml, animation/Rest.clip.yaml], playAutomatically: false}
      - GatedAnimationTrigger: {clip: Swing, doneClip: Rest, requiredKey: Lever}
)");
  ASSERT_TRUE(world.Load("bridge"));
  // The done key is made of this name, the object's name and a suffix, so it reads
  // BridgeDrawbridgeAnimationDoneSuffix.
  Store(world)->SetString("CurrentScene", "Bridge");
  world.Frames(1);
  EXPECT_FALSE(world.Find("Drawbridge")->GetComponent<Animation>()->isPlaying());  // the lever is still 0
  // A refused visit must not be recorded as done, or the swing would be skipped once the lever is
  // pulled.
  EXPECT_EQ(Store(world)->GetInt("BridgeDrawbridgeAnimationDoneSuffix"), 0);

  Store(world)->SetInt("Lever", 1);
  ASSERT_TRUE(world.Load("bridge-again"));
  world.Frames(1);
  EXPECT_TRUE(Playing(world, "Drawbridge", "Swing"));
  EXPECT_EQ(Store(world)->GetInt("BridgeDrawbridgeAnimationDoneSuffix"), 1);
  // The same scene is loaded a second time. What differs is the done key stored by the visit
  // before, and it turns Swing into Rest.
  ASSERT_TRUE(world.Load("bridge-again"));
  world.Frames(1);
  EXPECT_TRUE(Playing(world, "Drawbridge", "Rest"));
  // Having shown the end pose, the script switches itself off, yet the call below still reaches
  // its method.
  EXPECT_FALSE(GetField(world.Find("Drawbridge"), "GatedAnimationTrigger", "enabled").AsBool());
  Call(world.Find("Drawbridge"), "GatedAnimationTrigger", "LockPlayer");  // the clip's event
  EXPECT_FALSE(Player(world)->controlsEnabled);
}

TEST(DelayedFlagDestroy, SeenDuringTheFirstVisitOnly) {
  TestWorld world;
  WriteTwoVisits(world, "porch",
                 "\n  - {name: Note, components: [{DelayedFlagDestroy: {key: NoteSeen, destroyIfSet: true, "
                 "delay: 0.5}}]}\n");
  ASSERT_TRUE(world.Load("porch"));
  // Split at 0.4 and 0.6 seconds, the two waits lie on either side of the delay of 0.5.
  world.Seconds(0.4);
  EXPECT_EQ(Store(world)->GetInt("NoteSeen"), 0);
  world.Seconds(0.2);
  EXPECT_EQ(Store(world)->GetInt("NoteSeen"), 1);
  // The key has just been set by this very object, which must not count as already seen. It is
  // removed on the next visit, when the key is found at the start.
  EXPECT_TRUE(world.Find("Note"));

  ASSERT_TRUE(world.Load("porch-again"));
  world.Seconds(0.4);
  EXPECT_TRUE(world.Find("Note"));  // it goes only after its delay
  world.Seconds(0.2);
  EXPECT_FALSE(world.Find("Note"));
}

TEST(GatedAnimatedObject, AThrownPropBreaksItOpenAndRecordsTheJoint) {
  TestWorld world = ClipWorld();
  // KEEP stands in for the one setting that differs, so both scenes come from the same text.
  const std::string scene = R"(
  - name: Door
    components: [{Animation: {clip: animation/Swing.clip.yaml, clips: [animation/Swing.clip.yaml], playAutomatically: false}}]
  - {name: Treasure, components: [{AudioSource: {}}]}
  - {name: Chime, components: [{AudioSource: {}}]}
  - {name: Boards}
  - {name: GroupA}
  - {name: GroupB}
  - {name: GroupC}
  - name: Latch
    position: [0, 0, 9]
    components:
      - BoxCollider: {isTrigger: true}
      - GatedAnimatedObject: {revealObject: Treasure, animatedObject: Door, soundObject: Chime, hideOnContact: Boards,
                              groupA: GroupA, groupB: GroupB, groupC: GroupC, keepAtStart: KEEP}
  - name: PropContact(Clone)
    position: [6, 0, 9]
    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}]
)";
  std::string kept = scene;
  // The search is case-sensitive and so passes over keepAtStart to the capitals. Were the word
  // missing, replace would throw instead of leaving the text unchanged.
  kept.replace(kept.find("KEEP"), 4, "true");
  world.Write("scenes/latch.yaml", StoryScene(kept));
  ASSERT_TRUE(world.Load("latch"));
  world.Frames(1);
  // The scene lists the treasure as active, so the latch hid it at its start.
  EXPECT_FALSE(Shown(world, "Treasure"));
  Bump(world, "PropContact(Clone)", Vector3(0, 0, 9));
  EXPECT_TRUE(Shown(world, "Treasure"));
  EXPECT_TRUE(Playing(world, "Door", "Swing"));
  EXPECT_FALSE(Shown(world, "Boards"));
  EXPECT_FALSE(Shown(world, "GroupC"));
  EXPECT_TRUE(Shown(world, "GroupA"));
  // The latch hides itself along with the boards and GroupC, while GroupA stays in view.
  EXPECT_FALSE(Shown(world, "Latch"));
  EXPECT_EQ(Store(world)->GetInt("JointBrokenKey"), 1);

  std::string hidden = scene;
  hidden.replace(hidden.find("KEEP"), 4, "false");
  world.Write("scenes/latch-hidden.yaml", "objects:" + hidden);
  // The joint key is still 1 from the first scene, so this load shows a broken joint together with
  // keepAtStart false.
  ASSERT_TRUE(world.Load("latch-hidden"));
  world.Frames(1);
  for (const char* name : {"GroupA", "GroupB", "GroupC", "Latch"}) EXPECT_FALSE(Shown(world, name)) << name;
}

TEST(OneShotAnimationTrigger, TheCueRunsOnlyWhileTheCarrierIsInItsScene) {
  TestWorld world = ClipWorld();
  // The cue is told only what to remove. It has no setting for the camera, so it has to find the
  // camera and its animation itself.
  const std::string scene = R"(
  - name: Camera
    tag: MainCamera
    components:
      - Camera: {orthographic: true}
      - Animation: {clips: [animation/CameraCueClip.clip.yaml], playAutomatically: false}
  - {name: Rubble}
  - {name: Cue, components: [{OneShotAnimationTrigger: {removeObject: Rubble}}]}
)";
  world.Write("scenes/quay.yaml", StoryScene(scene));
  // The same objects plus the carrier, whose presence is the one condition the cue needs.
  world.Write("scenes/quay-carrier.yaml", "objects:" + scene + "  - {name: CarrierActiveName}\n");
  ASSERT_TRUE(world.Load("quay"));
  world.Frames(1);
  // Without the carrier the cue hides itself and must leave the rubble alone.
  EXPECT_FALSE(Shown(world, "Cue"));
  EXPECT_TRUE(world.Find("Rubble"));

  ASSERT_TRUE(world.Load("quay-carrier"));
  world.Frames(1);
  EXPECT_TRUE(Shown(world, "Cue"));
  EXPECT_FALSE(world.Find("Rubble"));
  EXPECT_TRUE(Playing(world, "Camera", "CameraCueClip"));
}

}  // namespace
