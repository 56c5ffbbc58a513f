// What a set piece leaves behind once the player has control again, and the height watcher.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// Tests components that act when a set piece ends, and one that watches a height. RunSetPiece
// holds the player's levelInputBlock for two frames, lowers it and runs one more, so a component
// that polls the flag sees it both raised and dropped. Most tests check that nothing happens
// beforehand, run the set piece, then read the scene, the store and the player. The height test
// moves the watched object instead.
void RunSetPiece(TestWorld& world) {
  Player(world)->levelInputBlock = true;
  world.Frames(2);
  Player(world)->levelInputBlock = false;
  world.Frames(1);
}

TEST(FoundObjectMessenger, TheItemFoundInASetPieceLeavesAfterItAndStaysFound) {
  TestWorld world;
  WriteTwoVisits(world, "found", R"(
  - {name: Lantern}
  - {name: Finder, components: [{FoundObjectMessenger: {foundObject: Lantern}}]}
)");
  ASSERT_TRUE(world.Load("found"));
  // Three idle frames show that the end of a set piece removes the Lantern, not the mere passing
  // of time.
  world.Frames(3);
  EXPECT_TRUE(Shown(world, "Lantern"));  // nothing before a set piece
  RunSetPiece(world);
  EXPECT_FALSE(Shown(world, "Lantern"));
  EXPECT_EQ(Store(world)->GetInt("FoundItemKey"), 1);
  EXPECT_TRUE(Player(world)->progressFlagA);
  EXPECT_TRUE(world.Find("VisualObject/FoundItem")->activeSelf());  // the figure shows what was found

  ASSERT_TRUE(world.Load("found-again"));
  // No set piece runs on this visit, so the Lantern is hidden because of what the first visit
  // stored.
  world.Frames(1);
  EXPECT_FALSE(Shown(world, "Lantern"));
}

TEST(TriggerMessenger, ArmsOnlyWhileThePlayerIsAboveSixDuringTheSetPiece) {
  TestWorld world{{"scenes/ledge.yaml", StoryScene(R"(
  - {name: Rope}
  - {name: Messenger, components: [{TriggerMessenger: {hideObject: Rope}}]}
)")}};
  ASSERT_TRUE(world.Load("ledge"));
  // At exactly 6 the messenger does not arm, so the comparison is strict. The second run uses the
  // same scene at 6.5 and hides the Rope, so the unarmed run did not use the messenger up.
  Walk(world, 0, 6);
  RunSetPiece(world);
  EXPECT_TRUE(Shown(world, "Rope"));
  Walk(world, 0, 6.5f);
  Store(world)->SetInt("ItemStageKey", 2);  // what the figure takes up when the messenger refreshes it
  RunSetPiece(world);
  EXPECT_FALSE(Shown(world, "Rope"));
  EXPECT_EQ(Player(world)->itemStage, 2);
}

TEST(MultiObjectEvent, AfterTheSetPieceTheStoryStageResetsAndEightStrengthsEaseByATwentiethAFrame) {
  std::string faders;
  // The two loops create FadeObjectA1 to A5 and FadeObjectB1 to B3, the eight objects whose
  // strengths are eased.
  for (int i = 1; i <= 5; ++i)
    faders += "\n  - {name: FadeObjectA" + std::to_string(i) + ", components: [{Fader: {}}]}";
  for (int i = 1; i <= 3; ++i)
    faders += "\n  - {name: FadeObjectB" + std::to_string(i) + ", components: [{Fader: {}}]}";
  TestWorld world{{"scenes/machines.yaml", StoryScene(faders + R"(
  - name: Camera
    tag: MainCamera
    components:
      - Camera: {orthographic: true}
      - Animation: {playAutomatically: false}
      - AudioSource: {playOnAwake: false}
  - {name: Winder, components: [{MultiObjectEvent: {fadeScriptA: Fader, fadeScriptB: Fader}}]}
)")}};
  ASSERT_TRUE(world.Load("machines"));
  // Starting from 2 makes the later reset to 0 visible.
  Store(world)->SetInt("GameMode", 2);
  Player(world)->levelInputBlock = true;
  world.Frames(2);
  EXPECT_EQ(GetField(world.Find("FadeObjectA1"), "Fader", "strength").AsFloat(), 1);
  Player(world)->levelInputBlock = false;
  // Each frame multiplies the strength by 0.95, so 20 frames give about 0.358. Nineteen steps
  // would give about 0.377, far outside the tolerance, so easing must begin on the first frame
  // after the flag drops.
  world.Frames(20);
  EXPECT_EQ(Store(world)->GetInt("GameMode"), 0);
  for (const char* name : {"FadeObjectA1", "FadeObjectA5", "FadeObjectB3"})
    EXPECT_NEAR(GetField(world.Find(name), "Fader", "strength").AsFloat(), std::pow(0.95f, 20), 1e-4) << name;
}

TEST(HeightWatchMessenger, SolidUpToThreeTenthsAndFiringOnlyAboveTheHeight) {
  TestWorld world{{"scenes/well.yaml", StoryScene(R"(
  - {name: WatchedObject, position: [0, 0.3, 0]}
  - {name: HeightTargetObject, components: [{SceneEventTarget: {}}]}
  - name: Lid
    components: [{BoxCollider: {}}, {HeightWatchMessenger: {}}]
)")}};
  ASSERT_TRUE(world.Load("well"));
  const Ref<GameObject> watched = world.Find("WatchedObject");
  const auto fired = [&] {
    return GetField(world.Find("HeightTargetObject"), "SceneEventTarget", "fireCount").AsInt();
  };
  world.Frames(1);
  // The object starts at exactly 0.3, which still counts as low: the Lid stays solid there.
  EXPECT_FALSE(world.Find("Lid")->GetComponent<Collider>()->isTrigger());
  watched->transform()->SetPosition(Vector3(0, 3, 0));
  world.Frames(1);
  EXPECT_TRUE(world.Find("Lid")->GetComponent<Collider>()->isTrigger());
  EXPECT_EQ(fired(), 0);  // exactly at the height sends nothing
  watched->transform()->SetPosition(Vector3(0, 3.5f, 0));
  // The count was still 0 at height 3, so all three events come from these frames, one per frame
  // with no latch.
  world.Frames(3);
  EXPECT_EQ(fired(), 3);  // every frame above it
}

TEST(AnimatorSoundSwitch, AppliesAtStartAfterTheSetPieceOnceThePlayerHasControlOrOnlyWhenAsked) {
  const char* controller = R"(
parameters: [{name: Lit, type: Bool}, {name: Glow, type: Bool}, {name: Stage, type: Int}]
states: [{name: Idle}]
)";
  struct Case {
    const char* settings;
    bool atStart;
  };
  // The settings are appended to the component's own, hence the leading commas.
  for (const Case c :
       {Case{"", true}, Case{", waitForSetPiece: true", false}, Case{", manual: true", false}}) {
    TestWorld world{{"animation/lamp.controller.yaml", controller}};
    world.Write("scenes/lamp.yaml", StoryScene(std::string(R"(
  - name: Lamp
    components:
      - Animator: {controller: animation/lamp.controller.yaml}
      - AnimatorSoundSwitch: {boolName: Lit, boolValue: true, intName: Stage, intValue: 2, secondBoolName: Glow,
                              secondBoolValue: true)") +
                                               c.settings + "}\n"));
    ASSERT_TRUE(world.Load("lamp"));
    world.Frames(2);
    const Ref<Animator> lamp = world.Find("Lamp")->GetComponent<Animator>();
    // Glow is left out because Apply does not touch it; SetSecondBool sets it separately.
    const auto applied = [&] { return lamp->GetBool("Lit") && lamp->GetInteger("Stage") == 2; };
    EXPECT_EQ(applied(), c.atStart) << c.settings;
    if (c.atStart) {
      // Having applied its values at start, the component switches itself off.
      EXPECT_FALSE(GetField(world.Find("Lamp"), "AnimatorSoundSwitch", "enabled").AsBool());
      continue;
    }
    // A set piece that ends with the controls still locked keeps it waiting.
    Player(world)->controlsEnabled = false;
    RunSetPiece(world);
    EXPECT_FALSE(applied()) << c.settings;
    Player(world)->controlsEnabled = true;
    // One frame after control returns is enough, with no second set piece, so the earlier end of
    // the set piece still counts.
    world.Frames(1);
    // By now the waiting case has applied its values by itself, while the manual one still needs
    // the call below.
    EXPECT_EQ(applied(), !std::string(c.settings).ends_with("manual: true")) << c.settings;
    Call(world.Find("Lamp"), "AnimatorSoundSwitch", "Apply");
    EXPECT_TRUE(applied());
    EXPECT_FALSE(lamp->GetBool("Glow"));
    Call(world.Find("Lamp"), "AnimatorSoundSwitch", "SetSecondBool");
    EXPECT_TRUE(lamp->GetBool("Glow"));
  }
}

}  // namespace
