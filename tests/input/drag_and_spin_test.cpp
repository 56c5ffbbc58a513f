// A crate dragged inside its rectangle by finger and keys, and a spinner swiped into motion.

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "names/keys.h"
#include "puzzle_world.h"

namespace {

using test_support::GetField;

const char* kDragAndSpin = R"(
objects:
  - {name: Reward, active: false}
  - name: Crate
    components: [{TouchDragMover: {minX: -4, maxX: 4, minY: -3, maxY: 3, revealObject: Reward, progressKey: CrateHome}}]
  - {name: Shown, active: false}
  - name: Display
    components: [{RotatePuzzleDisplay: {partMaterial: materials/unsolved.mat, solvedObject: Shown}}]
  - {name: Part, components: [{MeshRenderer: {}}]}
  - name: Spinner
    position: [0, 0, 5]
    components: [{TouchRotatePuzzle: {progressKey: SpinnerSolved, parts: [Part], controllerObject: Display}}]
)";

class DragAndSpin : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override {
    world.Write("materials/unsolved.mat", "shader: Unlit/Color\ncolor: [1, 0, 0, 1]\n");
    LoadPuzzle("drag", kDragAndSpin);
  }
  Vector3 Crate() { return world.Find("Crate")->transform()->position(); }
  float CrateField(std::string_view field) {
    return GetField(world.Find("Crate"), "TouchDragMover", field).AsFloat();
  }
};

TEST_F(DragAndSpin, TheCrateFollowsTheFingerInsideItsRectangleAndGlidesAfterIt) {
  // Taken anywhere: the grab keeps the finger's offset. Drawn 2 right and 1 up.
  Drag(Pixel(-1, -1), Pixel(1, 0));
  EXPECT_NEAR(CrateField("targetX"), 2, 1e-3f);
  EXPECT_NEAR(CrateField("targetY"), 1, 1e-3f);
  EXPECT_LT(Crate().x, 2) << "still gliding";
  world.Seconds(4);
  EXPECT_NEAR(Crate().x, 2, 1e-3f);
  EXPECT_NEAR(Crate().y, 1, 1e-3f);

  // Out past the right edge: x keeps its last accepted target, y still follows.
  Drag(Pixel(2, 1), Pixel(9, 2.5f), 7);
  EXPECT_LT(CrateField("targetX"), 4);
  EXPECT_GT(CrateField("targetX"), 3);
  EXPECT_NEAR(CrateField("targetY"), 2.5f, 1e-3f);

  // Any finger but the first does not drag.
  Down(1, Pixel(0, 0));
  world.Frames(1);
  Move(1, Pixel(-3, -2));
  world.Frames(1);
  EXPECT_NEAR(CrateField("targetY"), 2.5f, 1e-3f);
  Up(1, Pixel(-3, -2));
  world.Frames(1);

  // Held right, the arrow key pushes the crate until it rests just inside the edge.
  InputFeed::KeyDown(KeyCode::RightArrow);
  world.Seconds(2);
  InputFeed::KeyUp(KeyCode::RightArrow);
  world.Seconds(4);
  EXPECT_LT(Crate().x, 4);
  EXPECT_GT(Crate().x, 4 - 8 / 60.0f);
  ExpectNoErrors();
}

TEST_F(DragAndSpin, ASolvedCrateRevealsItsObjectOnTheNextLoad) {
  EXPECT_FALSE(world.Find("Reward")->activeSelf());
  store().SetInt("CrateHome", 1);
  Reload("drag");
  EXPECT_TRUE(world.Find("Reward")->activeSelf());
  EXPECT_EQ(Saved("DragRevealKey"), 1);
}

TEST_F(DragAndSpin, ASwipeSpinsTheSpinnerWhichSlowsAndTellsItsDisplay) {
  EXPECT_EQ(world.Find("Part")->GetComponent<Renderer>()->sharedMaterial()->color(), Color(1, 0, 0, 1));
  Down(0, Pixel(0, 0));
  world.Frames(1);
  const Vector2 start = Pixel(0, 0);
  Move(0, start + Vector2(10, 0));
  world.Frames(1);
  // 10 pixels at 150 a pixel-second over one frame, less that frame's decay.
  const float spin = GetField(world.Find("Spinner"), "TouchRotatePuzzle", "spinX").AsFloat();
  EXPECT_NEAR(spin, 25 * (1 - 2.5f / 60), 1e-3f);
  world.Frames(1);
  EXPECT_NEAR(world.Find("Spinner")->transform()->eulerAngles().y, 360 - spin * 30 / 60, 1e-2f);
  EXPECT_TRUE(GetField(world.Find("Display"), "RotatePuzzleDisplay", "moved").AsBool());
  Up(0, start + Vector2(10, 0));
  world.Seconds(2);
  EXPECT_LT(GetField(world.Find("Spinner"), "TouchRotatePuzzle", "spinX").AsFloat(), spin * 0.1f);
}

TEST_F(DragAndSpin, ASolvedSpinnerAnnouncesItselfOnceAndKeepsItsPartsMaterials) {
  store().SetInt("SpinnerSolved", 1);
  Reload("drag");
  EXPECT_TRUE(world.Find("Shown")->activeSelf());
  EXPECT_EQ(Saved("SpinnerSolvedSeen"), 1);
  const Ref<Material> own = world.Find("Part")->GetComponent<Renderer>()->sharedMaterial();
  EXPECT_FALSE(own && own->color() == Color(1, 0, 0, 1));
  Reload("drag");
  EXPECT_FALSE(world.Find("Shown")->activeSelf()) << "seen already";
  ExpectNoErrors();
}

}  // namespace
