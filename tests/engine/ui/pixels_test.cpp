// The UI on screen: pixels of a drawn frame, over what the camera drew.

#include <gtest/gtest.h>

#include "engine/render/screen_capture.h"
#include "engine/render/test_pictures.h"
#include "ui_test_scripts.h"

namespace {

using namespace engine;
using test_support::TestWorld;

bool Near(Color a, Color b) {
  return Mathf::Abs(a.r - b.r) < 0.02f && Mathf::Abs(a.g - b.g) < 0.02f && Mathf::Abs(a.b - b.b) < 0.02f;
}

// A 160 × 90 screen over a blue background: a red texture in the bottom left corner, a green image
// across its right half, and a white letter on the right.
const char* kScreen = R"(
objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -10]
    components: [{Camera: {orthographic: true, orthographicSize: 1, backgroundColor: [0, 0, 1, 1]}}]
  - name: Badge
    scale: [0, 0, 1]
    components: [{GUITexture: {texture: art/red.png, pixelInset: [10, 10, 20, 20]}}]
  - name: Canvas
    components: [{RectTransform: {}}, {Canvas: {}}]
    children:
      - name: Green
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [20, 10], sizeDelta: [30, 30]}
          - Image: {color: [0, 1, 0, 1]}
      - name: Letter
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [100, 20], sizeDelta: [50, 60]}
          - Text: {text: "█", fontSize: 40, color: [1, 1, 1, 1]}
)";

TEST(UiPixels, TexturesThenCanvasesAreDrawnOverTheScene) {
  TestWorld test({{"scenes/s.yaml", kScreen}});
  test.Write("art/red.png", pictures::Png(8, 8, [](int, int) { return Color32(255, 0, 0, 255); }));
  Screen::SetResolution(160, 90, false);
  ASSERT_TRUE(test.Load("s"));
  test.Frames(1);
  Ref<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
  EXPECT_PRED2(Near, shot->GetPixel(5, 5), Color::blue);     // the scene
  EXPECT_PRED2(Near, shot->GetPixel(15, 15), Color::red);    // the texture
  EXPECT_PRED2(Near, shot->GetPixel(25, 15), Color::green);  // the canvas, over the texture
  EXPECT_PRED2(Near, shot->GetPixel(45, 35), Color::green);
  EXPECT_PRED2(Near, shot->GetPixel(55, 35), Color::blue);
  // The full block's glyph fills the middle of its line with white.
  const Rect block = ui_test::Bounds(ui_test::DrawnBy(test, "Canvas/Letter"));
  const Vector2 middle = block.center();
  EXPECT_PRED2(Near, shot->GetPixel(Mathf::ToInt(middle.x), Mathf::ToInt(middle.y)), Color::white);
  EXPECT_TRUE(test.errors().empty()) << ::testing::PrintToString(test.errors());
}

TEST(UiPixels, TexturesOverTheScreenAreDrawnInTheOrderOfTheirZ) {
  TestWorld test({{"scenes/s.yaml", R"(
objects:
  - name: Camera
    tag: MainCamera
    position: [0, 0, -10]
    components: [{Camera: {orthographic: true, orthographicSize: 1, backgroundColor: [0, 0, 1, 1]}}]
  - name: Front
    position: [0, 0, 2]
    scale: [0, 0, 1]
    components: [{GUITexture: {texture: art/red.png, pixelInset: [10, 10, 40, 40]}}]
  - name: Back
    position: [0.25, 0, 1]
    scale: [0, 0, 1]
    components: [{GUITexture: {texture: art/white.png, color: [0, 1, 0, 1], pixelInset: [0, 10, 40, 40]}}]
)"}});
  test.Write("art/red.png", pictures::Png(8, 8, [](int, int) { return Color32(255, 0, 0, 255); }));
  test.Write("art/white.png", pictures::Png(8, 8, [](int, int) { return Color32(255, 255, 255, 255); }));
  Screen::SetResolution(160, 90, false);
  ASSERT_TRUE(test.Load("s"));
  test.Frames(1);
  Ref<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
  // Back sits at a quarter of the width, 40 pixels in, and is tinted green; Front, higher in z, covers it.
  EXPECT_PRED2(Near, shot->GetPixel(45, 20), Color::red);
  EXPECT_PRED2(Near, shot->GetPixel(55, 20), Color::green);
  test.Find("Back")->transform()->SetPosition(Vector3(0.25f, 0, 3));
  test.Frames(1);
  shot = ScreenCapture::CaptureScreenshotAsTexture();
  EXPECT_PRED2(Near, shot->GetPixel(45, 20), Color::green);
}

}  // namespace
