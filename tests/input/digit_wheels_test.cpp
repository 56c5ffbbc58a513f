// Digit wheels: tapped to select, turned by a finger drawn up or down, stepped by keys one symbol a press.

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "input/digit_wheels/touch_raycast_picker.h"
#include "puzzle_world.h"

namespace {

using input::TouchRaycastPicker;

const char* kWheels = R"(
objects:
  - name: WheelSelectorObject
    components: [{WheelSelection: {}}, {AudioSource: {}}]
  - name: Wheel1
    position: [-2, 0, 0]
    components:
      - MeshRenderer: {}
      - BoxCollider: {size: [1, 2, 1]}
      - TouchRaycastPicker: {wheelId: 1, rayMask: 1, selectedMarker: Marker1}
  - name: Wheel2
    position: [2, 0, 0]
    components:
      - MeshRenderer: {}
      - BoxCollider: {size: [1, 2, 1]}
      - TouchRaycastPicker: {wheelId: 2, rayMask: 1, selectedMarker: Marker2}
  - {name: Marker1}
  - {name: Marker2}
)";

class Wheels : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override { LoadPuzzle("wheels", kWheels); }
  TouchRaycastPicker& Wheel(int n) {
    return *world.Find("Wheel" + std::to_string(n))->GetComponent<TouchRaycastPicker>();
  }
  float StripOffset(int n) {
    return world.Find("Wheel" + std::to_string(n))
        ->GetComponent<Renderer>()
        ->material()
        ->mainTextureOffset()
        .y;
  }
  void Press(KeyCode key) {
    InputFeed::KeyDown(key);
    world.Frames(3);
    InputFeed::KeyUp(key);
    world.Frames(2);
  }
};

TEST_F(Wheels, ATappedWheelTurnsWithTheFingerSnapsWhenLiftedAndWrapsPastNine) {
  world.Frames(1);
  EXPECT_FALSE(world.Find("Marker1")->activeSelf());
  EXPECT_FALSE(world.Find("Marker2")->activeSelf());

  // Down on wheel 2, drawn down by 2.6 units: the value rises by 2.6 and snaps to 3.
  Drag(Pixel(2, 1), Pixel(2, -1.6f));
  EXPECT_TRUE(world.Find("Marker2")->activeSelf());
  EXPECT_FALSE(world.Find("Marker1")->activeSelf());
  EXPECT_EQ(Wheel(2).digit, 3);
  EXPECT_EQ(Wheel(1).digit, 0) << "only the selected wheel turns";
  world.Seconds(5);
  EXPECT_NEAR(StripOffset(2), 0.3f, 1e-3f) << "the strip has eased to the third symbol";

  // Another 6.2 units carries it past 9, where it reads 0 and the strip jumps a symbol below the start.
  Drag(Pixel(2, 1), Pixel(2, -5.2f));
  EXPECT_EQ(Wheel(2).digit, 0);
  EXPECT_LT(StripOffset(2), 0);

  // A drag anywhere turns the selected wheel, even away from it; a tap on nothing keeps the selection.
  Drag(Pixel(-6, 4), Pixel(-6, 3.5f));
  EXPECT_EQ(Wheel(2).digit, 0) << "half a symbol rounds to the even neighbour";
  Drag(Pixel(-6, 4), Pixel(-6, 2.6f));
  EXPECT_EQ(Wheel(2).digit, 1);
  ExpectNoErrors();
}

TEST_F(Wheels, KeysStepTheSelectedWheelOneSymbolAPress) {
  Drag(Pixel(-2, 0), Pixel(-2, 0), 1);  // a tap selects wheel 1
  ASSERT_TRUE(world.Find("Marker1")->activeSelf());
  Press(KeyCode::UpArrow);
  EXPECT_EQ(Wheel(1).digit, 1) << "held for three frames, still one step";
  Press(KeyCode::UpArrow);
  EXPECT_EQ(Wheel(1).digit, 2);
  Press(KeyCode::DownArrow);
  Press(KeyCode::DownArrow);
  Press(KeyCode::DownArrow);
  EXPECT_EQ(Wheel(1).digit, 9) << "below 0 it wraps to 9";
  EXPECT_EQ(Wheel(2).digit, 0);
  ExpectNoErrors();
}

}  // namespace
