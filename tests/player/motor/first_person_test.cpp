// The first-person character on the real engine: top speeds by the keys held, the mouse turning the
// body and tilting its eyes up to the limit, the cursor captured and freed, and a character without eyes.

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/script.h"
#include "engine/services/cursor.h"
#include "player/motor/character_motor.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::GetField;
using test_support::TestWorld;

// A floor, a main camera, and a first-person character with (or without) eyes standing on the floor.
std::string Yard(bool eyes) {
  std::string scene = R"(objects:
  - name: Floor
    position: [0, -0.5, 0]
    components: [{BoxCollider: {size: [200, 1, 200]}}]
  - name: MainCamera
    tag: MainCamera
    position: [0, 3, -10]
    components: [{Camera: {}}]
  - name: Hero
    position: [0, 1.02, 0]
    components:
      - Rigidbody: {}
      - CapsuleCollider: {}
      - RayGroundProbe: {}
      - MotorBody: {}
      - FirstPersonMotor: {}
)";
  if (eyes)
    scene +=
        "    children:\n      - {name: Eye, position: [0, 0.6, 0], components: [{Camera: {enabled: "
        "false}}]}\n";
  return scene;
}

struct Yardstick {
  TestWorld test;
  Ref<player::CharacterMotor> motor;
  Ref<Rigidbody> body;
  explicit Yardstick(bool eyes = true) : test({{"scenes/yard.yaml", Yard(eyes)}}) {
    EXPECT_TRUE(test.Load("yard"));
    motor = test.Find("Hero")->GetComponent<player::CharacterMotor>();
    body = test.Find("Hero")->GetComponent<Rigidbody>();
    test.Seconds(0.5);  // settle on the floor
  }
  void Hold(std::initializer_list<KeyCode> keys, double seconds) {
    for (KeyCode key : keys) InputFeed::KeyDown(key);
    test.Seconds(seconds);
    for (KeyCode key : keys) InputFeed::KeyUp(key);
  }
};

TEST(FirstPersonMotor, TheTopSpeedFollowsTheKeysHeld) {
  Yardstick w;
  struct Case {
    std::initializer_list<KeyCode> keys;
    float topSpeed;
  };
  // Forward with sideways is `speed`; backward with sideways is the backward speed.
  const Case cases[] = {{{KeyCode::UpArrow}, 5},
                        {{KeyCode::DownArrow}, 2.5f},
                        {{KeyCode::RightArrow}, 3.5f},
                        {{KeyCode::UpArrow, KeyCode::LeftArrow}, 5},
                        {{KeyCode::DownArrow, KeyCode::LeftArrow}, 2.5f},
                        {{}, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size() ? int(*c.keys.begin()) : 0);
    for (KeyCode key : c.keys) InputFeed::KeyDown(key);
    w.test.Frames(1);
    EXPECT_EQ(GetField(w.motor, "currentTopSpeed").AsFloat(), c.topSpeed);
    for (KeyCode key : c.keys) InputFeed::KeyUp(key);
    w.test.Frames(1);
  }

  // What it reaches: strafing alone at 3.5, backward at 2.5.
  w.Hold({KeyCode::RightArrow}, 1.5);
  EXPECT_NEAR(w.body->velocity().x, 3.5f, 0.1f);
  w.Hold({KeyCode::DownArrow}, 1.5);
  EXPECT_NEAR(w.body->velocity().z, -2.5f, 0.1f);
  EXPECT_NEAR(w.body->velocity().x, 0, 0.1f);
}

TEST(FirstPersonMotor, TheMouseTurnsTheBodyAndTiltsTheEyesNoFurtherThanTheLimit) {
  Yardstick w;
  const Ref<Transform> hero = w.test.Find("Hero")->transform();
  const Ref<Transform> eye = w.test.Find("Hero/Eye")->transform();
  InputFeed::MouseMove(640, 360);
  w.test.Frames(1);

  // Moved right, the body turns right, and forward is then where it faces.
  for (int i = 1; i <= 20; ++i) {
    InputFeed::MouseMove(640 + float(i) * 10, 360);
    w.test.Frames(1);
  }
  w.Hold({KeyCode::UpArrow}, 1.5);
  const float yaw = hero->eulerAngles().y;
  EXPECT_GT(yaw, 5);
  EXPECT_LT(yaw, 180);
  EXPECT_NEAR(w.body->velocity().magnitude(), 5, 0.1f);
  EXPECT_NEAR(Vector3::Angle(w.body->velocity(), hero->forward()), 0, 1);

  // Pushed up for a long while, the eyes tilt to 90 degrees and no further; the body's yaw stays.
  for (int i = 1; i <= 150; ++i) {
    InputFeed::MouseMove(840, 360 + float(i) * 5);
    w.test.Frames(1);
  }
  EXPECT_NEAR(Quaternion::Angle(eye->localRotation(), Quaternion::identity), 90, 0.5f);
  EXPECT_NEAR(Vector3::Angle(eye->forward(), Vector3::up), 0, 0.5f) << "looking straight up";
  EXPECT_NEAR(hero->eulerAngles().y, yaw, 0.01f);
  EXPECT_TRUE(w.test.errors().empty());
}

TEST(FirstPersonMotor, EscapeFreesTheCursorAndTheNextClickCapturesItAgain) {
  Yardstick w;
  w.test.Frames(1);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());
  InputFeed::KeyDown(KeyCode::Escape);
  w.test.Frames(1);
  InputFeed::KeyUp(KeyCode::Escape);
  w.test.Frames(1);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible());
  InputFeed::MouseButton(0, true);
  w.test.Frames(1);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "a press alone is no release";
  InputFeed::MouseButton(0, false);
  w.test.Frames(1);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());
}

TEST(FirstPersonMotor, WithoutEyesItLogsOnceTurnsNothingAndStillWalks) {
  Yardstick w(false);
  EXPECT_EQ(w.test.errors().size(), 1u);
  const Quaternion facing = w.test.Find("Hero")->transform()->rotation();
  for (int i = 1; i <= 20; ++i) {
    InputFeed::MouseMove(640 + float(i) * 10, 360 + float(i) * 10);
    w.test.Frames(1);
  }
  EXPECT_EQ(w.test.Find("Hero")->transform()->rotation(), facing);
  w.Hold({KeyCode::UpArrow}, 1.5);
  EXPECT_NEAR(w.body->velocity().z, 5, 0.1f);
  EXPECT_EQ(w.test.errors().size(), 1u);
}

}  // namespace
