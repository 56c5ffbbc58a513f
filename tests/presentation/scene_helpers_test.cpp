// The small glue of scenes: a button revealed by touch, groups switched with a reference, a button that
// follows the player's state, animator states that set a flag, and a component added by a progress flag.
// (The left mouse button is finger 0, so on a desktop a held click reveals the button as a finger does.)

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/input/input_feed.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

/// What a progress flag adds: a script with a reference to receive.
struct AddedReceiver : MonoBehaviour {
  // Stays null until something fills it, so finding Gift here shows that the adder passed its
  // payload on as well as adding the component.
  Ref<GameObject> received;
};
// The scene text reaches this type and its field by name, through componentType: AddedReceiver and
// payloadField: received. Renaming either one here means changing those strings too.
COMPONENT(AddedReceiver, FIELDS(received));

namespace {

using test_support::Call;
using test_support::GetField;
using test_support::TestWorld;

/// The player as the game has it, with what it keeps (its viewer still: the sequences here are the
/// tests' own), and the helpers.
const std::string kScene = "objects:\n" +
                           test_support::PlayerHub("", "  ", false, test_support::StillViewer()) +
                           test_support::Player() + R"(
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: Reveal
        components:
          - RectTransform: {}
          - Image: {}
          - Button: {}
          - TouchRevealedSceneButton: {graphic: Canvas/Reveal}
      - name: Gated
        components: [{RectTransform: {}}, {Image: {}}, {Button: {}}, {PlayerStateButton: {button: Canvas/Gated}}]
  - {name: Reference}
  - {name: Lamp}
  - {name: Dark, active: false}
  - {name: Both}
  - {name: Mirror, components: [{ActiveStateMirror: {reference: Reference, activeWhenOn: [Lamp, Both], activeWhenOff: [Dark, Both]}}]}
)";

// GoogleTest builds a new fixture for each test, so a group switched off or a finger pressed on a
// button in one test starts again from the scene text in the next. A failed ASSERT in SetUp keeps
// the test body from running, which is why the bodies use the results of Find without checking
// them.
struct Helpers : ::testing::Test {
  TestWorld world{{"scenes/helpers.yaml", kScene}};
  void SetUp() override { ASSERT_TRUE(world.Load("helpers")); }
};

TEST_F(Helpers, TouchRevealedButtonShowsWhileTouchedAndForFourSecondsAfter) {
  auto button = world.Find("Reveal")->GetComponent<Selectable>();
  auto image = world.Find("Reveal")->GetComponent<Image>();
  // The scene gives the button and image no settings of their own, so a frame has to pass for the
  // script to hide them before the first check.
  world.Frames(1);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(image->color, Color(0, 0, 0, 0));
  InputFeed::TouchDown(0, 100, 100);
  // Holding for two seconds tells the two possible countdowns apart: the check at 3.9 seconds
  // after release is 5.9 seconds after the press, when a count begun at the press would have run
  // out.
  world.Seconds(2);
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(image->color, Color(1, 1, 1, 1));
  InputFeed::TouchUp(0, 100, 100);
  world.Seconds(3.9);
  EXPECT_TRUE(button->interactable());
  world.Seconds(0.2);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(image->color, Color(0, 0, 0, 0));
}

// Both stands in the two lists at once, so its state shows which list is applied last. With
// Reference on, activeWhenOn would switch it on and activeWhenOff then switches it off; with
// Reference off the same order leaves it on.
TEST_F(Helpers, MirrorSetsBothListsAndTheLaterListWins) {
  world.Frames(1);
  EXPECT_TRUE(world.Find("Lamp")->activeSelf());
  EXPECT_FALSE(world.Find("Dark")->activeSelf());
  EXPECT_FALSE(world.Find("Both")->activeSelf());
  world.Find("Reference")->SetActive(false);
  world.Frames(1);
  EXPECT_FALSE(world.Find("Lamp")->activeSelf());
  EXPECT_TRUE(world.Find("Dark")->activeSelf());
  EXPECT_TRUE(world.Find("Both")->activeSelf());
}

// The cases cover neither condition and then each one alone, so a button that needed both
// conditions before locking would fail.
TEST_F(Helpers, PlayerStateButtonTakesClicksOnlyOutsideSequencesWithTheHudShown) {
  auto player = world.Find(names::PlayerObject)->GetComponent<player::PlayerController>();
  auto button = world.Find("Gated")->GetComponent<Selectable>();
  struct Case {
    bool sequence, hudHidden, interactable;
  };
  for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    player->levelInputBlock = c.sequence;
    player->hudHidden = c.hudHidden;
    // The player's fields are plain values, and the button takes them up during a frame; checking
    // before one has run would read the previous case's result.
    world.Frames(1);
    // The message prints the two flags as digits, so a failure marked 10 is the sequence case with
    // the HUD shown.
    EXPECT_EQ(button->interactable(), c.interactable) << c.sequence << c.hudHidden;
  }
  // With no target the switch does nothing.
  Call(world.Find("Gated")->GetComponent("PlayerStateButton"), "SetTargetEnabled", {Value(false)});
  // The log has gathered since the load, so this covers the three cases above as well as the call
  // without a target.
  EXPECT_TRUE(world.errors().empty());
}

// Go leads from Idle through Up and Other to Down, one state at a time. Idle has no behaviour, so
// whatever the first step changes comes from Up. No transition waits for Raise, Lower or Tap, so
// if they are cleared it is not because a transition used them.
const char* kFlagController = R"(
parameters:
  - {name: Raised, type: Bool}
  - {name: Raise, type: Trigger}
  - {name: Lower, type: Trigger}
  - {name: Tap, type: Trigger}
  - {name: Go, type: Trigger}
states:
  - name: Idle
    transitions: [{to: Up, when: [Go]}]
  - name: Up
    behaviours: [{AnimatorFlagBehaviour: {}}]
    transitions: [{to: Other, when: [Go]}]
  - name: Other
    behaviours: [{AnimatorFlagBehaviour: {}}]
    transitions: [{to: Down, when: [Go]}]
  - name: Down
    behaviours: [{AnimatorFlagBehaviour: {}}]
)";

TEST(AnimatorFlag, StatesRaiseAndLowerTheFlagAndClearTheTriggers) {
  TestWorld world{{"animation/flag.controller.yaml", kFlagController},
                  {"scenes/flag.yaml",
                   "objects: [{name: Lever, components: [{Animator: {controller: "
                   "animation/flag.controller.yaml}}]}]"}};
  ASSERT_TRUE(world.Load("flag"));
  auto animator = world.Find("Lever")->GetComponent<Animator>();
  // Sets the three bystander triggers again before each move, since the previous state has cleared
  // them and a later check would otherwise pass with nothing to clear. Two frames leave room for
  // the transition and for the new state's behaviour to run.
  auto step = [&] {
    animator->SetTrigger("Raise");
    animator->SetTrigger("Lower");
    animator->SetTrigger("Tap");
    animator->SetTrigger("Go");
    world.Frames(2);
  };
  step();  // Up
  EXPECT_TRUE(animator->GetBool("Raised"));
  // Triggers are read by name through GetBool, like the flag itself; one that is still set makes
  // the whole expression true and fails the check.
  EXPECT_FALSE(animator->GetBool("Raise") || animator->GetBool("Lower") || animator->GetBool("Tap"));
  step();  // Other: the flag stays, the triggers are cleared still
  EXPECT_TRUE(animator->GetBool("Raised"));
  EXPECT_FALSE(animator->GetBool("Raise") || animator->GetBool("Lower") || animator->GetBool("Tap"));
  step();  // Down
  EXPECT_FALSE(animator->GetBool("Raised"));
}

TEST(ProgressComponentAdder, AddsItsComponentOnlyWhenTheFlagIsOne) {
  // The value 2 shows that the flag is compared with one and not merely tested for being non-zero.
  // A new world for each value keeps the stored flag and the added component from carrying over.
  for (int flag : {2, 1}) {
    TestWorld world{{"scenes/adder.yaml",
                     "objects:\n" + test_support::PlayerHub("", "  ", false) + test_support::Player() + R"(
  - {name: Gift}
  - {name: Holder, active: false, components: [{ProgressComponentAdder: {payload: Gift, componentType: AddedReceiver, payloadField: received}}]}
)"}};
    ASSERT_TRUE(world.Load("adder"));
    // Holder is inactive in the scene, so the flag can be stored before its script wakes.
    // Activating it first could let the script read the store too early.
    world.Find("StoreObject")->GetComponent<state::ProgressStore>()->SetInt("ComponentAdderFlag", flag);
    world.Find("Holder")->SetActive(true);
    world.Frames(1);
    auto added = world.Find("Holder")->GetComponent<AddedReceiver>();
    if (flag == 1) {
      // Has to be an ASSERT, because the next line reads through the pointer.
      ASSERT_TRUE(added);
      EXPECT_EQ(added->received, world.Find("Gift"));
    } else {
      EXPECT_FALSE(added);
    }
  }
}

}  // namespace
