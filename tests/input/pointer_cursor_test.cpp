// Puzzle pieces dragged by finger, or picked and moved with a controller, and their layout kept per scene
// and piece across loads.

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/kit.h"
#include "engine/input/kit/virtual_controller.h"
#include "puzzle_world.h"

namespace {

// Two pieces, each with its grip: the child that carries the collider and the cursor. The first grip
// also runs the controller cursor over the two.
const char* kPieces = R"(
objects:
  - name: PieceA
    position: [-2, 1, 0]
    components: [{MeshRenderer: {}}, {Animation: {}}, {AudioSource: {}}]
    children:
      - name: Grip
        components:
          - BoxCollider: {size: [1, 1, 1]}
          - Animation: {}
          - PointerCursor: {pieceId: 1, controllerEnabled: true, currentTarget: PieceA, targetA: PieceA, targetB: PieceB, targetC: PieceA, targetD: PieceB, targetE: PieceA, targetF: PieceB}
  - name: PieceB
    position: [3, -1, 0]
    components: [{MeshRenderer: {}}, {Animation: {}}, {AudioSource: {}}]
    children:
      - name: Grip
        components:
          - BoxCollider: {size: [1, 1, 1]}
          - Animation: {}
          - PointerCursor: {pieceId: 2}
)";

class Pieces : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override { LoadPuzzle("pieces", kPieces); }
  Vector3 At(std::string_view piece) { return world.Find(piece)->transform()->position(); }
};

TEST_F(Pieces, EveryPieceKeepsItsOwnLayoutAcrossALoad) {
  // Each piece saved its first layout under keys of its own.
  EXPECT_EQ(Saved("PieceLayoutSavedPuzzleRoom1"), 1);
  EXPECT_EQ(Saved("PieceLayoutSavedPuzzleRoom2"), 1);
  EXPECT_EQ(Saved("PiecePositionPuzzleRoom2X"), 30);
  EXPECT_EQ(Saved("PiecePositionPuzzleRoom2Y"), -10);

  // A finger takes piece A by its grip and draws it up and right; the release saves where it lies.
  Drag(Pixel(-2, 1), Pixel(0.5f, 2.25f));
  EXPECT_NEAR(At("PieceA").x, 0.5f, 1e-3f);
  EXPECT_NEAR(At("PieceA").y, 2.25f, 1e-3f);
  EXPECT_EQ(world.Find("PieceA")->transform()->localScale(), Vector3::one) << "the grab's scale is undone";
  EXPECT_EQ(Saved("PiecePositionPuzzleRoom1X"), 5);
  EXPECT_EQ(Saved("PiecePositionPuzzleRoom1Y"), 22) << "22.5 rounds to the even neighbour";

  store().SetInt("PiecePositionPuzzleRoom2X", -35);
  store().SetInt("PiecePositionPuzzleRoom2Y", 12);
  Reload("pieces");
  EXPECT_NEAR(At("PieceA").x, 0.5f, 1e-5f);
  EXPECT_NEAR(At("PieceA").y, 2.2f, 1e-5f);
  EXPECT_NEAR(At("PieceB").x, -3.5f, 1e-5f) << "the second piece is restored, not sent to the origin";
  EXPECT_NEAR(At("PieceB").y, 1.2f, 1e-5f);
  ExpectNoErrors();
}

TEST_F(Pieces, AReleaseOffThePieceStillSavesAndAPressOnAnotherPieceDoesNotTakeThisOne) {
  Down(0, Pixel(3, -1));  // piece B's grip
  world.Frames(1);
  Move(0, Pixel(4, 3));
  world.Frames(1);
  Up(0, Pixel(-6, -4));  // far from any piece
  world.Frames(1);
  EXPECT_NEAR(At("PieceA").x, -2, 1e-5f);
  EXPECT_EQ(Saved("PiecePositionPuzzleRoom2X"), 40);
  EXPECT_EQ(Saved("PiecePositionPuzzleRoom2Y"), 30);
}

TEST_F(Pieces, AControllerPicksTheNextPieceAndMovesItNoFurtherThanTheScreensEdge) {
  auto pad = std::make_unique<VirtualController>();
  world.Frames(2);
  ASSERT_TRUE(player()->controlPrompts->controllerInUse);

  // The Interact button starts a selection step: from selection 1 it chooses the second piece.
  pad->SetButton(InputControlType::Action3, true);
  world.Frames(1);
  pad->SetButton(InputControlType::Action3, false);
  world.Frames(10);
  Ref<GameObject> cursor = world.Find("PieceA")->transform()->Find("Grip")->gameObject();
  EXPECT_EQ(test_support::GetField(cursor, "PointerCursor", "selectIndex").AsFloat(), 2);
  EXPECT_FALSE(test_support::GetField(cursor, "PointerCursor", "blinking").AsBool());

  pad->SetAxis(ControllerAxis::LeftStickX, 1);
  world.Frames(30);
  EXPECT_GT(At("PieceB").x, 3 + 28 * 7 / 60.0f) << "seven units a second";
  EXPECT_LE(At("PieceB").x, 3 + 30 * 7 / 60.0f + 1e-4f);
  world.Frames(60);
  const float corner = 5 * 1280 / 720.0f;
  EXPECT_NEAR(At("PieceB").x, corner - 0.1f, 1e-4f);
  EXPECT_NEAR(At("PieceA").x, -2, 1e-5f);
  ExpectNoErrors();
}

}  // namespace
