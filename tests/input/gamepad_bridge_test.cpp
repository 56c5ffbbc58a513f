// The shared input state as the game's scripts see it: keys, mouse and a controller reach InputState
// through the action set and the bridge, and device events reach the player's prompts.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/input/kit.h"
#include "engine/input/kit/virtual_controller.h"
#include "engine/script.h"
#include "input/control_prompts.h"
#include "input/game_action_set.h"
#include "input/gamepad_bridge.h"
#include "input/input_state.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/test_world.h"

namespace {

using input::InputState;
using test_support::TestWorld;

// There is no player here, so these tests cover only the path from a device to InputState.
const char* kBridgeScene = R"(
objects:
  - name: InputObject
    components: [{InputState: {}}]
  - name: BridgeObject
    components: [{GamepadBridge: {inputState: "InputObject"}}]
)";

// Held() looks up just these names. A misspelt one throws in FlagNamed, but a flag left out of the
// list would go unnoticed by the tests below.
const std::vector<std::string> kFlags = {"jump",      "up",       "down",     "left",    "right",
                                         "stepRight", "stepLeft", "stepDown", "stepUp",  "altRight",
                                         "altLeft",   "interact", "submit",   "actionF", "click",
                                         "command",   "actionI",  "pause",    "actionQ", "actionE"};

// Input given through InputFeed or a VirtualController passes through the action set, and the
// bridge copies the outcome into InputState during a frame. Tests therefore change an input, run a
// frame and then compare Held() with the exact set of flags expected.
class Bridge : public ::testing::Test {
 protected:
  TestWorld world{{{"scenes/bridge.yaml", kBridgeScene}}};
  Ref<InputState> state;

  void SetUp() override {
    ASSERT_TRUE(world.Load("bridge"));
    world.Frames(1);
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with state
    // unset.
    ASSERT_TRUE(InputManager::Devices().empty()) << "a real controller is plugged in; these tests need none";
    state = world.Find("InputObject")->GetComponent<InputState>();
  }

  /// The flags that are set, by name.
  std::set<std::string> Held() const {
    // Sets are compared whole, so a flag wrongly on fails a test just as a missing one does.
    std::set<std::string> held;
    for (const std::string& flag : kFlags)
      if (state->FlagNamed(flag)) held.insert(flag);
    return held;
  }
};

TEST_F(Bridge, KeysAndTheMouseSetEveryFlagTheirBindingsName) {
  EXPECT_EQ(state->deviceName, InputDevice::kPlaceholderName);
  EXPECT_TRUE(Held().empty());

  struct Case {
    KeyCode key;
    std::set<std::string> held;
  };
  // Keys that share a direction still differ: A and LeftArrow both give left, but A adds altLeft
  // and the arrow adds stepLeft. Return and KeypadEnter do what Space does and add command. Z has
  // no binding and shows that an unbound key sets nothing.
  const Case cases[] = {
      {KeyCode::W, {"jump", "up", "stepUp"}},
      {KeyCode::UpArrow, {"jump", "up", "stepUp"}},
      {KeyCode::S, {"down", "stepDown"}},
      {KeyCode::DownArrow, {"down", "stepDown"}},
      {KeyCode::A, {"left", "altLeft"}},
      {KeyCode::LeftArrow, {"left", "stepLeft"}},
      {KeyCode::D, {"right", "altRight"}},
      {KeyCode::RightArrow, {"right", "stepRight"}},
      {KeyCode::Space, {"interact", "submit"}},
      {KeyCode::Return, {"interact", "submit", "command"}},
      {KeyCode::KeypadEnter, {"interact", "submit", "command"}},
      {KeyCode::Escape, {"pause"}},
      {KeyCode::F, {"actionF"}},
      {KeyCode::I, {"actionI"}},
      {KeyCode::Q, {"actionQ"}},
      {KeyCode::E, {"actionE"}},
      {KeyCode::Mouse0, {"click"}},
      {KeyCode::Mouse1, {}},  // Cancel only, which no flag copies
      {KeyCode::Z, {}},
  };
  for (const Case& c : cases) {
    InputFeed::KeyDown(c.key);
    world.Frames(1);
    EXPECT_EQ(Held(), c.held) << int(c.key);
    world.Frames(1);
    EXPECT_EQ(Held(), c.held) << "a flag is held, not a press: " << int(c.key);
    // Each key is released and the flags seen to clear before the next case, so one case cannot
    // leak into another.
    InputFeed::KeyUp(c.key);
    world.Frames(1);
    EXPECT_TRUE(Held().empty()) << int(c.key);
  }

  // Opposite keys do not cancel out: left and right are both set, each with its step flag.
  InputFeed::KeyDown(KeyCode::LeftArrow);
  InputFeed::KeyDown(KeyCode::RightArrow);
  world.Frames(1);
  EXPECT_EQ(Held(), (std::set<std::string>{"left", "right", "stepLeft", "stepRight"}));
  EXPECT_EQ(state->leftStick, Vector2(0, 0)) << "keys do not move the sticks";
}

TEST_F(Bridge, AControllerSetsFlagsSticksAndTheDeviceName) {
  VirtualController pad;
  world.Frames(1);
  EXPECT_EQ(state->deviceName, "Virtual Controller");

  struct Case {
    InputControlType button;
    std::set<std::string> held;
  };
  // Some buttons feed several flags at once: LeftBumper sets stepLeft, altLeft and actionQ. Start
  // and Back have the same effect.
  const Case cases[] = {
      {InputControlType::Action1, {"jump", "submit"}},
      {InputControlType::Action2, {}},  // Cancel only
      {InputControlType::Action3, {"interact", "submit"}},
      {InputControlType::Action4, {"actionF"}},
      {InputControlType::LeftBumper, {"stepLeft", "altLeft", "actionQ"}},
      {InputControlType::RightBumper, {"stepRight", "altRight", "actionE"}},
      {InputControlType::DPadUp, {"up", "stepUp"}},
      {InputControlType::DPadDown, {"down", "stepDown"}},
      {InputControlType::DPadLeft, {"left", "stepLeft"}},
      {InputControlType::DPadRight, {"right", "stepRight"}},
      {InputControlType::Start, {"command", "pause"}},
      {InputControlType::Back, {"command", "pause"}},
  };
  for (const Case& c : cases) {
    pad.SetButton(c.button, true);
    world.Frames(1);
    EXPECT_EQ(Held(), c.held) << InputControlTypeName(c.button);
    pad.SetButton(c.button, false);
    world.Frames(1);
    EXPECT_TRUE(Held().empty()) << InputControlTypeName(c.button);
  }

  // The left stick feeds only the four directions; both sticks pass on as the kit reports them.
  pad.SetAxis(ControllerAxis::LeftStickY, 1);
  pad.SetAxis(ControllerAxis::RightStickX, -1);
  world.Frames(1);
  // Pushing the stick up sets up alone, while DPadUp also sets stepUp. The right stick is fully
  // left at this moment and adds no flag.
  EXPECT_EQ(Held(), (std::set<std::string>{"up"}));
  EXPECT_EQ(state->leftStick, Vector2(0, 1));
  EXPECT_EQ(state->rightStick, Vector2(-1, 0));
  pad.SetAxis(ControllerAxis::LeftStickY, 0);
  // A raw 0.55 arrives as 0.5, and that is still enough to set right.
  pad.SetAxis(ControllerAxis::LeftStickX, 0.55f);
  world.Frames(1);
  EXPECT_EQ(Held(), (std::set<std::string>{"right"}));
  EXPECT_NEAR(state->leftStick.x, 0.5f, 1e-3) << "the kit's dead zone, not the bridge's";

  // The left stick must be centred first, or right would stay in the set expected from the
  // triggers.
  pad.SetAxis(ControllerAxis::LeftStickX, 0);
  pad.SetAxis(ControllerAxis::RightStickX, 0);
  pad.SetAxis(ControllerAxis::LeftTrigger, 1);
  pad.SetAxis(ControllerAxis::RightTrigger, 1);
  world.Frames(1);
  EXPECT_EQ(Held(), (std::set<std::string>{"actionI", "click"}));
  pad.SetAxis(ControllerAxis::LeftTrigger, 0);
  pad.SetAxis(ControllerAxis::RightTrigger, 0);
  world.Frames(3);
  EXPECT_TRUE(Held().empty());

  pad.Detach();
  world.Frames(1);
  EXPECT_EQ(state->deviceName, InputDevice::kPlaceholderName);
  EXPECT_EQ(state->leftStick, Vector2(0, 0));
}

// The copy overwrites in both directions. With no key down, a true written by a script becomes
// false after one frame; with Q held, a written false becomes true again. A script that clears a
// flag to use up a press will thus see it return while the key is down.
TEST_F(Bridge, AFlagAScriptWroteLastsOnlyUntilTheNextCopy) {
  state->actionQ = true;
  state->jump = true;
  world.Frames(1);
  EXPECT_FALSE(state->actionQ);
  EXPECT_FALSE(state->jump);
  InputFeed::KeyDown(KeyCode::Q);
  world.Frames(1);
  state->actionQ = false;
  world.Frames(1);
  EXPECT_TRUE(state->actionQ);
}

TEST_F(Bridge, ANameThatIsNoFlagRaisesTheNullReferenceError) {
  // deviceName is a member of InputState but not a flag, and Jump differs from the flag jump only
  // in case. The lookup is exact and throws instead of returning false, so a wrong name cannot
  // pass for a flag that is off.
  EXPECT_THROW(state->FlagNamed("deviceName"), NullReferenceException);
  EXPECT_THROW(state->FlagNamed("Jump"), NullReferenceException);
}

/// The player as the game has it beside the persistent root, whose input object holds the shared state
/// and the bridge.
std::string PlayerScene() {
  return "objects:\n" + test_support::PlayerHub("", "  ", false) + test_support::Player();
}

// The bridge can go while the player stays, and controllers come and go for the whole run.
TEST(BridgeLifetime, ADestroyedBridgeHearsNoMoreDeviceEventsAndReadsNoMoreActions) {
  TestWorld world{{{"scenes/bridge.yaml", PlayerScene()}}};
  ASSERT_TRUE(world.Load("bridge")) << world.errors().front();
  world.Frames(1);
  Ref<input::GamepadBridge> bridge = world.Find("InputObject")->GetComponent<input::GamepadBridge>();
  Ref<input::ControlPrompts> prompts = world.Find("PlayerObject")->GetComponent<input::ControlPrompts>();
  // The actions exist while the bridge lives, so the silence checked after Destroy is not due to a
  // bridge that never started.
  ASSERT_TRUE(bridge->actions);

  auto pad = std::make_unique<VirtualController>();
  world.Frames(1);
  EXPECT_TRUE(prompts->controllerInUse) << "the live bridge hears the controller come";
  pad->Detach();
  world.Frames(1);
  ASSERT_FALSE(prompts->controllerInUse) << "and go";

  Destroy(bridge);
  world.Frames(1);
  // The new controller is built before the assignment destroys the old one. The old one was
  // detached earlier, so two are not attached together.
  pad = std::make_unique<VirtualController>();
  world.Frames(2);
  pad->Detach();
  world.Frames(2);
  pad = std::make_unique<VirtualController>();
  world.Seconds(1);
  // The last controller is still attached here. With a live bridge controllerInUse would be true,
  // as it was after the first attach, so false shows that the event was not passed on.
  EXPECT_FALSE(prompts->controllerInUse) << "the destroyed bridge passed a device on";
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

TEST(ActionSet, TheActionsAreCreatedInTheirOrderUnderDistinctNames) {
  input::GameActionSet set;
  std::vector<std::string> names;
  for (const PlayerAction* action : set.Actions()) names.push_back(action->Name());
  // Comparing vectors checks the creation order as well as the names, so inserting or moving an
  // action in the set means updating this list.
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "Click", "Spare1", "Spare2",   "Jump",      "CameraTakeover", "ActionF",  "Cancel",  "Submit",
                "Left",  "Right",  "StepLeft", "StepRight", "StepDown",       "AltRight", "AltLeft", "StepUp",
                "Up",    "Down",   "Start",    "Pause",     "ActionI",        "ActionQ",  "ActionE"}));
  // The plain constructor only creates the actions; bindings come from CreateWithDefaultBindings.
  for (const PlayerAction* action : set.Actions()) EXPECT_TRUE(action->Bindings().empty()) << action->Name();

  auto bound = input::GameActionSet::CreateWithDefaultBindings();
  EXPECT_TRUE(bound->Spare1->Bindings().empty() && bound->Spare2->Bindings().empty());
  // The five match the inputs that set submit in the tables above: Space, Return, KeypadEnter,
  // Action1 and Action3.
  EXPECT_EQ(bound->Submit->Bindings().size(), 5u);
  EXPECT_EQ(bound->Device(), nullptr) << "the set follows the active device";
}

}  // namespace

namespace {

TEST(BridgeAndPrompts, ControllersComingAndGoingSwitchThePromptsVariant) {
  TestWorld world{{{"scenes/bridge.yaml", PlayerScene()}}};
  ASSERT_TRUE(world.Load("bridge")) << world.errors().front();
  world.Frames(1);
  Ref<input::ControlPrompts> prompts = world.Find("PlayerObject")->GetComponent<input::ControlPrompts>();
  // The bridge needs its player reference before a device event arrives, since the prompts that
  // react sit on the player object.
  ASSERT_TRUE(world.Find("InputObject")->GetComponent<input::GamepadBridge>()->player);

  auto pad = std::make_unique<VirtualController>();
  world.Frames(1);
  EXPECT_TRUE(prompts->controllerInUse);
  EXPECT_EQ(prompts->lastDeviceName, "Virtual Controller");
  pad->Detach();
  world.Frames(1);
  EXPECT_FALSE(prompts->controllerInUse);
  EXPECT_EQ(prompts->lastDeviceName, InputDevice::kPlaceholderName) << "the active device changed last";
  world.Seconds(1);
  // The text after the stream operator is evaluated only when the check fails, so front() is not
  // called on an empty list.
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

TEST(BridgeAndPrompts, AControllerPluggedInBeforeTheStartSwitchesThePromptsAtItsFirstUse) {
  // Declared before the world, the controller is attached before the scene loads and, as locals
  // are destroyed in reverse order, outlives the world.
  VirtualController pad;
  TestWorld world{{{"scenes/bridge.yaml", PlayerScene()}}};
  ASSERT_TRUE(world.Load("bridge")) << world.errors().front();
  world.Seconds(1);
  Ref<input::ControlPrompts> prompts = world.Find("PlayerObject")->GetComponent<input::ControlPrompts>();
  Ref<InputState> state = world.Find("InputObject")->GetComponent<InputState>();
  // Being attached is not enough here, unlike a controller that arrives during the run, which
  // switches the prompts within a frame. This one becomes the active device at its first input.
  EXPECT_FALSE(prompts->controllerInUse) << "not used yet";
  EXPECT_EQ(state->deviceName, InputDevice::kPlaceholderName) << "the prompts and the state agree";

  pad.SetButton(InputControlType::Action3, true);
  world.Frames(2);
  EXPECT_TRUE(prompts->controllerInUse);
  EXPECT_EQ(prompts->lastDeviceName, "Virtual Controller");
  EXPECT_EQ(state->deviceName, "Virtual Controller");
  // The press that makes the controller active must also reach the flags; if switching devices
  // swallowed it, the player would have to press twice.
  EXPECT_TRUE(state->interact) << "the first press counts";
  pad.SetButton(InputControlType::Action3, false);
  world.Seconds(1);
  EXPECT_TRUE(world.errors().empty()) << world.errors().front();
}

}  // namespace
