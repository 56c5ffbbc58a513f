// Controllers plugged in and out during play, read through an action set as a game's would be.

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "engine/input/kit.h"
#include "engine/input/kit/virtual_controller.h"
#include "engine/render/screen_capture.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

/// Writes down every device event it hears, as "attached Name".
class DeviceListener : public MonoBehaviour {
 public:
  // In the order the events fired, which the tests compare as a whole list.
  std::vector<std::string> heard;
  bool fail = false;

  // The handlers are tied to this component and there is no matching removal: destroying the
  // object is enough to drop them.
  void Start() {
    InputManager::OnDeviceAttached().Add(this, &DeviceListener::Attached);
    InputManager::OnDeviceDetached().Add(this, &DeviceListener::Detached);
    InputManager::OnActiveDeviceChanged().Add(this, &DeviceListener::ActiveChanged);
  }
  void Attached(const InputDevice& device) { Note("attached", device); }
  void Detached(const InputDevice& device) { Note("detached", device); }
  void ActiveChanged(const InputDevice& device) { Note("active", device); }

 private:
  void Note(const char* what, const InputDevice& device) {
    // Thrown before anything is written down, so a failing listener leaves heard unchanged.
    if (fail) throw InvalidOperationException("the listener fails");
    heard.push_back(std::string(what) + " " + device.Name());
  }
};

/// A few actions with the kinds of binding a game's set has.
class TestActions : public PlayerActionSet {
 public:
  // These point at the actions that CreatePlayerAction returns by reference, so they must not be
  // used once the set is gone.
  PlayerAction* Jump = nullptr;
  PlayerAction* Left = nullptr;
  PlayerAction* Right = nullptr;
  PlayerAction* Up = nullptr;
  PlayerAction* Submit = nullptr;
  PlayerAction* Interact = nullptr;
  PlayerAction* Command = nullptr;
  PlayerAction* Click = nullptr;

  TestActions() {
    // The order of creation is the order of Actions(), and a test relies on Up being at index 3.
    Jump = &CreatePlayerAction("Jump");
    Left = &CreatePlayerAction("Left");
    Right = &CreatePlayerAction("Right");
    Up = &CreatePlayerAction("Up");
    Submit = &CreatePlayerAction("Submit");
    Interact = &CreatePlayerAction("Interact");
    Command = &CreatePlayerAction("Command");
    Click = &CreatePlayerAction("Click");
    // Several inputs are shared on purpose: W drives Jump and Up, Space drives Submit and
    // Interact, Return drives Interact and Command, and Action1 drives Jump and Submit. The tests
    // use this to check that one input reaches each action bound to it.
    Jump->AddDefaultBinding(Key::UpArrow);
    Jump->AddDefaultBinding(Key::W);
    Jump->AddDefaultBinding(InputControlType::Action1);
    Left->AddDefaultBinding(Key::LeftArrow);
    Left->AddDefaultBinding(InputControlType::LeftStickLeft);
    Left->AddDefaultBinding(InputControlType::DPadLeft);
    Right->AddDefaultBinding(Key::RightArrow);
    Right->AddDefaultBinding(InputControlType::LeftStickRight);
    Right->AddDefaultBinding(InputControlType::DPadRight);
    Up->AddDefaultBinding(Key::W);
    Up->AddDefaultBinding(InputControlType::LeftStickUp);
    Submit->AddDefaultBinding(Key::Space);
    Submit->AddDefaultBinding(InputControlType::Action1);
    Interact->AddDefaultBinding(Key::Space);
    Interact->AddDefaultBinding(Key::Return);
    Command->AddDefaultBinding(Key::Return);
    Command->AddDefaultBinding(InputControlType::Command);
    Click->AddDefaultBinding(InputControlType::RightTrigger);
    Click->AddDefaultBinding(Mouse::LeftButton);
  }
};

}  // namespace

// Lets the scene text below create the component by its name.
COMPONENT(DeviceListener, FIELDS(fail));

namespace {

using test_support::TestWorld;

const char* kListenerScene = R"(
objects:
  - name: Listener
    components: [{DeviceListener: {}}]
)";

class Controllers : public ::testing::Test {
 protected:
  TestWorld world{{{"scenes/listen.yaml", kListenerScene}}};
  // A reference into the live component, so it must not be kept or asked for after the Listener
  // has been destroyed.
  std::vector<std::string>& Heard() { return world.Find("Listener")->GetComponent<DeviceListener>()->heard; }
  void SetUp() override {
    ASSERT_TRUE(world.Load("listen"));
    // Gives the listener a frame to subscribe in before a test plugs anything in.
    world.Frames(1);
    // A real controller would change the device counts, the active device and the events heard, so
    // the test stops here.
    ASSERT_TRUE(InputManager::Devices().empty()) << "a real controller is plugged in; these tests need none";
  }
};

TEST_F(Controllers, WithoutAControllerTheActiveDeviceIsTheNamedPlaceholderAndKeysDriveActions) {
  // The set only has to exist before the frame that reads it; no further registration is needed.
  TestActions actions;
  EXPECT_EQ(InputManager::ActiveDevice().Name(), InputDevice::kPlaceholderName);
  EXPECT_TRUE(InputManager::ActiveDevice().IsPlaceholder());

  InputFeed::KeyDown(KeyCode::Space);
  InputFeed::KeyDown(KeyCode::W);
  world.Frames(1);
  // One key feeds every action bound to it.
  EXPECT_TRUE(actions.Submit->IsPressed() && actions.Interact->IsPressed());
  EXPECT_TRUE(actions.Jump->IsPressed() && actions.Up->IsPressed());
  EXPECT_TRUE(actions.Submit->WasPressed());
  EXPECT_FALSE(actions.Command->IsPressed());
  // Nothing new is fed, so Space stays held while WasPressed, which lasts a single frame, goes
  // out.
  world.Frames(1);
  EXPECT_TRUE(actions.Submit->IsPressed());
  EXPECT_FALSE(actions.Submit->WasPressed());
  InputFeed::KeyUp(KeyCode::Space);
  world.Frames(1);
  EXPECT_FALSE(actions.Submit->IsPressed());
  EXPECT_TRUE(actions.Submit->WasReleased());
  // W was not released, so letting go of Space leaves Jump alone.
  EXPECT_TRUE(actions.Jump->IsPressed());

  // The left mouse button, which is also the first finger.
  InputFeed::TouchDown(0, 10, 10);
  world.Frames(1);
  EXPECT_TRUE(actions.Click->IsPressed());
}

TEST_F(Controllers, PluggingInDuringPlayAnnouncesTheDeviceAndMakesItActive) {
  VirtualController pad;
  EXPECT_TRUE(Heard().empty()) << "the kit sees a new controller in the next frame";
  world.Frames(1);
  // The attached event comes before the active one, so a handler hears of a device before it is
  // made active.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"attached Virtual Controller", "active Virtual Controller"}));
  EXPECT_EQ(InputManager::ActiveDevice().Name(), "Virtual Controller");
  EXPECT_TRUE(InputManager::ActiveDevice().IsAttached());
  ASSERT_EQ(InputManager::Devices().size(), 1u);
}

TEST_F(Controllers, ButtonsAndSticksReachActionsThroughTheDeadZone) {
  VirtualController pad;
  TestActions actions;
  world.Frames(1);
  // Kept across many frames: the reference stays good while the same controller remains active.
  const InputDevice& device = InputManager::ActiveDevice();

  struct Case {
    float x, y;
    Vector2 stick;  ///< what the kit reports: below 0.2 nothing, above 0.9 all, stretched between
  };
  // The range from 0.2 to 0.9 is stretched over 0 to 1, so 0.55 gives (0.55 - 0.2) / 0.7 = 0.5,
  // with the sign kept. The pair 0.1, 0.1 has a length of about 0.14 and stays inside the dead
  // zone. Up is positive here.
  for (const Case& c : {Case{0.1f, 0, {0, 0}}, Case{0.1f, 0.1f, {0, 0}}, Case{0.55f, 0, {0.5f, 0}},
                        Case{-1, 0, {-1, 0}}, Case{0, 0.95f, {0, 1}}, Case{0, -0.55f, {0, -0.5f}}}) {
    pad.SetAxis(ControllerAxis::LeftStickX, c.x);
    pad.SetAxis(ControllerAxis::LeftStickY, c.y);
    world.Frames(1);
    const Vector2 stick = device.LeftStick();
    EXPECT_NEAR(stick.x, c.stick.x, 1e-3) << c.x << "," << c.y;
    EXPECT_NEAR(stick.y, c.stick.y, 1e-3) << c.x << "," << c.y;
    // Any value past the dead zone presses the direction, and a centred stick presses neither
    // side.
    EXPECT_EQ(actions.Right->IsPressed(), c.stick.x > 0);
    EXPECT_EQ(actions.Left->IsPressed(), c.stick.x < 0);
    EXPECT_EQ(actions.Up->IsPressed(), c.stick.y > 0);
    EXPECT_FALSE(actions.Jump->IsPressed()) << "the stick feeds only the directions";
  }
  // The left stick is centred first, so the checks show that the right one moves without touching
  // it.
  pad.SetAxis(ControllerAxis::LeftStickX, 0);
  pad.SetAxis(ControllerAxis::LeftStickY, 0);
  pad.SetAxis(ControllerAxis::RightStickX, 1);
  world.Frames(1);
  EXPECT_EQ(device.RightStick().Value(), Vector2(1, 0));
  EXPECT_EQ(device.LeftStick().Value(), Vector2(0, 0));

  // Pressed together in one frame, to show that buttons, the directional pad and the trigger reach
  // their actions side by side.
  pad.SetButton(InputControlType::Action1, true);
  pad.SetButton(InputControlType::DPadLeft, true);
  pad.SetButton(InputControlType::Start, true);
  pad.SetAxis(ControllerAxis::RightTrigger, 1);
  world.Frames(1);
  EXPECT_TRUE(device.Action1().WasPressed());
  EXPECT_TRUE(actions.Jump->WasPressed() && actions.Submit->IsPressed());
  EXPECT_TRUE(actions.Left->IsPressed());
  EXPECT_TRUE(device.Command().IsPressed()) << "a command button presses Command";
  EXPECT_TRUE(actions.Command->IsPressed());
  EXPECT_TRUE(actions.Click->IsPressed());
  EXPECT_EQ(device.DPad().Value(), Vector2(-1, 0));

  // The same controller also drives the engine's own joystick axes and buttons, in the same frame.
  EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
  EXPECT_TRUE(Input::GetButton("Submit"));
  pad.SetAxis(ControllerAxis::LeftStickX, 1);
  // A stick pushed down is -1 here and the Vertical axis reads -1 as well. The engine's own
  // joystick axis 1 counts down as positive, so the sign is turned over on the way there.
  pad.SetAxis(ControllerAxis::LeftStickY, -1);
  world.Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1);

  // The other controls stay as they were, so the releases seen next come from Action1 alone.
  pad.SetButton(InputControlType::Action1, false);
  world.Frames(1);
  EXPECT_TRUE(actions.Jump->WasReleased());
  EXPECT_TRUE(device.Action1().WasReleased());
}

TEST_F(Controllers, ACaptureOfTheScreenLeavesTheControllerLive) {
  // Drawing without a display opens a hidden window, which never has the focus.
  ASSERT_TRUE(ScreenCapture::CaptureScreenshotAsTexture());
  VirtualController pad;
  TestActions actions;
  world.Frames(1);
  pad.SetAxis(ControllerAxis::LeftStickX, 1);
  pad.SetButton(InputControlType::Action1, true);
  world.Frames(1);
  EXPECT_EQ(InputManager::ActiveDevice().LeftStick().Value(), Vector2(1, 0));
  EXPECT_TRUE(actions.Right->IsPressed());
  EXPECT_TRUE(actions.Jump->IsPressed());
}

TEST_F(Controllers, UnpluggingDuringPlayFallsBackToThePlaceholderAndReleasesWhatWasHeld) {
  // Detach unplugs the controller while the object itself lives on, so losing the device does not
  // depend on the destructor.
  auto pad = std::make_unique<VirtualController>();
  TestActions actions;
  // Pressed before the kit has seen the controller; a single frame both attaches it and reports
  // the button.
  pad->SetButton(InputControlType::Action1, true);
  world.Frames(1);
  ASSERT_TRUE(actions.Jump->IsPressed());
  // Held across the unplugging on purpose, to check that the device object outlives its
  // controller.
  const InputDevice& unplugged = InputManager::ActiveDevice();
  // Drops the events from plugging in, so the list below holds just what the unplugging causes.
  Heard().clear();

  pad->Detach();
  world.Frames(1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"detached Virtual Controller", "active No Device"}));
  EXPECT_TRUE(InputManager::ActiveDevice().IsPlaceholder());
  EXPECT_TRUE(InputManager::Devices().empty());
  // The player never let go of the button, yet the action must see a release or it would stay
  // pressed for good.
  EXPECT_TRUE(actions.Jump->WasReleased());
  EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton0));
  // The device a handler was given stays readable, with nothing held.
  EXPECT_FALSE(unplugged.IsAttached());
  EXPECT_FALSE(unplugged.Action1().IsPressed());

  // Plugged in again, it is a new device.
  VirtualController again;
  world.Frames(1);
  EXPECT_EQ(Heard().back(), "active Virtual Controller");
  // Comparing addresses is meaningful because the old device object is still alive and its place
  // cannot have been reused.
  EXPECT_NE(&InputManager::ActiveDevice(), &unplugged);
}

TEST_F(Controllers, TheControllerUsedLastIsActiveAndLosingItFallsBackToTheOther) {
  VirtualController first;
  // A frame of its own makes the first controller active before the second one turns up.
  world.Frames(1);
  VirtualController second;
  world.Frames(1);
  const InputDevice* firstDevice = &InputManager::ActiveDevice();
  ASSERT_EQ(InputManager::Devices().size(), 2u);
  EXPECT_EQ(InputManager::Devices()[0], firstDevice) << "a second controller does not take over until used";

  // Using a control is what makes a controller active, not being plugged in.
  second.SetButton(InputControlType::Action2, true);
  world.Frames(1);
  const InputDevice* secondDevice = &InputManager::ActiveDevice();
  EXPECT_EQ(secondDevice, InputManager::Devices()[1]);
  EXPECT_EQ(Heard().back(), "active Virtual Controller");

  Heard().clear();
  second.Detach();
  world.Frames(1);
  // Both controllers have the same name, so only the address tells which one took over; the names
  // below show just the order of events.
  EXPECT_EQ(&InputManager::ActiveDevice(), firstDevice);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"detached Virtual Controller", "active Virtual Controller"}));
}

TEST_F(Controllers, AFailingHandlerIsLoggedAndADestroyedOneIsDropped) {
  std::vector<std::string> plain;
  // The lambda writes to the local list by reference and belongs to no object, so it has to be
  // removed by this id.
  const int id =
      InputManager::OnDeviceAttached().Add([&](const InputDevice& d) { plain.push_back(d.Name()); });
  world.Find("Listener")->GetComponent<DeviceListener>()->fail = true;
  {
    // Unplugged at the end of the block, so the second half starts without a controller.
    VirtualController pad;
    world.Frames(1);
  }
  EXPECT_EQ(plain, std::vector<std::string>{"Virtual Controller"}) << "one handler's error stops no other";
  EXPECT_TRUE(world.Logged("the listener fails"));

  Destroy(world.Find("Listener"));
  InputManager::OnDeviceAttached().Remove(id);
  // Lets the destruction and the unplugging settle before the log is cleared, so that later errors
  // can only come from the new controller.
  world.Frames(2);
  world.ClearLog();
  VirtualController pad;
  world.Frames(1);
  // fail was still set on the destroyed listener, so a handler left behind would have logged its
  // error again.
  EXPECT_TRUE(world.errors().empty());
  // Still the one name from before, which shows that the removal by id worked too.
  EXPECT_EQ(plain.size(), 1u);
}

TEST(ActionSets, ADuplicateNameIsRefused) {
  TestWorld world;
  TestActions actions;
  EXPECT_THROW(actions.CreatePlayerAction("Jump"), InvalidOperationException);
  // The refused action leaves no trace: the set keeps its eight actions in the order they were
  // created.
  EXPECT_EQ(actions.Actions().size(), 8u);
  EXPECT_EQ(actions.Actions()[3]->Name(), "Up");
}

TEST(ActionSets, KeysHaveTheirOwnNumbersAndPromptNames) {
  struct Case {
    Key key;
    int number;
    KeyCode code;
    std::string_view display;
  };
  // These numbers are separate from the engine's key codes: Space is 76 here but 32 as a KeyCode,
  // so a cast cannot replace KeyCodeOf. Display names differ from key names as well, as "Pad
  // Enter" against "enter" shows.
  for (const Case& c : {Case{Key::Escape, 13, KeyCode::Escape, "Escape"}, Case{Key::A, 36, KeyCode::A, "A"},
                        Case{Key::W, 58, KeyCode::W, "W"}, Case{Key::Return, 72, KeyCode::Return, "Return"},
                        Case{Key::Space, 76, KeyCode::Space, "Space"},
                        Case{Key::LeftArrow, 83, KeyCode::LeftArrow, "Left Arrow"},
                        Case{Key::DownArrow, 86, KeyCode::DownArrow, "Down Arrow"},
                        Case{Key::PadEnter, 102, KeyCode::KeypadEnter, "Pad Enter"}}) {
    EXPECT_EQ(int(c.key), c.number);
    EXPECT_EQ(KeyCodeOf(c.key), c.code);
    EXPECT_EQ(KeyDisplayName(c.key), c.display);
  }
}

}  // namespace
