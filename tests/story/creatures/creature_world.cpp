/*
 * Builds a two-scene test world, loads it and drives the player through it with key events. The
 * constructor writes the start scene with the player and its hub, then the scene to walk in, loads
 * them in that order and lets the character settle before a test acts. The arrow keys all go
 * through Steer, which keeps the one that is down in held_, so Walk and WalkTo press and release
 * by calling it. Steer, HoldUse and Throw run no frames themselves: their effect on the simulation
 * shows once the caller advances the test world.
 */
#include "story/creatures/creature_world.h"

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/graphic.h"
#include "support/player_hub.h"

namespace story_test {

namespace {

// Gives fixed notation with six decimals, so 4 goes into the scene text as 4.000000.
std::string Number(float x) { return std::to_string(x); }

/// The viewer's option buttons held still: hidden, they clear the option turned to every frame.
std::string StillOptions() {
  std::string set;
  for (const char* button : {"BackButton", "ForwardButtonName"})
    set += "      ViewerObject/" + std::string(button) + ": {GuiTouchButtons: {enabled: false}}\n";
  return set;
}

}  // namespace

CreatureWorld::CreatureWorld(const std::string& objects, float playerX, std::string scene,
                             std::initializer_list<std::pair<std::string, std::string>> files,
                             bool optionsStill)
    : test(files), sceneName(std::move(scene)) {
  // The player and what it keeps come first, as on a new game; the scene the player walks in follows.
  test.Write("scenes/start.yaml",
             "objects:\n" +
                 test_support::PlayerHub(sceneName, "  ", false, optionsStill ? StillOptions() : "") +
                 test_support::Player("", ", position: [" + Number(playerX) + ", 0.02, 9]"));
  test.Write("scenes/" + sceneName + ".yaml",
             "objects:\n  - {name: " + sceneName +
                 "}\n  - name: Floor\n    position: [0, -0.5, 9]\n"
                 "    components: [{BoxCollider: {size: [400, 1, 20]}}]\n"
                 "  - {name: MilestoneObject, components: [{MilestoneScript: {}}]}\n" +
                 objects);
  EXPECT_TRUE(test.Load("start"));
  // Taken from the start scene and used after the next load, which works because the player
  // outlives scene changes. The scene's name is stored before that scene loads, so its scripts
  // find it there when they start.
  player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
  player->store->SetString("CurrentScene", sceneName);
  EXPECT_TRUE(test.Load(sceneName));
  test.Seconds(0.3);  // the character settles on the floor
}

CreatureWorld::~CreatureWorld() {
  if (held_ != KeyCode::None) InputFeed::KeyUp(held_);
}

void CreatureWorld::Steer(float direction) {
  const KeyCode wanted = direction > 0   ? KeyCode::RightArrow
                         : direction < 0 ? KeyCode::LeftArrow
                                         : KeyCode::None;
  if (wanted == held_) return;
  // The old key goes up before the new one goes down, so turning from right to left never leaves
  // both arrows pressed.
  if (held_ != KeyCode::None) InputFeed::KeyUp(held_);
  if (wanted != KeyCode::None) InputFeed::KeyDown(wanted);
  held_ = wanted;
}

void CreatureWorld::Walk(float direction, double seconds) {
  Steer(direction);
  test.Seconds(seconds);
  Steer(0);
}

void CreatureWorld::WalkTo(float x, double seconds) {
  const float from = player->transform()->position().x;
  Steer(x > from ? 1 : -1);
  // Counts 60 frames to a second, so the default 10 seconds allow at most 600. The position is
  // checked before each step: a player already at `x` does not move.
  for (int frame = 0; frame < seconds * 60; ++frame) {
    const float at = player->transform()->position().x;
    if ((x > from && at >= x) || (x <= from && at <= x)) break;
    test.Frames(1);
  }
  Steer(0);
}

void CreatureWorld::Use(int frames) {
  HoldUse(true);
  test.Frames(frames);
  HoldUse(false);
}

void CreatureWorld::HoldUse(bool held) {
  if (held)
    InputFeed::KeyDown(KeyCode::Space);
  else
    InputFeed::KeyUp(KeyCode::Space);
}

Ref<GameObject> CreatureWorld::Throw(Vector3 from, Vector3 velocity) {
  Ref<GameObject> ball = GameObject::Create("PropContact(Clone)");
  ball->transform()->SetPosition(from);
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  Ref<Rigidbody> body = ball->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity(velocity);
  return ball;
}

void CreatureWorld::Cover(float alpha) { player->overlayGraphic->color.a = alpha; }

story::MilestoneScript& CreatureWorld::milestones() const {
  return *test.Find("MilestoneObject")->GetComponent<story::MilestoneScript>();
}

void CreatureWorld::Reload() { EXPECT_TRUE(test.Load(sceneName)); }

}  // namespace story_test
