// The tap toggle: an actor held until the first touch, pushes and a hold flag on every lift, and the
// release by itself when the step was saved as done.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "puzzle_world.h"

namespace toggle_test {

/// An actor as the toggle sees it: a behaviour with `moving` and `RollWithPosition`.
class RaftActor : public MonoBehaviour {
 public:
  bool moving = true;
  int rolls = 0;
  void RollWithPosition() { ++rolls; }
};

}  // namespace toggle_test

COMPONENT(toggle_test::RaftActor, FIELDS(moving, rolls), OPERATIONS(RollWithPosition));

namespace {

using test_support::GetField;
using toggle_test::RaftActor;

const char* kToggle = R"(
objects:
  - {name: Raft, components: [{RaftActor: {}}]}
  - {name: Sail, components: [{Animator: {controller: animation/puzzle.controller.yaml}}]}
  - {name: Flag, components: [{SpriteRenderer: {}}]}
  - name: Toggle
    components:
      - Rigidbody: {useGravity: false}
      - Animator: {controller: animation/puzzle.controller.yaml}
      - AudioSource: {}
      - TapToggleSprite: {actor: "Raft:RaftActor", animatedObject: Sail, progressKey: RaftFreed, releaseValueA: 2, releaseValueB: 1, spriteObject: Flag, releasedSprite: art/flag.svg}
)";

const char* kFlagArt =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="red"/></svg>)";

class Toggle : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override {
    world.Write("art/flag.svg", kFlagArt);
    LoadPuzzle("toggle", kToggle);
  }
  RaftActor& Raft() { return *world.Find("Raft")->GetComponent<RaftActor>(); }
  bool TurnUp() { return world.Find("Sail")->GetComponent<Animator>()->GetBool("TurnParam"); }
  void Tap() {
    Down(0, Pixel(1, 1));
    world.Frames(1);
    Up(0, Pixel(1, 1));
    world.Frames(1);
  }
};

TEST_F(Toggle, TheFirstTouchStartsTheActorAndEveryLiftPushesAndRaisesTheFlag) {
  EXPECT_FALSE(Raft().enabled());
  EXPECT_TRUE(Raft().moving);
  EXPECT_EQ(Raft().rolls, 1);

  Tap();
  EXPECT_TRUE(Raft().enabled());
  EXPECT_TRUE(TurnUp()) << "the first lift already pushes";
  world.Frames(2);
  EXPECT_NEAR(world.Find("Toggle")->GetComponent<Rigidbody>()->velocity().y, 5 * 0.02f, 1e-4f);

  // The next touch drops the flag as it lands; its lift pushes again from rest.
  Down(0, Pixel(1, 1));
  world.Frames(1);
  EXPECT_FALSE(TurnUp());
  Up(0, Pixel(1, 1));
  world.Frames(3);
  EXPECT_TRUE(TurnUp());
  EXPECT_NEAR(world.Find("Toggle")->GetComponent<Rigidbody>()->velocity().y, 5 * 0.02f, 1e-4f);

  // With interact held, the flag stays up across a touch.
  InputFeed::KeyDown(KeyCode::Space);
  world.Frames(1);
  Tap();
  EXPECT_TRUE(TurnUp());
  InputFeed::KeyUp(KeyCode::Space);
  world.Frames(1);
  Down(0, Pixel(1, 1));
  world.Frames(1);
  EXPECT_FALSE(TurnUp());
  Up(0, Pixel(1, 1));
  world.Frames(1);
  ExpectNoErrors();
}

TEST_F(Toggle, ASavedStepHoldsTheActorThenReleasesItByItselfWithTheNewSprite) {
  store().SetInt("RaftFreed", 1);  // the second of the two values that mean done
  world.Write(
      "scenes/toggle_saved.yaml",
      std::string(kToggle).replace(std::string(kToggle).find("releaseValueA"), 0, "releaseOnLoad: true, "));
  Reload("toggle_saved");
  EXPECT_FALSE(Raft().moving);
  EXPECT_FALSE(Raft().enabled());

  // Meanwhile interact raises the hold flag, with the toggle's hold state.
  InputFeed::KeyDown(KeyCode::Space);
  world.Frames(2);
  EXPECT_TRUE(TurnUp());
  EXPECT_TRUE(
      world.Find("Toggle")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("HoldState"));
  InputFeed::KeyUp(KeyCode::Space);
  world.Frames(2);
  EXPECT_FALSE(TurnUp());

  world.Seconds(2);
  EXPECT_TRUE(Raft().moving);
  EXPECT_TRUE(world.Find("Flag")->GetComponent<SpriteRenderer>()->sprite());
  EXPECT_FALSE(GetField(world.Find("Toggle"), "TapToggleSprite", "releaseOnLoad").AsBool());
  // From here the fresh road: the first touch lets the actor run.
  Tap();
  EXPECT_TRUE(Raft().enabled());
  ExpectNoErrors();
}

}  // namespace
