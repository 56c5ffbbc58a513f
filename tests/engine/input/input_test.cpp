/*
 * Checks the engine's input state by playing device events into InputFeed, closing a frame with
 * BeginFrame, and reading the outcome back through Input. Feed turns a short script into InputFeed
 * calls, and Frame adds the BeginFrame that makes them readable. The table-driven tests replay a
 * list of frames and compare the held, down and up state after each one. Axes and device state are
 * static and shared by all tests, so the fixture puts both back before each test, and tables reset
 * the feed between cases that could leave something held.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/input/input_axes.h"
#include "engine/input/input_feed.h"
#include "engine/platform/document.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

/// Feeds input in the replay tool's words, commands split by ';':
/// "key down space; mouse move 10 20; mouse down; touch up 1 5 5".
void Feed(const std::string& script) {
  // An empty script yields no commands, and a trailing ';' adds none, so scripts that end in ';'
  // can be joined end to end.
  std::istringstream commands(script);
  std::string command;
  while (std::getline(commands, command, ';')) {
    std::istringstream words(command);
    std::string device, action;
    // A piece with fewer than two words, such as the blank between two separators, is skipped
    // without an error.
    if (!(words >> device >> action)) continue;
    if (device == "key") {
      std::string name, more;
      words >> name;
      // Only one extra word is joined, so "left ctrl" works here but a three-word name such as
      // "joystick button 19" cannot be written in a script. The name must be one KeyCodeFromName
      // knows, spelled in lower case, because the result is dereferenced directly.
      if (words >> more) name += ' ' + more;  // "left shift"
      const KeyCode key = *KeyCodeFromName(name);
      action == "down" ? InputFeed::KeyDown(key) : InputFeed::KeyUp(key);
    } else if (device == "mouse" && action == "move") {
      float x = 0, y = 0;
      words >> x >> y;
      InputFeed::MouseMove(x, y);
    } else if (device == "mouse") {
      // Any action other than "down" releases button 0, which is why "move" has to be matched in
      // the branch before this one.
      InputFeed::MouseButton(0, action == "down");
    } else if (device == "touch") {
      int finger = 0;
      float x = 0, y = 0;
      words >> finger >> x >> y;
      if (action == "down") InputFeed::TouchDown(finger, x, y);
      if (action == "move") InputFeed::TouchMove(finger, x, y);
      if (action == "up") InputFeed::TouchUp(finger, x, y);
    } else {
      // FAIL returns from Feed alone: the rest of the script is dropped and the test is marked
      // failed, but the caller carries on and still runs its frame.
      FAIL() << "unknown feed: " << command;
    }
  }
}

/// Feeds, then runs one frame.
void Frame(const std::string& script = "", float deltaTime = kFrame) {
  Feed(script);
  InputFeed::BeginFrame(deltaTime);
}

class InputTest : public ::testing::Test {
 protected:
  // Reset leaves the configured axes alone, so a test that installs its own set would pass it on
  // to the next one if the defaults were not put back here.
  void SetUp() override {
    InputAxes::Set(InputAxes::Defaults());
    InputFeed::Reset();
  }
};

// ---- Keys ----------------------------------------------------------------------------------------------

struct KeyFrame {
  std::string feed;
  // What Space must report once the frame has begun: held is the state, while down and up are true
  // only in the frame that shows the change.
  bool held, down, up;
};

struct KeyCase {
  const char* name;
  std::vector<KeyFrame> frames;
};

TEST_F(InputTest, KeysGoDownAndUpOnceEachFrameByFrame) {
  // Each ends in ';' so that d + u reads as two commands.
  const std::string d = "key down space;", u = "key up space;";
  // A key shows at most one change a frame, and later changes wait their turn, so a quick tap is
  // never lost. For d + u + d + u the four changes take four frames: down, up, down, up, and the
  // fifth frame is quiet. In the same way u + d on a held key shows the release first and the new
  // press one frame later.
  const std::vector<KeyCase> cases = {
      {"press, hold, release", {{d, 1, 1, 0}, {"", 1, 0, 0}, {u, 0, 0, 1}, {"", 0, 0, 0}}},
      {"a press within one frame", {{d + u, 1, 1, 0}, {"", 0, 0, 1}, {"", 0, 0, 0}}},
      {"two presses within one frame",
       {{d + u + d + u, 1, 1, 0}, {"", 0, 0, 1}, {"", 1, 1, 0}, {"", 0, 0, 1}, {"", 0, 0, 0}}},
      {"a repeat is no new press", {{d + d, 1, 1, 0}, {d, 1, 0, 0}, {u, 0, 0, 1}}},
      {"released and pressed again within one frame", {{d, 1, 1, 0}, {u + d, 0, 0, 1}, {"", 1, 1, 0}}},
      {"a release of a key not held", {{u, 0, 0, 0}, {"", 0, 0, 0}}},
  };
  for (const KeyCase& keyCase : cases) {
    SCOPED_TRACE(keyCase.name);
    // The case that presses again ends with Space still held, which would turn the next case's
    // first release into a real one.
    InputFeed::Reset();
    int frame = 0;
    for (const KeyFrame& expected : keyCase.frames) {
      SCOPED_TRACE("frame " + std::to_string(frame++));
      Frame(expected.feed);
      EXPECT_EQ(Input::GetKey(KeyCode::Space), expected.held);
      EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), expected.down);
      EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), expected.up);
      // Looking the key up by name must agree with looking it up by code.
      EXPECT_EQ(Input::GetKey("space"), expected.held);
      EXPECT_EQ(Input::GetKeyDown("space"), expected.down);
      EXPECT_EQ(Input::GetKeyUp("space"), expected.up);
      // Space is the only key fed, so the any-key queries have to match it exactly.
      EXPECT_EQ(Input::anyKey(), expected.held);
      EXPECT_EQ(Input::anyKeyDown(), expected.down);
    }
  }
}

TEST_F(InputTest, KeyNamesAndNumbersAreTheEngines) {
  const std::vector<std::pair<const char*, KeyCode>> names = {
      {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow},
      {"up", KeyCode::UpArrow},
      {"down", KeyCode::DownArrow},
      {"space", KeyCode::Space},
      {"return", KeyCode::Return},
      {"escape", KeyCode::Escape},
      {"a", KeyCode::A},
      {"0", KeyCode::Alpha0},
      {"left shift", KeyCode::LeftShift},
      {"right ctrl", KeyCode::RightControl},
      {"f12", KeyCode::F12},
      {"enter", KeyCode::KeypadEnter},
      {"mouse 0", KeyCode::Mouse0},
      {"joystick button 19", KeyCode::JoystickButton19},
  };
  // Checked in both directions, so each name here must be the one KeyName gives back and not
  // merely an accepted alias.
  for (const auto& [name, key] : names) {
    EXPECT_EQ(KeyCodeFromName(name), key) << name;
    EXPECT_EQ(KeyName(key), name);
  }
  // Names are case-sensitive, and an unknown one gives an empty optional instead of raising.
  EXPECT_EQ(KeyCodeFromName("Left"), std::nullopt);
  EXPECT_EQ(KeyName(KeyCode::None), "");
  // The numbers the input kit's key table and the scripts use.
  EXPECT_EQ(int(KeyCode::Space), 32);
  EXPECT_EQ(int(KeyCode::A), 97);
  EXPECT_EQ(int(KeyCode::LeftArrow), 276);
  EXPECT_EQ(int(KeyCode::KeypadEnter), 271);
  EXPECT_EQ(int(KeyCode::Mouse0), 323);
}

TEST_F(InputTest, TextAndWheelCountForTheFrameTheyCameIn) {
  // Backspace and Return join the typed text as \b and \n in the order they came, and the two
  // scrolls add up to 1 + 2 = 3. The next frame must start with both empty. These events are fed
  // directly because the script has no words for them.
  InputFeed::Text("hé");
  InputFeed::KeyDown(KeyCode::Backspace);
  InputFeed::KeyDown(KeyCode::Return);
  InputFeed::Scroll(0, 1);
  InputFeed::Scroll(0, 2);
  Frame();
  EXPECT_EQ(Input::inputString(), "hé\b\n");
  EXPECT_EQ(Input::mouseScrollDelta().y, 3.0f);
  Frame();
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

// ---- The pointer: left mouse button and finger 0 -------------------------------------------------------

struct PointerFrame {
  const char* feed;
  int touches;
  TouchPhase phase;     ///< of touch 0, when there is one
  float x, y;           ///< touch 0's position, and the mouse's
  bool held, down, up;  ///< mouse button 0
};

struct PointerCase {
  const char* name;
  std::vector<PointerFrame> frames;
};

using enum TouchPhase;

TEST_F(InputTest, TheLeftButtonAndFingerZeroAreOnePointer) {
  // In rows with no touches the Began is only a filler and is not compared. A tap inside one frame
  // is spread over two, Began and then Ended, as with keys. A finger that lands at 0,0 and moves
  // to 10,0 in one frame is first shown at 0,0, so a drag starts from the true landing point.
  // Where a press arrives both as touch and as mouse, the second report must add neither a touch
  // nor another down.
  const std::vector<PointerCase> cases = {
      {"a click lists touch 0",
       {{"mouse move 10 20; mouse down", 1, Began, 10, 20, 1, 1, 0},
        {"", 1, Stationary, 10, 20, 1, 0, 0},
        {"mouse move 15 20", 1, Moved, 15, 20, 1, 0, 0},
        {"mouse up", 1, Ended, 15, 20, 0, 0, 1},
        {"mouse move 50 50", 0, Began, 50, 50, 0, 0, 0}}},
      {"a touch on finger 0 moves the mouse and holds button 0",
       {{"touch down 0 30 40", 1, Began, 30, 40, 1, 1, 0},
        {"touch move 0 35 40", 1, Moved, 35, 40, 1, 0, 0},
        {"touch up 0 36 41", 1, Ended, 36, 41, 0, 0, 1},
        {"", 0, Began, 36, 41, 0, 0, 0}}},
      {"both views of one press count once",
       {{"touch down 0 30 40; mouse down", 1, Began, 30, 40, 1, 1, 0},
        {"mouse up; touch up 0 30 40", 1, Ended, 30, 40, 0, 0, 1},
        {"", 0, Began, 30, 40, 0, 0, 0}}},
      {"a tap within one frame",
       {{"touch down 0 5 6; touch up 0 5 6", 1, Began, 5, 6, 1, 1, 0},
        {"", 1, Ended, 5, 6, 0, 0, 1},
        {"", 0, Began, 5, 6, 0, 0, 0}}},
      {"a click within one frame",
       {{"mouse move 7 8; mouse down; mouse up", 1, Began, 7, 8, 1, 1, 0},
        {"", 1, Ended, 7, 8, 0, 0, 1},
        {"", 0, Began, 7, 8, 0, 0, 0}}},
      {"a landing shows where the finger landed; the move follows",
       {{"touch down 0 0 0; touch move 0 10 0", 1, Began, 0, 0, 1, 1, 0},
        {"", 1, Moved, 10, 0, 1, 0, 0},
        {"", 1, Stationary, 10, 0, 1, 0, 0}}},
      {"another finger is no mouse", {{"mouse move 1 2; touch down 1 50 50", 1, Began, 50, 50, 0, 0, 0}}},
  };
  for (const PointerCase& pointerCase : cases) {
    SCOPED_TRACE(pointerCase.name);
    InputFeed::Reset();
    int frame = 0;
    for (const PointerFrame& expected : pointerCase.frames) {
      SCOPED_TRACE("frame " + std::to_string(frame++));
      Frame(expected.feed);
      // Has to stop the test on a mismatch, since GetTouch(0) raises when no touch is listed.
      ASSERT_EQ(Input::touchCount(), expected.touches);
      EXPECT_EQ(Input::GetMouseButton(0), expected.held);
      EXPECT_EQ(Input::GetMouseButtonDown(0), expected.down);
      EXPECT_EQ(Input::GetMouseButtonUp(0), expected.up);
      // Mouse buttons are also key codes, and the two views must not disagree.
      EXPECT_EQ(Input::GetKey(KeyCode::Mouse0), expected.held);
      if (expected.touches == 0) {
        EXPECT_EQ(Input::mousePosition().x, expected.x);
        EXPECT_EQ(Input::mousePosition().y, expected.y);
        continue;
      }
      const Touch touch = Input::GetTouch(0);
      EXPECT_EQ(touch.phase, expected.phase);
      EXPECT_EQ(touch.position.x, expected.x);
      EXPECT_EQ(touch.position.y, expected.y);
      if (touch.fingerId == 0) {
        EXPECT_EQ(Input::mousePosition().x, expected.x);
        EXPECT_EQ(Input::mousePosition().y, expected.y);
      } else {
        // Finger 1 landed at 50,50, but the mouse stays at the x of 1 that the script moved it to.
        EXPECT_EQ(Input::mousePosition().x, 1.0f);
      }
    }
  }
}

TEST_F(InputTest, TouchesAreListedInTheOrderTheyLanded) {
  // Finger 2 lands first and so takes index 0, ahead of finger 0: the index follows landing order,
  // not finger id. Its move from 100 to 110 gives a deltaPosition of 10, while rawPosition keeps
  // the landing point.
  Frame("touch down 2 100 100");
  Frame("touch down 0 10 10; touch move 2 110 100");
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(0).phase, Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 10.0f);
  EXPECT_EQ(Input::GetTouch(0).rawPosition.x, 100.0f);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, Began);

  // The frame of the lift still lists finger 2 as Ended; only the following frame drops it and
  // leaves finger 0 alone in the list.
  Frame("touch up 2 110 100");
  Frame();
  const List<Touch> touches = Input::touches();
  ASSERT_EQ(touches.size(), 1u);
  for (const Touch& touch : touches) {
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.phase, Stationary);
    EXPECT_FLOAT_EQ(touch.deltaTime, 2 * kFrame);  // still since it landed two frames ago
  }
}

TEST_F(InputTest, QuickTapsAtOnePlaceCountUp) {
  Frame("touch down 0 10 10; touch up 0 10 10");
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
  // The release of a one-frame tap shows up in this frame, so the finger is up before the next
  // landing.
  Frame();
  // Landing 2 units away still counts as the same place, so the count goes from 1 to 2.
  Frame("touch down 0 12 10; touch up 0 12 10");
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  Frame();
  Frame("touch down 0 300 10");  // elsewhere
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
  Frame("touch up 0 300 10");
  // One long frame of a full second lets the time for a follow-up tap run out, although the place
  // stays the same.
  Frame("", 1.0f);
  Frame("touch down 0 300 10");  // too late
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsIgnored) {
  Input::SetMultiTouchEnabled(false);
  Frame("touch down 0 10 10; touch down 1 20 20");
  // The move and the lift of an ignored finger must be ignored too, not raise or disturb finger 0.
  Frame("touch move 1 30 30; touch up 1 30 30");
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  Input::SetMultiTouchEnabled(true);
  // Finger 0 has stayed down throughout, so the new landing of finger 1 makes two touches.
  Frame("touch down 1 20 20");
  EXPECT_EQ(Input::touchCount(), 2);
}

// ---- Axes and buttons -----------------------------------------------------------------------------------

TEST_F(InputTest, KeyAxesRiseAndFallAtTheirRatesToExactlyOneAndZero) {
  InputAxes::Configure(ParseDataText(
      "axes:\n"
      "  - {name: Steer, negative: left, positive: right, gravity: 2, sensitivity: 4, snap: true}\n",
      "settings.yaml"));
  InputFeed::Reset();
  struct Step {
    const char* feed;
    // raw is the target the keys ask for, without the ramp: -1, 0 or 1, and 0 when both directions
    // are held.
    float value, raw;
  };
  // At 1/8 s a frame: up by 0.5 a frame, down by 0.25; opposite keys snap through 0.
  const std::vector<Step> steps = {
      {"key down right", 0.5f, 1},
      {"", 1, 1},
      {"", 1, 1},
      {"key up right", 0.75f, 0},
      {"", 0.5f, 0},
      {"key down left", -0.5f, -1},
      {"", -1, -1},
      {"key down right", -0.75f, 0},  // both held: no target
      {"key up left", 0.5f, 1},
      {"key up right", 0.25f, 0},
      {"", 0, 0},
      {"", 0, 0},
  };
  int frame = 0;
  // The frame time and both step sizes are exact in binary, so plain equality holds. Pressing left
  // at 0.5 snaps to 0 and then moves by 0.5 to -0.5. With both keys held the value falls back by
  // gravity, from -1 to -0.75, and letting go of left snaps it through 0 again, up to 0.5.
  for (const Step& step : steps) {
    SCOPED_TRACE("frame " + std::to_string(frame++));
    Frame(step.feed, 0.125f);
    EXPECT_EQ(Input::GetAxis("Steer"), step.value);
    EXPECT_EQ(Input::GetAxisRaw("Steer"), step.raw);
  }
}

TEST_F(InputTest, DefaultAxesReachExactlyOneAndRestAtExactlyZero) {
  // 3 units a second both ways, at 60 frames a second: a third of a second, with no drift left over.
  Frame("key down d");
  // Starts at 1 because the frame with the key press already counts: ten frames at 3 / 60 = 0.05
  // each make 0.5.
  for (int i = 1; i < 10; ++i) Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
  // These frames would carry the sum to 1.5, so the value has to be clamped to exactly 1.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  Frame("key up d");
  for (int i = 1; i < 10; ++i) Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

  Frame("key down w");
  // Ten seconds of holding must neither overshoot nor creep away from 1.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(InputTest, ButtonsFollowTheirKeysAndThePointer) {
  // The button follows the key's spread-out tap, with down in this frame and up in the next.
  Frame("key down space; key up space");
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));

  Frame("touch down 0 5 5");  // finger 0 is mouse 0, Fire1's second button
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  Frame("key down left ctrl");
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));  // already held
  // Left ctrl still holds Fire1, so lifting the finger is no release; the button comes up only
  // with the last of its keys.
  Frame("touch up 0 5 5");
  EXPECT_FALSE(Input::GetButtonUp("Fire1"));
  Frame("key up left ctrl");
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));

  Frame("key down enter");  // Submit is two axes; either one presses it
  EXPECT_TRUE(Input::GetButtonDown("Submit"));
  EXPECT_EQ(Input::GetAxisRaw("Submit"), 1.0f);
}

TEST_F(InputTest, SticksAndTheMouseMoveTheirAxes) {
  InputFeed::JoystickAxis(0, 1.0f);
  InputFeed::JoystickAxis(1, 0.1f);  // inside the dead zone
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

  InputFeed::JoystickAxis(0, -1.0f);
  InputFeed::JoystickAxis(1, 1.0f);
  // At 3 units a second the key has brought its axis to only 0.05 after one frame, against a full
  // -1 from the stick.
  Frame("key down right");  // the stick, farther from 0, wins over the key
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);  // a stick pushed down reads up-negative

  // Sets a known starting position, so the next move measures 10 and -5, which the axes report as
  // 1 and -0.5.
  Frame("mouse move 100 50");
  Frame("mouse move 110 45");
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, ResetReleasesEverythingButKeepsTheAxes) {
  InputAxes::Configure(ParseDataText("axes: [{name: Only, positive: x}]", "settings.yaml"));
  Frame("key down x; touch down 0 5 5; touch down 3 9 9");
  InputFeed::JoystickAxis(0, 1);
  InputFeed::Reset();
  // Nothing is held after the reset, so these late releases must not show up as key or button
  // releases.
  Frame("key up x; touch up 0 5 5");
  EXPECT_FALSE(Input::anyKey());
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::X));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetAxis("Only"), 0.0f);
  // The custom axis set outlived the reset: "Only" can still be read, and the defaults it replaced
  // are still gone.
  EXPECT_THROW(Input::GetAxis("Horizontal"), ArgumentException);
}

// ---- Errors -------------------------------------------------------------------------------------------

TEST_F(InputTest, UnknownNamesAndIndicesRaise) {
  EXPECT_THROW(Input::GetKey("Left"), ArgumentException);
  EXPECT_THROW(Input::GetKeyDown(""), ArgumentException);
  EXPECT_THROW(Input::GetMouseButton(7), ArgumentException);
  EXPECT_THROW(Input::GetMouseButtonUp(-1), ArgumentException);
  EXPECT_THROW(Input::GetTouch(0), ArgumentException);
  EXPECT_THROW(Input::GetButton("Fire9"), ArgumentException);
  // Caught by hand, unlike the checks above, because the wording of the message is part of what is
  // tested.
  try {
    Input::GetAxis("Nope");
    FAIL() << "no error";
  } catch (const ArgumentException& error) {
    EXPECT_STREQ(error.what(), "Input Axis Nope is not setup.");
  }
}

TEST_F(InputTest, BadAxisSettingsStopAtTheirLineAndChangeNothing) {
  // Each text is paired with the line its error must name: 2 for a fault inside an axis entry, 1
  // for a document of the wrong shape.
  const std::vector<std::pair<const char*, int>> bad = {
      {"axes:\n  - {name: A, positive: Space}\n", 2},
      {"axes:\n  - {name: A, positve: space}\n", 2},
      {"axes:\n  - {positive: space}\n", 2},
      {"axes:\n  - {name: A, type: joystick, dead: 1}\n", 2},
      {"axes:\n  - {name: A, gravity: -1}\n", 2},
      {"axes:\n  - {name: A, type: mouse, axis: 3}\n", 2},
      {"axes:\n  - {name: A, axis: 1}\n", 2},
      {"axes:\n  - {name: A, type: wheel}\n", 2},
      {"axes: {name: A}\n", 1},
      {"buttons: []\n", 1},
  };
  for (const auto& [text, line] : bad) {
    SCOPED_TRACE(text);
    try {
      InputAxes::Configure(ParseDataText(text, "settings.yaml"));
      ADD_FAILURE() << "accepted";
    } catch (const DataError& error) {
      EXPECT_EQ(error.line, line);
      EXPECT_EQ(error.file, "settings.yaml");
    }
  }
  // Settings take effect as a whole or not at all, so after ten refusals the set still has the
  // size of the defaults.
  EXPECT_EQ(InputAxes::Current().size(), InputAxes::Defaults().size());
  // An empty document is no error, and the default axes can be read afterwards.
  InputAxes::Configure(DataNode{});
  EXPECT_NO_THROW(Input::GetAxis("Horizontal"));
}

}  // namespace
}  // namespace engine
