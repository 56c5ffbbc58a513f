// The item dropper: moved by a held finger onto containers, dropping by quick taps and by the interact
// button, counting down to a task stored as done.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/input/key_code.h"
#include "engine/render/text_mesh.h"
#include "puzzle_world.h"

namespace {

using puzzle_test::SetField;
using test_support::GetField;

// Instances spawned from this prefab are named AppleDrop(Clone), and Items() finds them by that
// string, so renaming the object here means changing it there too.
const char* kItem = R"(
objects:
  - name: AppleDrop
    position: [0, 0, 4]
    components: [{DroppedItem: {}}]
)";

// The room's root object, two baskets with fruit inside, the creature fed and the dropper on its rig.
const char* kDropper = R"(
objects:
  - {name: PuzzleRoom}
  - name: Basket1
    position: [3, 2, 0]
    components: [{BoxCollider: {size: [1, 1, 1]}}]
    children: [{name: Pear, active: false}, {name: Plum, active: false}]
  - name: Basket2
    position: [-3, 2, 0]
    components: [{BoxCollider: {size: [1, 1, 1]}}]
    children: [{name: Fig, active: false}]
  - name: Creature
    components: [{Animator: {controller: animation/puzzle.controller.yaml}}, {AudioSource: {}}]
  - {name: Counter, components: [{TextMesh: {}}]}
  - name: Rig
    components: [{Animator: {controller: animation/puzzle.controller.yaml}}]
    children:
      - name: Dropper
        components:
          - Rigidbody: {isKinematic: true, useGravity: false}
          - BoxCollider: {size: [0.5, 0.5, 0.5], isTrigger: true}
          - AudioSource: {}
          - TouchTextInteraction: {remaining: 2, counterText: Counter, minX: -6, maxX: 6, minY: -3, maxY: 3, itemPrefab: prefabs/apple_drop.yaml, receiverAnimator: Creature}
)";

// Tests steer the dropper by the length of a touch: HoldAt presses long enough to move it, Tap
// lifts soon enough to drop an item. They move first and tap second, because a drop lowers the
// remaining count only once the dropper has reached a basket.
class Dropper : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override {
    // The path must equal itemPrefab in kDropper, and the prefab is in place before the scene that
    // names it loads.
    world.Write("prefabs/apple_drop.yaml", kItem);
    LoadPuzzle("dropper", kDropper);
  }
  Vector3 At() { return world.Find("Dropper")->transform()->position(); }
  void HoldAt(float x, float y, double seconds) {
    Down(0, Pixel(x, y));
    world.Seconds(seconds);
    Up(0, Pixel(x, y));
    // This frame lets the release be processed, so a Tap that follows starts as a new touch.
    world.Frames(1);
  }
  // Two frames at 60 a second are about 0.03 s, well under the tap time of 0.25 s. The item falls
  // from the dropper, not from the finger, so the touch can land away from the baskets.
  void Tap() {
    Down(0, Pixel(0, -4));
    world.Frames(2);
    Up(0, Pixel(0, -4));
    world.Frames(1);
  }
  int Items() {
    int count = 0;
    for (const Ref<Transform>& t : FindObjectsOfType<Transform>())
      count += t->gameObject()->name() == "AppleDrop(Clone)";
    return count;
  }
  int Remaining() { return GetField(world.Find("Dropper"), "TouchTextInteraction", "remaining").AsInt(); }
};

TEST_F(Dropper, AHeldFingerCarriesTheDropperOntoBasketsAndTapsEmptyThemIntoTheRoom) {
  EXPECT_EQ(world.Find("Counter")->GetComponent<TextMesh>()->text(), "2");
  EXPECT_NEAR(At().x, -6, 1e-5f) << "starts at the left edge";

  // A tap before any basket drops an item that does not count.
  Tap();
  EXPECT_EQ(Items(), 1);
  EXPECT_EQ(Remaining(), 2);

  HoldAt(3, 2, 3);
  EXPECT_NEAR(At().x, 3, 0.05f);
  EXPECT_NEAR(At().y, 2, 0.05f);
  Tap();
  EXPECT_EQ(Remaining(), 1);
  EXPECT_EQ(world.Find("Counter")->GetComponent<TextMesh>()->text(), "1");
  // The basket is gone while its fruit lives on under the room's root. Destroying a parent takes
  // its children along, so the fruit has to leave the basket first.
  EXPECT_FALSE(world.Find("Basket1"));
  EXPECT_TRUE(world.Find("Pear")->activeSelf());
  EXPECT_EQ(world.Find("Plum")->transform()->parent(), world.Find("PuzzleRoom")->transform());
  EXPECT_NEAR(world.Find("Creature")->GetComponent<AudioSource>()->pitch(), 1.1f, 1e-5f);

  // A finger held past the edge takes the dropper only as far as the edge.
  HoldAt(8.5f, 4.5f, 3);
  // Both axes are clamped: a finger at (8.5, 4.5) gives (6, 3), which are maxX and maxY.
  EXPECT_NEAR(At().x, 6, 0.05f);
  EXPECT_NEAR(At().y, 3, 0.05f);

  HoldAt(-3, 2, 3);
  Tap();
  // The second basket takes the count from 1 to 0. The stored result and both done states must be
  // there by the frame after the release.
  EXPECT_EQ(Remaining(), 0);
  EXPECT_EQ(Saved("PuzzleRoomItemsDelivered"), 1);
  EXPECT_TRUE(
      Camera::main()->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("CameraDoneState"));
  EXPECT_TRUE(world.Find("Creature")
                  ->GetComponent<Animator>()
                  ->GetCurrentAnimatorStateInfo(0)
                  .IsName("ReceiverDoneState"));

  // Done: taps and holds no longer drop or move it.
  const int items = Items();
  // Compared exactly below, so even a slight drift of the finished dropper fails.
  const Vector3 rest = At();
  Tap();
  HoldAt(0, 0, 1);
  EXPECT_EQ(Items(), items);
  EXPECT_EQ(At(), rest);
  Reload("dropper");
  EXPECT_EQ(Saved("PuzzleRoomItemsDelivered"), 1);
  ExpectNoErrors();
}

TEST_F(Dropper, AHoldThatHasLastedExactlyTheTapTimeMovesTheDropper) {
  Down(0, Pixel(2, 1));
  world.Frames(1);
  // A float holds 0.25 exactly, so the press time sits right on the boundary between tap and hold.
  SetField(world.Find("Dropper"), "TouchTextInteraction", "pressTime", 0.25f);
  world.Seconds(1);
  EXPECT_GT(At().x, -5) << "the dropper follows the finger";
  Up(0, Pixel(2, 1));
  world.Frames(1);
  // Lifting has to clear the timer, or the leftover 0.25 s would turn the next quick touch into a
  // hold.
  EXPECT_EQ(GetField(world.Find("Dropper"), "TouchTextInteraction", "pressTime").AsFloat(), 0);
  Tap();
  EXPECT_EQ(Items(), 1) << "the next touch is a tap again";
}

TEST_F(Dropper, InteractDropsOncePerPressWhileAFingerIsHeld) {
  // The finger stays down until both counts are read, so no tap can add an item and each one comes
  // from the button.
  Down(0, Pixel(0, 0));
  world.Seconds(0.5);
  InputFeed::KeyDown(KeyCode::Space);
  world.Seconds(1);
  EXPECT_EQ(Items(), 1) << "held, the button drops once";
  InputFeed::KeyUp(KeyCode::Space);
  world.Frames(2);
  InputFeed::KeyDown(KeyCode::Space);
  world.Frames(2);
  InputFeed::KeyUp(KeyCode::Space);
  world.Frames(2);
  EXPECT_EQ(Items(), 2);
  Up(0, Pixel(0, 0));
  world.Frames(1);
  ExpectNoErrors();
}

}  // namespace
