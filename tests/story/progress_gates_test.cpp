// Objects that read progress at start and decide whether they exist, what their animator shows, or
// whether a message goes out.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "story/milestones/milestone_script.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

/// Enters a scene of `objects` with `keys` stored before its scripts start.
bool Enter(TestWorld& world, std::string_view objects,
           std::initializer_list<std::pair<const char*, int>> keys) {
  world.Write("scenes/gate.yaml", StoryScene(objects));
  if (!world.Load("gate")) return false;
  // The store is filled after the load and before the one frame in which the scripts start.
  // Setting the keys after that frame would be too late for a gate that reads them at its start.
  for (const auto& [key, value] : keys) Store(world)->SetInt(key, value);
  world.Frames(1);
  return true;
}

TEST(FlagPresenceGate, KeepsItsObjectOnlyWhileItsFlagsHoldAndRemovesItOnItsRemoveValue) {
  // An initializer_list does not own its elements. They live as long as the cases array because it
  // is initialized directly with braces, so a constructor here or a copy that outlives the array
  // would leave the keys dangling.
  struct Case {
    const char* settings;
    std::initializer_list<std::pair<const char*, int>> keys;
    bool kept;
  };
  // A key without a value of its own is compared with 1, and a key that is not stored reads as 0.
  // So with firstKey A and secondKey B, storing just A as 1 removes the object, since B reads 0.
  const Case cases[] = {
      {"{}", {}, true},
      {"{firstKey: A}", {{"A", 1}}, true},
      {"{firstKey: A, firstValue: 2}", {{"A", 1}}, false},
      {"{firstKey: A, secondKey: B}", {{"A", 1}}, false},
      {"{firstKey: A, secondKey: B, thirdKey: C}", {{"A", 1}, {"B", 1}, {"C", 1}}, true},
      {"{firstKey: A, thirdKey: C}", {{"A", 1}, {"C", 2}}, false},
      {"{secondKey: B, thirdKey: C}", {}, true},  // without the first key neither is tested
      {"{removeKey: R}", {}, false},              // the default value 0 removes it while R is unset
      {"{removeKey: R, removeValue: 3}", {{"R", 3}}, false},
      {"{removeKey: R, removeValue: 3}", {{"R", 2}}, true},
  };
  for (const Case& c : cases) {
    // A new world for each case, so keys stored for one cannot satisfy the next.
    TestWorld world;
    ASSERT_TRUE(Enter(
        world, std::string("\n  - {name: Shrine, components: [{FlagPresenceGate: ") + c.settings + "}]}\n",
        c.keys));
    EXPECT_EQ(Shown(world, "Shrine"), c.kept) << c.settings;
  }
}

TEST(CounterPresenceGate, KeepsItsObjectByTheCounterInTheGatesDirection) {
  struct Case {
    int direction, counter;
    bool kept;
  };
  // Zero belongs to the positive side: direction 1 keeps the object from 0 upwards, -1 keeps it
  // below 0. Direction 0 does not look at the counter, so even -5 keeps it.
  for (const Case c :
       {Case{1, -1, false}, Case{1, 0, true}, Case{-1, 0, false}, Case{-1, -1, true}, Case{0, -5, true}}) {
    TestWorld world;
    ASSERT_TRUE(
        Enter(world,
              "\n  - {name: Totem, components: [{CounterPresenceGate: {counterKey: Tally, direction: " +
                  std::to_string(c.direction) + "}}]}\n",
              {{"Tally", c.counter}}));
    EXPECT_EQ(Shown(world, "Totem"), c.kept) << c.direction << " " << c.counter;
  }
}

TEST(EventSwitch, ShowsTheOpenSideOnlyWithAllThreeFlagsAndPlaysItsEventOnceItIsOpened) {
  TestWorld world{
      {"animation/Open.clip.yaml", "curves: [{property: Transform.localScale.x, keys: [[0, 1], [1, 2]]}]\n"}};
  // The sound is made on the spot, and both the switch and the music play it, so the checks on
  // isPlaying have something real to run.
  audio_test::WriteSine(world.data() / "sound/hum.wav", 220, 2.0, 0.5f);
  const char* scene = R"(
  - {name: SwitchObjectA}
  - {name: SwitchObjectB, components: [{PanelOpenFlag: {}}]}
  - name: Switch
    components:
      - AudioSource: {clip: sound/hum.wav, playOnAwake: false}
      - Animation: {clip: animation/Open.clip.yaml, clips: [animation/Open.clip.yaml], playAutomatically: false}
      - EventSwitch: {}
)";
  // Fetched on each use, since the checks run on both sides of a change of scene.
  const auto music = [&] { return world.Find("MusicObjectB")->GetComponent<AudioSource>(); };
  world.Write("scenes/switch.yaml", StoryScene(scene,
                                               "      MusicObjectB: {AudioSource: {clip: sound/hum.wav, "
                                               "volume: 1}, MusicCrossfader: {enabled: false}}\n"));
  // This scene brings only its own objects, yet the music object is still found after it loads, so
  // that object outlives the change of scene.
  world.Write("scenes/switch-again.yaml", std::string("objects:") + scene);

  ASSERT_TRUE(world.Load("switch"));
  // The first and the third flag without the second, so a switch that looks at just one end of the
  // row would be caught.
  Store(world)->SetInt("SwitchKey1", 1);
  Store(world)->SetInt("SwitchKey3", 1);
  world.Frames(1);
  EXPECT_TRUE(Shown(world, "SwitchObjectA"));
  EXPECT_FALSE(Shown(world, "SwitchObjectB"));
  // Opening the panel is the other half of the condition. With a flag missing it must not start
  // the event.
  SetField(world.Find("SwitchObjectB"), "PanelOpenFlag", "opened", true);
  world.Frames(2);
  EXPECT_FALSE(world.Find("Switch")->GetComponent<Animation>()->isPlaying());  // two flags of three

  // Stored before the next load, because the switch chooses the side it shows when it starts.
  Store(world)->SetInt("SwitchKey2", 1);
  ASSERT_TRUE(world.Load("switch-again"));
  world.Frames(1);
  EXPECT_FALSE(Shown(world, "SwitchObjectA"));
  EXPECT_TRUE(Shown(world, "SwitchObjectB"));
  // Started by hand, so that its stop further down can be put down to the event.
  music()->Play();
  world.Frames(2);
  EXPECT_TRUE(music()->isPlaying());  // not yet opened
  SetField(world.Find("SwitchObjectB"), "PanelOpenFlag", "opened", true);
  world.Frames(1);
  EXPECT_TRUE(world.Find("Switch")->GetComponent<Animation>()->isPlaying());
  EXPECT_TRUE(world.Find("Switch")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(music()->isPlaying());
  // The done mark is what keeps the event from starting again on later frames while the panel
  // stays open.
  EXPECT_TRUE(GetField(world.Find("Switch"), "EventSwitch", "done").AsBool());
}

TEST(MessageRelay, SendsItsMilestoneOnceWhenItsKeysHoldAndTheReceiverExists) {
  TestWorld world;
  // Horn is never stored and reads 0, which is the value asked for, so that condition holds from
  // the start. Bell has to reach 2, and the second condition, left without a key, asks for
  // nothing.
  ASSERT_TRUE(Enter(world, R"(
  - {name: MilestoneObject, active: false, components: [{MilestoneScript: {}}]}
  - name: Relay
    components: [{MessageRelay: {conditionKey1: Bell, conditionValue1: 2, conditionKey3: Horn, conditionValue3: 0,
                                 messageSuffix: "04"}}]
)",
                    {}));
  const auto received = [&] {
    return GetField(world.Find("MilestoneObject"), "MilestoneScript", "received").AsList().size();
  };
  world.Frames(2);
  // Now the keys hold but the receiver is inactive. The relay has to keep waiting here instead of
  // using up its one message.
  Store(world)->SetInt("Bell", 2);
  world.Frames(2);
  EXPECT_FALSE(world.Logged("Relaying milestone"));  // the receiver is still hidden
  world.Find("MilestoneObject")->SetActive(true);
  // Several frames pass on purpose, since a relay that did not stop after sending would be counted
  // more than once.
  world.Frames(3);
  EXPECT_EQ(received(), 1u);
  EXPECT_TRUE(world.Logged("Relaying milestone 04"));
  EXPECT_FALSE(GetField(world.Find("Relay"), "MessageRelay", "enabled").AsBool());
}

TEST(MessageRelay, EachSuffixReachesTheMilestoneOfItsNumber) {
  struct Case {
    const char* suffix;
    const char* message;  // as the milestone receiver calls it
  };
  // The numbers do not map to names by a simple rule: 01 and 12 give RestoreMessage with the
  // number, while 02 gives CritterGoalMessage. No condition keys are set, so each relay sends
  // without waiting.
  for (const Case c : {Case{"01", "RestoreMessage01"}, Case{"02", "CritterGoalMessage"},
                       Case{"03", "CollectibleMilestoneMessage"}, Case{"05", "CaughtGoalMessage"},
                       Case{"08", "MilestoneSetMessage"}, Case{"12", "RestoreMessage12"}}) {
    TestWorld world;
    ASSERT_TRUE(Enter(world,
                      std::string(R"(
  - {name: MilestoneObject, components: [{MilestoneScript: {}}]}
  - {name: Relay, components: [{MessageRelay: {messageSuffix: ")") +
                          c.suffix + "\"}}]}\n",
                      {}));
    world.Frames(2);
    const Ref<story::MilestoneScript> milestones =
        world.Find("MilestoneObject")->GetComponent<story::MilestoneScript>();
    // The total of 1 and the count for the name belong together: they rule out both a wrong
    // message and an extra one.
    EXPECT_EQ(milestones->received.Count(), 1) << c.suffix;
    EXPECT_EQ(milestones->Count(c.message), 1) << c.suffix;
    EXPECT_TRUE(world.errors().empty()) << world.errors().front();
  }
  // A suffix outside 01 to 12 is an error that names it, and the relay still switches off.
  TestWorld world;
  ASSERT_TRUE(Enter(world, R"(
  - {name: MilestoneObject, components: [{MilestoneScript: {}}]}
  - {name: Relay, components: [{MessageRelay: {messageSuffix: "13"}}]}
)",
                    {}));
  world.Frames(2);
  // The relay switches off after the error as well, so it does not try again in later frames.
  EXPECT_TRUE(world.Logged("no milestone is numbered \"13\""));
  EXPECT_FALSE(GetField(world.Find("Relay"), "MessageRelay", "enabled").AsBool());
}

TEST(AnimatorTriggerRelay, AnUnlockedItemTellsItsAnimatorAndALockedOneIsDimmed) {
  const char* controller = R"(
parameters: [{name: UnlockedBool, type: Bool}, {name: UnlockTrigger, type: Trigger}]
states: [{name: Idle}]
)";
  // The stored value has three outcomes: 1 tells the animator, 0 dims the item, and anything else,
  // such as 2, leaves it bright but untold.
  struct Case {
    int unlock;
    bool dimmed, told;
  };
  for (const Case c : {Case{1, false, true}, Case{0, true, true}, Case{2, false, false}}) {
    TestWorld world{{"animation/item.controller.yaml", controller}};
    ASSERT_TRUE(Enter(world, R"(
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: Item
        components:
          - Image: {}
          - Button: {}
          - Animator: {controller: animation/item.controller.yaml}
          - AnimatorTriggerRelay: {unlockKey: ItemUnlocked, debugKey: Probe, writeRequest: true, writeValue: true}
)",
                      {{"ItemUnlocked", c.unlock}}));
    const Ref<GameObject> item = world.Find("Canvas/Item");
    EXPECT_EQ(item->GetComponent<Image>()->color.a < 1, c.dimmed) << c.unlock;
    // A dimmed item has its animator switched off as well as its button.
    EXPECT_EQ(item->GetComponent<Animator>()->enabled(), !c.dimmed) << c.unlock;
    // Asks for the base type Selectable and gets the Button that the scene put on the item.
    EXPECT_EQ(item->GetComponent<Selectable>()->enabled(), !c.dimmed) << c.unlock;
    EXPECT_EQ(item->GetComponent<Animator>()->GetBool("UnlockedBool"), c.unlock == 1) << c.unlock;
    if (c.dimmed) {
      EXPECT_EQ(item->GetComponent<Image>()->color, Color(1, 1, 1, 0.25f));
    }
    // The request mark is cleared after writing, so the value goes into the store once and not on
    // each frame.
    EXPECT_EQ(Store(world)->GetInt("Probe"), 1);  // written once on request
    EXPECT_FALSE(GetField(item, "AnimatorTriggerRelay", "writeRequest").AsBool());
    EXPECT_TRUE(world.Logged(" is the debug key's value"));
  }
}

}  // namespace
