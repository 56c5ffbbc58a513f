// The tap toggle: an actor held until the first touch, pushes and a hold flag on every lift, and the
// release by itself when the step was saved as done.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "puzzle_world.h"

namespace {

using test_support::GetField;

const char* kToggle = R"(
objects:
  - name: Raft
    components:
      - AudioSource: {}
      - Animator: {controller: animation/puzzle.controller.yaml}
      - AudioAnimatedActor: {body: Raft/Hull, endX: 1000}
    children:
      - {name: Hull, position: [0.1, 0, 0]}
  - {name: Sail, components: [{Animator: {controller: animation/puzzle.controller.yaml}}]}
  - {name: Flag, components: [{SpriteRenderer: {}}]}
  - name: Toggle
    components:
      - Rigidbody: {useGravity: false}
      - Animator: {controller: animation/puzzle.controller.yaml}
      - AudioSource: {}
      - TapToggleSprite: {actor: "Raft:AudioAnimatedActor", animatedObject: Sail, progressKey: RaftFreed, releaseValueA: 2, releaseValueB: 1, spriteObject: Flag, releasedSprite: art/flag.svg}
)";

const char* kFlagArt =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="red"/></svg>)";

class Toggle : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override {
    world.Write("art/flag.svg", kFlagArt);
    LoadPuzzle("toggle", kToggle);
  }
  /// The real actor that the toggle holds: a run that the toggle starts, and a hull that it tilts.
  Ref<Component> Actor() { return world.Find("Raft")->GetComponent("AudioAnimatedActor"); }
  bool ActorEnabled() { return GetField(Actor(), "enabled").AsBool(); }
  bool Running() { return GetField(Actor(), "running").AsBool(); }
  Ref<Transform> Hull() { return world.Find("Raft")->transform()->Find("Hull"); }
  bool TurnUp() { return world.Find("Sail")->GetComponent<Animator>()->GetBool("TurnParam"); }
  void Tap() {
    Down(0, Pixel(1, 1));
    world.Frames(1);
    Up(0, Pixel(1, 1));
    world.Frames(1);
  }
};

TEST_F(Toggle, TheFirstTouchStartsTheActorAndEveryLiftPushesAndRaisesTheFlag) {
  EXPECT_FALSE(ActorEnabled());
  EXPECT_TRUE(Running());
  EXPECT_NEAR(Hull()->eulerAngles().z, 360 - 0.1f * 150, 1e-3f) << "tilted once, by its x";
  world.Frames(5);
  EXPECT_FLOAT_EQ(Hull()->localPosition().x, 0.1f) << "held still until the first touch";

  Tap();
  EXPECT_TRUE(ActorEnabled());
  world.Frames(2);
  EXPECT_GT(Hull()->localPosition().x, 0.1f) << "then it runs";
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
  EXPECT_FALSE(Running());
  EXPECT_FALSE(ActorEnabled());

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
  EXPECT_TRUE(Running());
  EXPECT_TRUE(world.Find("Flag")->GetComponent<SpriteRenderer>()->sprite());
  EXPECT_FALSE(GetField(world.Find("Toggle"), "TapToggleSprite", "releaseOnLoad").AsBool());
  // From here the fresh road: the first touch lets the actor run.
  Tap();
  EXPECT_TRUE(ActorEnabled());
  ExpectNoErrors();
}

}  // namespace
