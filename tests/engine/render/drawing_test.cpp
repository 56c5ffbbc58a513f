// Small scenes drawn offscreen on the real graphics library, and their pixels looked at.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/detail/render_system.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/render/screen_draw.h"
#include "engine/render/test_pictures.h"
#include "engine/render/text_mesh.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

/// Mirrors its camera's picture left to right, as an inset camera of the game does.
class MirrorLeftRight : public MonoBehaviour {
 public:
  bool invert = true;
  std::vector<std::string> calls;
  void OnPreCull() {
    calls.push_back("OnPreCull");
    Ref<Camera> camera = GetComponent<Camera>();
    camera->ResetWorldToCameraMatrix();
    camera->ResetProjectionMatrix();
    camera->SetProjectionMatrix(camera->projectionMatrix() * Matrix4x4::Scale(Vector3(-1, 1, 1)));
  }
  void OnPreRender() {
    calls.push_back("OnPreRender");
    if (invert) GL::SetInvertCulling(true);
  }
  void OnPostRender() {
    calls.push_back("OnPostRender");
    GL::SetInvertCulling(false);
  }
};

/// Lays a quad over the screen in the drawing GUI pass, as the UI does.
class Overlay : public MonoBehaviour {
 public:
  void OnGUI() {
    if (World::current().guiDrawing())
      ScreenDraw::Quad({}, Rect(0, 0, 20, 10), Rect(0, 0, 1, 1), Color::green, 1);
  }
};

}  // namespace

COMPONENT(MirrorLeftRight, FIELDS(invert));
COMPONENT(Overlay);

namespace {

// The screen is 160 × 90 pixels; an orthographic size of 1 makes a unit 45 pixels.
const char* kCamera = R"(
  - name: Camera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {orthographic: true, orthographicSize: 1, backgroundColor: [0, 0, 1, 1]}
)";

/// A world whose art folder holds `red.png` (100 px square), `halves.png` (left red, right green) and a
/// damaged `broken.png`.
struct Scene {
  TestWorld world;
  explicit Scene(const std::string& objects, const std::string& camera = kCamera) {
    world.Write("art/red.png", pictures::Png(100, 100, [](int, int) { return Color32(255, 0, 0, 255); }));
    world.Write("art/halves.png", pictures::Png(100, 100, [](int x, int) {
                  return x < 50 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255);
                }));
    world.Write("art/broken.png", "\x89PNG\r\n\x1a\n this is no picture");
    world.Write("scenes/s.yaml", "objects:" + camera + objects);
    Screen::SetResolution(160, 90, false);
  }
  /// Loads, runs a frame and captures it.
  Ref<Texture2D> Shoot() {
    if (!started) {
      EXPECT_TRUE(world.Load("s"));
    }
    started = true;
    world.Frames(1);
    return ScreenCapture::CaptureScreenshotAsTexture();
  }
  bool started = false;
};

bool Near(Color a, Color b) {
  return Mathf::Abs(a.r - b.r) < 0.02f && Mathf::Abs(a.g - b.g) < 0.02f && Mathf::Abs(a.b - b.b) < 0.02f;
}
#define EXPECT_COLOR(picture, x, y, expected)                                        \
  EXPECT_PRED2(Near, (picture)->GetPixel(x, y), expected)                            \
      << "at (" << (x) << ", " << (y) << "): " << (picture)->GetPixel(x, y).r << " " \
      << (picture)->GetPixel(x, y).g << " " << (picture)->GetPixel(x, y).b

const char* kRedSprite = R"(
  - name: Red
    components:
      - SpriteRenderer: {sprite: art/red.png}
)";

TEST(Drawing, ASpriteInTheMiddleIsDrawnAtItsSizeOverTheBackground) {
  Scene scene(kRedSprite);
  Ref<Texture2D> shot = scene.Shoot();
  ASSERT_EQ(shot->width(), 160);
  ASSERT_EQ(shot->height(), 90);
  // 100 pixels at 100 a unit: one unit, 45 screen pixels, centred on (80, 45).
  EXPECT_COLOR(shot, 80, 45, Color::red);
  EXPECT_COLOR(shot, 58, 23, Color::red);
  EXPECT_COLOR(shot, 101, 66, Color::red);
  EXPECT_COLOR(shot, 56, 45, Color::blue);
  EXPECT_COLOR(shot, 104, 45, Color::blue);
  EXPECT_COLOR(shot, 80, 70, Color::blue);
  EXPECT_COLOR(shot, 0, 0, Color::blue);
  EXPECT_TRUE(scene.world.Find("Red")->GetComponent<SpriteRenderer>()->isVisible());
}

TEST(Drawing, ACamerasViewportRectangleLeavesTheRestOfTheScreenClear) {
  Scene scene(kRedSprite, R"(
  - name: Camera
    position: [0, 0, -10]
    components:
      - Camera: {orthographic: true, orthographicSize: 1, backgroundColor: [0, 0, 1, 1], rect: [0, 0, 0.5, 1]}
)");
  Ref<Texture2D> shot = scene.Shoot();
  // The left half shows the view, squeezed into 80 pixels; the right half is never drawn.
  EXPECT_COLOR(shot, 40, 45, Color::red);
  EXPECT_COLOR(shot, 2, 45, Color::blue);
  EXPECT_COLOR(shot, 120, 45, Color::black);
  EXPECT_COLOR(shot, 159, 89, Color::black);
}

TEST(Drawing, APerspectiveCameraShrinksWhatIsFarther) {
  Scene scene(std::string(kRedSprite) + R"(
  - name: Far
    position: [3, 0, 10]
    components:
      - SpriteRenderer: {sprite: art/red.png}
)",
              R"(
  - name: Camera
    position: [0, 0, -10]
    components:
      - Camera: {fieldOfView: 60, backgroundColor: [0, 0, 1, 1]}
)");
  // At 10 units a 60° view is 11.55 units high over 90 pixels: the sprite is 7.8 pixels across; at 20
  // units, 3.9, and 3 units aside lands 11.7 pixels right of the middle.
  Ref<Texture2D> shot = scene.Shoot();
  EXPECT_COLOR(shot, 80, 45, Color::red);
  EXPECT_COLOR(shot, 80 + 2, 45 + 2, Color::red);
  EXPECT_COLOR(shot, 80 + 6, 45, Color::blue);
  EXPECT_COLOR(shot, 80 + 12, 45, Color::red);
  EXPECT_COLOR(shot, 80 + 15, 45, Color::blue);
}

TEST(Drawing, TwoCamerasDrawInDepthOrderEachOnItsRectangle) {
  Scene scene(kRedSprite, std::string(kCamera) + R"(
  - name: Inset
    position: [0, 0, -10]
    components:
      - Camera: {orthographic: true, orthographicSize: 0.2, depth: 1, backgroundColor: [1, 1, 0, 1], rect: [0.75, 0.75, 0.25, 0.25], cullingMask: 0}
)");
  Ref<Texture2D> shot = scene.Shoot();
  EXPECT_COLOR(shot, 80, 45, Color::red);
  EXPECT_COLOR(shot, 150, 80, Color(1, 1, 0));  // the inset, drawn last, sees nothing but its background
  EXPECT_COLOR(shot, 110, 60, Color::blue);
}

TEST(Drawing, TheCullingMaskHidesALayer) {
  Scene scene(R"(
  - name: Hidden
    layer: 8
    components:
      - SpriteRenderer: {sprite: art/red.png}
)",
              R"(
  - name: Camera
    position: [0, 0, -10]
    components:
      - Camera: {orthographic: true, orthographicSize: 1, backgroundColor: [0, 0, 1, 1], cullingMask: -257}
)");
  Ref<Texture2D> shot = scene.Shoot();
  EXPECT_COLOR(shot, 80, 45, Color::blue);
  EXPECT_FALSE(scene.world.Find("Hidden")->GetComponent<SpriteRenderer>()->isVisible());
  scene.world.Find("Camera")->GetComponent<Camera>()->SetCullingMask(-1);
  EXPECT_COLOR(scene.Shoot(), 80, 45, Color::red);
}

TEST(Drawing, NegativeScaleAndFlipMirrorTheSprite) {
  Scene scene(R"(
  - name: Plain
    position: [-1, 0, 0]
    components:
      - SpriteRenderer: {sprite: art/halves.png}
  - name: Mirrored
    position: [1, 0, 0]
    scale: [-1, 1, 1]
    components:
      - SpriteRenderer: {sprite: art/halves.png}
)");
  Ref<Texture2D> shot = scene.Shoot();
  const int plain = 80 - 45, mirrored = 80 + 45;
  EXPECT_COLOR(shot, plain - 10, 45, Color::red);
  EXPECT_COLOR(shot, plain + 10, 45, Color::green);
  EXPECT_COLOR(shot, mirrored - 10, 45, Color::green);
  EXPECT_COLOR(shot, mirrored + 10, 45, Color::red);
  // flipX mirrors the mirrored one back.
  scene.world.Find("Mirrored")->GetComponent<SpriteRenderer>()->SetFlipX(true);
  shot = scene.Shoot();
  EXPECT_COLOR(shot, mirrored - 10, 45, Color::red);
  EXPECT_COLOR(shot, mirrored + 10, 45, Color::green);
}

TEST(Drawing, ARenderersMaterialIsItsOwnCopyAndTheSharedOneIsShared) {
  const char* white = "shader: Sprites/Default\ncolor: [1, 1, 1, 1]\n";
  Scene scene(R"(
  - name: A
    position: [-1, 0, 0]
    components:
      - SpriteRenderer: {sprite: art/red.png, sharedMaterial: materials/tint.mat}
  - name: B
    position: [1, 0, 0]
    components:
      - SpriteRenderer: {sprite: art/red.png, sharedMaterial: materials/tint.mat}
)");
  scene.world.Write("materials/tint.mat", white);
  scene.Shoot();
  Ref<SpriteRenderer> a = scene.world.Find("A")->GetComponent<SpriteRenderer>();
  Ref<SpriteRenderer> b = scene.world.Find("B")->GetComponent<SpriteRenderer>();
  Ref<Material> shared = a->sharedMaterial();
  ASSERT_TRUE(shared == b->sharedMaterial());

  // A's own material: a copy, tinted black; B keeps the shared one.
  Ref<Material> own = a->material();
  EXPECT_FALSE(own == shared);
  EXPECT_TRUE(a->material() == own);
  own->SetColor(Color::black);
  Ref<Texture2D> shot = scene.Shoot();
  EXPECT_COLOR(shot, 80 - 45, 45, Color::black);
  EXPECT_COLOR(shot, 80 + 45, 45, Color::red);

  // Tinting the shared material reaches only B now.
  shared->SetColor(Color(0, 0, 0, 0));
  shot = scene.Shoot();
  EXPECT_COLOR(shot, 80 - 45, 45, Color::black);
  EXPECT_COLOR(shot, 80 + 45, 45, Color::blue);  // fully transparent: the background shows
}

TEST(Drawing, SortingOrderDecidesWhichSpriteIsOnTop) {
  Scene scene(R"(
  - name: Front
    components:
      - SpriteRenderer: {sprite: art/red.png, sortingOrder: 2}
  - name: Back
    position: [0, 0, -1]
    components:
      - SpriteRenderer: {sprite: art/halves.png, color: [0, 1, 0, 1]}
)");
  // Back is nearer the camera, but its lower order draws it first.
  EXPECT_COLOR(scene.Shoot(), 80, 45, Color::red);
  scene.world.Find("Front")->GetComponent<SpriteRenderer>()->SetSortingOrder(0);
  EXPECT_COLOR(scene.Shoot(), 80 + 10, 45, Color::green);  // now distance decides: the nearer one
}

const char* kQuadMesh = R"(
  - name: Quad
    components:
      - MeshFilter: {sharedMesh: meshes/quad.obj}
      - MeshRenderer: {sharedMaterial: materials/red.mat}
)";
// A unit square facing the camera (its front faces -z, towards a camera behind it), red on the left, with
// texture coordinates.
const char* kQuadObj = R"(
v -0.5 -0.5 0
v 0.5 -0.5 0
v 0.5 0.5 0
v -0.5 0.5 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
f 1/1 2/2 3/3 4/4
)";

TEST(Drawing, AMirroredProjectionNeedsInvertedCullingAroundItsCamera) {
  Scene scene(kQuadMesh, std::string(kCamera) + "      - MirrorLeftRight: {invert: false}\n");
  scene.world.Write("meshes/quad.obj", kQuadObj);
  scene.world.Write("materials/red.mat", "shader: Standard\nmainTexture: art/halves.png\n");

  // Mirrored without inverting the culling, the square shows its back and is dropped.
  Ref<Texture2D> culled = scene.Shoot();
  Ref<MirrorLeftRight> mirror = scene.world.Find("Camera")->GetComponent<MirrorLeftRight>();
  EXPECT_EQ(mirror->calls, (std::vector<std::string>{"OnPreCull", "OnPreRender", "OnPostRender"}));
  EXPECT_COLOR(culled, 80, 45, Color::blue);

  // With inverted culling around the camera's drawing the square shows, mirrored: green on the left.
  mirror->invert = true;
  Ref<Texture2D> mirrored = scene.Shoot();
  EXPECT_COLOR(mirrored, 80 - 10, 45, Color::green);
  EXPECT_COLOR(mirrored, 80 + 10, 45, Color::red);
  EXPECT_FALSE(GL::invertCulling());  // OnPostRender put it back
}

TEST(Drawing, AMeshAndItsMirrorImageBothShowTheirFrontFaces) {
  Scene scene(R"(
  - name: Plain
    position: [0, -0.5, 0]
    components:
      - MeshFilter: {sharedMesh: meshes/quad.obj}
      - MeshRenderer: {sharedMaterial: materials/red.mat}
  - name: Mirrored
    position: [0, 0.5, 0]
    scale: [-1, 1, 1]
    components:
      - MeshFilter: {sharedMesh: meshes/quad.obj}
      - MeshRenderer: {sharedMaterial: materials/red.mat}
)");
  scene.world.Write("meshes/quad.obj", kQuadObj);
  scene.world.Write("materials/red.mat", "shader: Unlit/Texture\nmainTexture: art/halves.png\n");
  Ref<Texture2D> shot = scene.Shoot();
  EXPECT_COLOR(shot, 80 - 10, 20, Color::red);  // the plain square, below
  EXPECT_COLOR(shot, 80 + 10, 20, Color::green);
  EXPECT_COLOR(shot, 80 - 10, 70, Color::green);  // the mirrored one, above
  EXPECT_COLOR(shot, 80 + 10, 70, Color::red);
}

TEST(Drawing, AMaterialsTextureOffsetScrollsItsPicture) {
  Scene scene(kQuadMesh);
  scene.world.Write("meshes/quad.obj", kQuadObj);
  scene.world.Write("materials/red.mat", "shader: Unlit/Texture\nmainTexture: art/halves.png\n");
  EXPECT_COLOR(scene.Shoot(), 80 - 10, 45, Color::red);
  Ref<Renderer> quad = scene.world.Find("Quad")->GetComponent<Renderer>();
  quad->material()->SetMainTextureOffset({0.5f, 0});  // the texture repeats: half a turn swaps the halves
  quad->material()->SetColor(Color::black);           // and this shader takes no tint
  Ref<Texture2D> shot = scene.Shoot();
  EXPECT_COLOR(shot, 80 - 10, 45, Color::green);
  EXPECT_COLOR(shot, 80 + 10, 45, Color::red);
}

TEST(Drawing, ScreenQuadsLieOverTheCamerasFromTheBottomLeft) {
  Scene scene(std::string(kRedSprite) + R"(
  - name: Ui
    components:
      - Overlay: {}
)");
  Ref<Texture2D> shot = scene.Shoot();
  EXPECT_COLOR(shot, 5, 5, Color::green);
  EXPECT_COLOR(shot, 5, 15, Color::blue);
  EXPECT_COLOR(shot, 25, 5, Color::blue);
}

TEST(Drawing, ATextMeshIsDrawnAndLaidOutOnlyWhenItChanges) {
  Scene scene(R"(
  - name: Label
    components:
      - TextMesh: {text: "Ж8", fontSize: 40, characterSize: 0.1, color: [1, 1, 1, 1]}
)");
  Ref<Texture2D> shot = scene.Shoot();
  int white = 0;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 160; ++x)
      if (shot->GetPixel(x, y).g > 0.8f) ++white;
  EXPECT_GT(white, 50);
  EXPECT_COLOR(shot, 5, 5, Color::blue);
  Ref<TextMesh> label = scene.world.Find("Label")->GetComponent<TextMesh>();
  scene.Shoot();
  scene.Shoot();
  EXPECT_EQ(label->layouts, 1);
  label->SetText("9");
  scene.Shoot();
  EXPECT_EQ(label->layouts, 2);
}

TEST(Drawing, ADamagedPictureIsOneErrorNamingTheFile) {
  Scene scene(R"(
  - name: Broken
    components:
      - SpriteRenderer: {sprite: art/broken.png}
)");
  EXPECT_FALSE(scene.world.Load("s"));
  ASSERT_EQ(scene.world.errors().size(), 1u);
  EXPECT_NE(scene.world.errors()[0].find("art/broken.png"), std::string::npos) << scene.world.errors()[0];
  scene.world.ClearLog();
  EXPECT_FALSE(Resources::Load<Texture2D>("art/missing"));
  EXPECT_FALSE(Resources::Load<Texture2D>("art/broken"));
  EXPECT_TRUE(Resources::Load<Texture2D>("art/red"));
}

TEST(Drawing, SpritesOfAFewTexturesBatchIntoAFewDrawCalls) {
  std::string objects;
  for (int i = 0; i < 200; ++i)
    objects += "\n  - name: S" + std::to_string(i) + "\n    position: [" + std::to_string(i % 20 * 0.1 - 1) +
               ", 0, 0]\n    components:\n      - SpriteRenderer: {sprite: art/" +
               (i % 2 ? "red.png" : "halves.png") + "}";
  Scene scene(objects);
  scene.Shoot();
  EXPECT_LE(RenderSystem::Of(scene.world.world()).drawCalls(), 2);
}

}  // namespace
