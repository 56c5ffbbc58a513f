// The followers on the real engine: the companion chases, walks the trail, calls out and is put back
// by its figure, follows the player through an exit and fetches an item for a takeover zone; the
// encounter creature holds the player until its figure lets go, hurts, is stomped and breaks up.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation.h"
#include "engine/audio/audio.h"
#include "engine/input/input_feed.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/graphic.h"
#include "follower_fixture.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/camera/camera_takeover.h"
#include "state/exits/scene_exit_door.h"
#include "support/script_access.h"

namespace {

using follower_test::FollowerWorld;
using follower_test::SceneBody;
using player::PlayerControllerB;

/// The player with its companion, spawned as the player spawns it, in the scene "Yard".
struct CompanionWorld : FollowerWorld {
  explicit CompanionWorld(const std::string& extra = "") : FollowerWorld(SceneBody("Yard", extra), "Yard") {
    player->SpawnCompanion();
    test.Frames(1);
  }
};

TEST(Companion, SpawnedByThePlayerItRenamesItselfAndASecondCopyGoes) {
  CompanionWorld w;
  const Ref<PlayerControllerB> companion = w.Companion();
  EXPECT_EQ(companion->transform()->parent()->gameObject(), w.test.Find(names::PersistentRoot));
  EXPECT_EQ(w.player->store->GetInt(std::string(names::CompanionPresent)), 1);
  EXPECT_EQ(companion->target, w.player->gameObject());

  // A companion placed in a scene while one is present is a duplicate.
  w.test.Write("scenes/Shed.yaml", "objects:\n  - {name: Copy, prefab: prefabs/followers/companion.yaml}\n");
  SceneManager::LoadScene("Shed", LoadSceneMode::Additive);
  w.test.Frames(2);
  EXPECT_EQ(FindObjectsOfType<PlayerControllerB>().Count(), 1);
  EXPECT_TRUE(companion);
}

TEST(Companion, ChaseLawSpeedsUpTowardTheTargetAndBrakesTwiceAsHardOnItsRight) {
  CompanionWorld w;
  const Ref<PlayerControllerB> companion = w.Companion();
  struct Case {
    float x;  // the player stands at 0; the braking zone is 3 wide on each side
    float speedBefore, speedAfter;
  };
  // One frame at 60 frames a second is one reference frame.
  for (const Case c :
       {Case{-5, 0, 0.06f}, Case{-1, 1, 0.95f}, Case{1, 1, 0.9f}, Case{5, 0, -0.06f}, Case{0, 1, 1}}) {
    companion->transform()->SetPosition({c.x, 0.01f, 10});
    companion->speedX = c.speedBefore;
    w.test.Frames(1);
    EXPECT_NEAR(companion->speedX, c.speedAfter, 1e-4f) << "at x " << c.x;
  }
}

TEST(Companion, StandingExactlyAtItsTargetKeepsItsHeading) {
  CompanionWorld w;
  const Ref<PlayerControllerB> companion = w.Companion();
  companion->active = false;
  for (int heading : {-1, 1}) {
    companion->direction = heading;
    companion->PlaceAtPlayer();
    companion->active = false;
    w.test.Frames(1);
    EXPECT_EQ(companion->direction, heading);
  }
  companion->transform()->SetPosition({-2, 1, 10});  // left of the player: it faces right
  w.test.Frames(1);
  EXPECT_EQ(companion->direction, 1);
}

TEST(Companion, OnTheTrailItWaitsUntilTheBufferHasFilledBehindTheNewestSample) {
  CompanionWorld w;
  const Ref<PlayerControllerB> companion = w.Companion();
  companion->moveMode = 1;
  companion->trailRate = 6;  // a sample every ten frames
  companion->trailDelay = 3;
  companion->transform()->SetPosition({-4, 3, 10});
  w.test.Seconds(0.4);  // samples 0 to 2: the sample three behind the newest is still empty
  EXPECT_EQ(companion->transform()->position(), Vector3(-4, 3, 10)) << "no trail step, no fall";
  EXPECT_FALSE(companion->trailX[20].has_value());
  w.test.Seconds(1.5);
  EXPECT_GT(companion->transform()->position().x, -3) << "walking to where the player was";
}

TEST(Companion, LeftBehindItCallsOutAndItsFigurePutsItBackBesideThePlayer) {
  CompanionWorld w;
  const Ref<PlayerControllerB> companion = w.Companion();
  companion->transform()->SetPosition({-15, 0.01f, 10});
  w.test.Frames(1);
  EXPECT_TRUE(companion->calledOut);
  const Ref<skeletal::AnimationState> state = companion->visual->GetComponent<SkeletonAnimation>()->state();
  ASSERT_TRUE(state->GetCurrent(1));
  EXPECT_EQ(state->GetCurrent(1)->animationName(), "call_out");
  w.test.Seconds(1);  // the call-out keys WarpEvent at 0.8 s
  EXPECT_FALSE(companion->calledOut);
  EXPECT_NEAR(companion->transform()->position().x, w.player->transform()->position().x, 0.2f);
}

TEST(Companion, FollowsThePlayerThroughAnExitAndFetchesAnItemForATakeoverZone) {
  // The way on to the meadow, at the yard's right.
  CompanionWorld w(R"(
  - name: MeadowExit
    position: [10, 1.5, 9]
    components:
      - BoxCollider: {size: [1.2, 3, 4], isTrigger: true}
      - ExitTrigger: {targetScene: Meadow, singleSceneLoad: true, pushOutward: false, entryPosition: [0, 0, 9]}
)");
  const Ref<PlayerControllerB> companion = w.Companion();
  w.test.Write(
      "prefabs/gift.yaml",
      "objects:\n  - name: Gift\n    components: [{Rigidbody: {useGravity: false}}, {SphereCollider: {}}]\n");
  w.test.Write("scenes/Meadow.yaml", "objects:\n" + SceneBody("Meadow", R"(
  - {name: HideOnEngage}
  - name: IndicatorObject
    components:
      - MeshRenderer: {enabled: false}
      - Animation: {clips: [animation/prompt/PromptShowClip.clip.yaml, animation/prompt/PromptHideClip.clip.yaml], playAutomatically: false}
  - {name: Shelf, position: [12, 0, 9]}
  - name: Zone
    position: [8, 1, 9]
    components:
      - BoxCollider: {isTrigger: true}
      - AudioSource: {}
      - CameraTakeover: {companionMode: true, companionTarget: Shelf, itemPrefab: prefabs/gift.yaml,
                         spawnPoint: [12, 2, 9], hideOnEngage: HideOnEngage, lockShowsHudExtras: false}
)"));
  ASSERT_TRUE(w.WalkTo(6));
  w.test.Seconds(3);
  EXPECT_GT(companion->transform()->position().x, 2) << "it chased the player";

  // On into the exit, and through it.
  ASSERT_TRUE(w.WalkUntil(KeyCode::RightArrow, [&] { return bool(w.test.Find("Meadow")); }));
  EXPECT_FALSE(w.test.Find("Yard"));
  w.test.Seconds(0.5);  // the door settles the player at the way in, and the companion beside it
  ASSERT_TRUE(companion) << "the companion came along";
  EXPECT_NEAR(w.PlayerX(), 0, 0.1f);
  EXPECT_NEAR(companion->transform()->position().x, w.PlayerX(), 0.5f);
  EXPECT_NEAR(companion->transform()->position().z, 10, 1e-3f);
  for (int i = 0; i < 600 && !w.player->controlsEnabled; ++i) w.test.Frames(1);
  EXPECT_TRUE(w.player->controlsEnabled) << "arrived";

  // The player walks into the zone and presses the use key.
  const Ref<player::CameraTakeover> zone = w.test.Find("Zone")->GetComponent<player::CameraTakeover>();
  ASSERT_TRUE(w.WalkUntil(KeyCode::RightArrow, [&] { return zone->playerInside; }));
  w.test.Frames(2);
  InputFeed::KeyDown(KeyCode::Space);
  w.test.Frames(1);
  EXPECT_TRUE(zone->cameraTaken);
  EXPECT_EQ(companion->target, w.test.Find("Shelf"));
  InputFeed::KeyUp(KeyCode::Space);
  ASSERT_TRUE(w.test.Find("Meadow"));
  for (int i = 0; i < 900 && !companion->launched; ++i) w.test.Frames(1);
  ASSERT_TRUE(companion->launched) << "it reached the shelf and braked";
  EXPECT_GT(companion->transform()->position().x, 10);
  EXPECT_FALSE(w.player->controlsEnabled);

  w.test.Seconds(2.6);  // FinishLaunch: the player is free again and the item comes
  EXPECT_TRUE(w.player->controlsEnabled);
  const Ref<GameObject> gift = w.test.Find("Gift");
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->transform()->parent()->gameObject(), w.test.Find("Meadow"));
  EXPECT_NEAR(gift->GetComponent<Rigidbody>()->velocity().y, 7, 1e-3f);
  EXPECT_TRUE(companion->launching);
  EXPECT_EQ(companion->target, w.player->gameObject()) << "and it chases the player again";
  EXPECT_EQ(companion->brakeDistance, 3);
  w.test.Seconds(1.5);
  EXPECT_FALSE(companion->launching);
  EXPECT_FALSE(zone->cameraTaken && companion->launched);
}

/// The player beside an encounter creature in the scene "Den", its holder shown by the wait animation.
/// The cover is clear and off from the start: while it covers the screen the creature neither turns the
/// camera to itself nor starts its music.
struct EncounterWorld : FollowerWorld {
  /// `creature` adds settings to its PlayerControllerB.
  explicit EncounterWorld(bool unlocked = true, const std::string& creature = "")
      : FollowerWorld(SceneBody("Den", R"(
  - {name: Wreck}
  - {name: Holder, active: false}
  - name: ItemCloneC
    position: [-30, 5, 9]
    components: [{Rigidbody: {isKinematic: true}}, {SphereCollider: {radius: 0.3}}]
    children:
      - name: ItemHolderName
        children:
          - name: ItemTriggerName
            components:
              - BoxCollider: {isTrigger: true}
              - PickupItem: {item: ItemCloneC, pickupEffect: ItemCloneC/ItemHolderName/ItemTriggerName/Sparkle}
            children: [{name: Sparkle, active: false}]
  - name: Creature
    prefab: prefabs/followers/creature.yaml
    position: [3, 0, 9]
    set: {.: {PlayerControllerB: {holder: Holder, musicClip: music/mill.wav, wreckPrefab: Wreck, debrisPrefabs: [Wreck, ItemCloneC, Wreck])" +
                                           creature + R"(}}}
)"),
                      "Den", false) {
    if (unlocked) player->store->SetInt(std::string(names::MilestoneSetKey4), 1);
  }
  /// The music that the hub's first player plays, if any.
  std::string Music() {
    const Ref<AudioSource> source = test.Find(names::MusicObjectA)->GetComponent<AudioSource>();
    return source->isPlaying() && source->clip() ? source->clip()->name() : "";
  }
  Ref<PlayerControllerB> Creature() {
    const Ref<GameObject> object = test.Find("Creature");
    return object ? object->GetComponent<PlayerControllerB>() : Ref<PlayerControllerB>();
  }
};

TEST(Encounter, ExistsOnlyWhileUnlockedAndNotYetDone) {
  struct Case {
    int unlock, done;
    bool exists;
  };
  for (const Case c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
    FollowerWorld w(SceneBody("Den"), "Den");
    w.player->store->SetInt(std::string(names::MilestoneSetKey4), c.unlock);
    w.player->store->SetInt("EncounterDoneKeyPrefixDen", c.done);
    w.test.Write("scenes/Den2.yaml",
                 "objects:\n  - {name: Creature, prefab: prefabs/followers/creature.yaml}\n");
    SceneManager::LoadScene("Den2", LoadSceneMode::Additive);
    w.test.Frames(2);
    EXPECT_EQ(bool(w.test.Find("Creature")), c.exists) << c.unlock << " " << c.done;
  }
}

TEST(Encounter, HoldsThePlayerUntilItsWaitAnimationLetsGoThenHurtsOnContact) {
  EncounterWorld w;
  const Ref<PlayerControllerB> creature = w.Creature();
  ASSERT_TRUE(creature);
  SetScriptField(creature->visual->GetComponent("SkeletonAnimationDriver"), "loopSound",
                 AudioClip::Create("Hum", 44100, 1, 44100, false));
  w.test.Seconds(1.5);
  EXPECT_FALSE(w.player->controlsEnabled) << "held while it waits";
  EXPECT_FALSE(creature->active);
  EXPECT_TRUE(w.test.Find("Holder")) << "the wait animation showed the holder";
  w.test.Seconds(0.7);  // ReleaseEvent at 2 s
  EXPECT_TRUE(creature->active);
  EXPECT_FALSE(creature->hold);
  EXPECT_TRUE(w.player->controlsEnabled);
  EXPECT_TRUE(creature->GetComponent<AudioSource>()->isPlaying()) << "its loop started";
  EXPECT_EQ(w.Music(), "mill") << "and its music, on the hub's music player";

  // The player walks into it; a contact that is no stomp hurts. At health 1 the creature's sound stops
  // as it hurts.
  w.player->health = 1;
  ASSERT_TRUE(w.WalkUntil(KeyCode::RightArrow,
                          [&] { return w.player->lastTriggerObject == creature->gameObject(); }));
  w.test.Frames(1);
  EXPECT_FALSE(creature->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(creature->lives, 5) << "touching is not stomping";
}

TEST(Encounter, IsStompedFromAboveAndBreaksUpOnceItsLivesAreUsed) {
  EncounterWorld w(true, ", lives: 1");
  const Ref<PlayerControllerB> creature = w.Creature();
  w.test.Seconds(2.3);  // its wait animation lets the player go
  ASSERT_TRUE(creature->active);
  ASSERT_TRUE(w.player->controlsEnabled);

  // The player walks up to it and, once it is near, hops and comes down on it.
  const auto gap = [&] { return creature->transform()->position().x - w.PlayerX(); };
  const auto hold = [](KeyCode key, bool down) { down ? InputFeed::KeyDown(key) : InputFeed::KeyUp(key); };
  for (int stomp = 1; stomp <= 2; ++stomp) {
    SCOPED_TRACE(stomp);
    for (int i = 0; i < 600 && creature->lives == 2 - stomp; ++i) {
      const bool standing = !w.player->isJumping && w.player->isGrounded;
      const bool near = std::fabs(gap()) < 1.6f;
      hold(KeyCode::UpArrow, standing && near);
      hold(KeyCode::RightArrow, standing && !near && gap() > 0);
      hold(KeyCode::LeftArrow, standing && !near && gap() < 0);
      w.test.Frames(1);
    }
    for (const KeyCode key : {KeyCode::UpArrow, KeyCode::RightArrow, KeyCode::LeftArrow}) hold(key, false);
    EXPECT_EQ(creature->lives, 1 - stomp);
    EXPECT_GT(w.player->body->velocity().y, 10) << "the stomp bounced the player";
    w.test.Seconds(1);
  }
  EXPECT_FALSE(creature->active);
  EXPECT_FALSE(creature->visual->activeSelf());
  EXPECT_EQ(w.player->store->GetInt("EncounterDoneKeyPrefixDen"), 1);
  // The piece that carries a pickup (the third of the pickup debris names) let its item go, and the item
  // knows the creature it came from.
  const Ref<GameObject> loot = w.test.Find("Den")->transform()->Find("ItemCloneC(Clone)")->gameObject();
  EXPECT_FALSE(loot->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_EQ(test_support::GetField(loot->transform()->Find("ItemHolderName/ItemTriggerName")->gameObject(),
                                   "PickupItem", "source")
                .AsObject()
                .Get(),
            creature->gameObject().Get());
  w.test.Seconds(2.5);
  EXPECT_FALSE(creature) << "gone for good";
  EXPECT_EQ(w.Music(), "") << "its music went with it";
  int wrecks = 0;
  for (const Ref<Transform>& t : w.test.Find("Den")->transform()->GetComponentsInChildren<Transform>())
    if (t->gameObject()->name() == "Wreck(Clone)") ++wrecks;
  EXPECT_EQ(wrecks, 2) << "both debris pieces were parented to the scene's root";
}

}  // namespace

namespace {

constexpr const char* kAnimatorFollower = R"(
  - {name: FollowerVisualObject, components: [{Animator: {}}, {AudioSource: {}}]}
  - name: Follower
    position: [-3, 0.01, 9]
    components:
      - CharacterController: {radius: 0.3, height: 1, center: [0, 0.5, 0]}
      - AudioSource: {}
      - PlayerControllerA: {active: true}
)";

Ref<MonoBehaviour> AnimatorFollower(FollowerWorld& w) {
  return w.test.Find("Follower")->GetComponent("PlayerControllerA").As<MonoBehaviour>();
}

TEST(AnimatorFollower, ChasesFromStartAndStandingAtItsTargetKeepsItsHeading) {
  FollowerWorld w(SceneBody("Yard", kAnimatorFollower), "Yard");
  const Ref<MonoBehaviour> follower = AnimatorFollower(w);
  w.test.Seconds(1);
  EXPECT_TRUE(w.player->followerPresent);
  EXPECT_GT(ScriptField(follower, "speedX").AsFloat(), 0.5f) << "it walks right, to the player";
  EXPECT_EQ(ScriptField(follower, "direction").AsInt(), 1);

  SetScriptField(follower, "following", false);
  follower->transform()->SetPosition({0, 0.01f, 9});  // exactly at the player's x
  w.test.Frames(2);
  EXPECT_EQ(ScriptField(follower, "direction").AsInt(), 1);
  EXPECT_EQ(ScriptField(follower, "speedX").AsFloat(), 0);
}

TEST(AnimatorFollower, ASecondOneGoesAndAStandingOneLeavesWithTheCover) {
  FollowerWorld w(SceneBody("Yard", kAnimatorFollower), "Yard");
  w.test.Write("scenes/Shed.yaml", std::string("objects:") + R"(
  - name: Second
    components:
      - CharacterController: {}
      - PlayerControllerA: {}
)");
  SceneManager::LoadScene("Shed", LoadSceneMode::Additive);
  w.test.Frames(2);
  EXPECT_FALSE(w.test.Find("Second"));
  ASSERT_TRUE(w.test.Find("Follower"));

  // Following the player it stays under the cover; standing, it goes once the cover is half drawn,
  // unless the door is fading in.
  const Ref<Image> cover = w.test.Find(names::OverlayObject)->GetComponent<Image>();
  const Ref<state::SceneExitDoor> door =
      w.test.Find(names::OverlayObject)->GetComponent<state::SceneExitDoor>();
  door->SetEnabled(false);
  cover->color = Color(0, 0, 0, 0.5f);
  w.test.Frames(2);
  ASSERT_TRUE(w.test.Find("Follower"));
  SetScriptField(AnimatorFollower(w), "following", false);
  w.test.Frames(2);
  ASSERT_TRUE(w.test.Find("Follower")) << "the door is fading in";
  door->fadingIn = false;
  w.test.Frames(2);
  EXPECT_FALSE(w.test.Find("Follower"));
}

}  // namespace
