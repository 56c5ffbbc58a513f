// Where things go on the screen: textures in viewport units plus their inset, a canvas that scales with the
// screen, and OnGUI rectangles from the top left.

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "ui_test_scripts.h"

namespace {

using namespace engine;
using test_support::TestWorld;

TEST(GuiTexture, HitTestIsInViewportUnitsPlusThePixelInset) {
  struct Case {
    Vector2 position, scale;
    Rect inset;
    Vector2 point;
    bool hit;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, {10, 20, 100, 50}, {10, 20}, true},
      {{0, 0}, {0, 0}, {10, 20, 100, 50}, {109.5f, 69.5f}, true},
      {{0, 0}, {0, 0}, {10, 20, 100, 50}, {110, 20}, false},
      {{0, 0}, {0, 0}, {10, 20, 100, 50}, {9.5f, 40}, false},
      {{0.5f, 0.5f}, {0, 0}, {-50, -25, 100, 50}, {640, 360}, true},  // centred on a 1280 × 720 screen
      {{0.5f, 0.5f}, {0, 0}, {-50, -25, 100, 50}, {589, 360}, false},
      {{0, 0}, {0.25f, 0.5f}, {}, {319, 359}, true},  // a quarter of the width, half the height
      {{0, 0}, {0.25f, 0.5f}, {}, {320, 100}, false},
      {{1, 1}, {0, 0}, {-64, -64, 64, 64}, {1279, 719}, true},
  };
  TestWorld test;
  Ref<GameObject> object = GameObject::Create("Overlay");
  Ref<GUITexture> texture = object->AddComponent<GUITexture>();
  for (const Case& c : cases) {
    object->transform()->SetPosition(Vector3(c.position.x, c.position.y, 0));
    object->transform()->SetLocalScale(Vector3(c.scale.x, c.scale.y, 1));
    texture->pixelInset = c.inset;
    EXPECT_EQ(texture->HitTest(Vector3(c.point.x, c.point.y, 0)), c.hit)
        << "inset " << c.inset.x << "," << c.inset.y << " at " << c.point.x << "," << c.point.y;
  }
}

const char* kHud = R"(
objects:
  - name: Canvas
    components:
      - RectTransform: {}
      - Canvas: {}
      - CanvasScaler: {uiScaleMode: ScaleWithScreenSize, referenceResolution: [1024, 768]}
    children:
      - name: Corner
        components:
          - RectTransform: {anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], anchoredPosition: [-10, -10], sizeDelta: [100, 50]}
          - Image: {color: [1, 0, 0, 0.5]}
      - name: Bar
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [1, 0], pivot: [0.5, 0], anchoredPosition: [0, 5], sizeDelta: [-40, 30]}
          - Image: {}
)";

TEST(Canvas, AnchoredRectanglesFollowTheScreenThroughTheScaler) {
  struct Case {
    int width, height;
    float match;
    Rect corner, bar;
  };
  const Case cases[] = {
      {1024, 768, 0, {914, 708, 100, 50}, {20, 5, 984, 30}},
      {2048, 1536, 0, {1828, 1416, 200, 100}, {40, 10, 1968, 60}},
      // Matching the width: 1.25 pixels a unit, and a canvas 576 units high.
      {1280, 720, 0, {1142.5f, 645, 125, 62.5f}, {25, 6.25f, 1230, 37.5f}},
      // Matching the height: 0.9375 pixels a unit, and a canvas 1365.33 units wide.
      {1280, 720, 1, {1176.875f, 663.75f, 93.75f, 46.875f}, {18.75f, 4.6875f, 1242.5f, 28.125f}},
  };
  TestWorld test({{"scenes/hud.yaml", kHud}});
  ASSERT_TRUE(test.Load("hud"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    test.Find("Canvas")->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    test.Frames(1);
    for (auto [name, expected] : {std::pair{"Canvas/Corner", c.corner}, std::pair{"Canvas/Bar", c.bar}}) {
      const Rect placed = test.Find(name)->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_NEAR(placed.x, expected.x, 1e-3) << name;
      EXPECT_NEAR(placed.y, expected.y, 1e-3) << name;
      EXPECT_NEAR(placed.width, expected.width, 1e-3) << name;
      EXPECT_NEAR(placed.height, expected.height, 1e-3) << name;
      const auto drawn = ui_test::DrawnBy(test, name);
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0].pixels, placed);
      Rect tapped;
      EXPECT_TRUE(UiScreenRect(*test.Find(name), &tapped));
      EXPECT_EQ(tapped, placed);
    }
  }
}

TEST(Canvas, SiblingOrderIsDrawingOrderAndGroupsFadeWhatTheyHold) {
  TestWorld test({{"scenes/hud.yaml", kHud}});
  ASSERT_TRUE(test.Load("hud"));
  test.Frames(1);
  auto order = [&] {
    std::vector<const GameObject*> sources;
    for (const auto& quad : ui_test::Ui().frame()) sources.push_back(quad.source);
    return sources;
  };
  const GameObject* corner = test.Find("Canvas/Corner").Get();
  const GameObject* bar = test.Find("Canvas/Bar").Get();
  EXPECT_EQ(order(), (std::vector<const GameObject*>{corner, bar}));
  test.Find("Canvas/Corner")->transform()->SetAsLastSibling();
  test.Find("Canvas")->AddComponent<CanvasGroup>()->alpha = 0.5f;
  test.Frames(1);
  EXPECT_EQ(order(), (std::vector<const GameObject*>{bar, corner}));
  // The image's colour is kept as written; the group's alpha multiplies it when drawn.
  EXPECT_EQ(ui_test::DrawnBy(test, "Canvas/Corner")[0].color, Color(1, 0, 0, 0.25f));
  EXPECT_EQ(test.Find("Canvas/Corner")->GetComponent<Image>()->color, Color(1, 0, 0, 0.5f));
}

class GuiProbe : public MonoBehaviour {
 public:
  float scale = 1;
  float fade = 1;
  int clicks = 0;
  void OnGUI() {
    GUI::SetMatrix(Matrix4x4::Scale(Vector3(scale, scale, 1)));
    GUI::SetContentColor(Color(1, 1, 1, fade));
    GUIStyle style;
    style.fontSize = 20;
    style.normal.textColor = Color(0, 0, 0.5f, 1);
    GUI::Label(Rect(10, 20, 400, 40), "Hello", style);
    if (GUI::Button(Rect(100, 100, 200, 50), "Go")) ++clicks;
  }
};

}  // namespace

COMPONENT(GuiProbe, FIELDS(scale, fade, clicks));

namespace {

TEST(Gui, LabelsAndButtonsArePlacedFromTheTopLeftThroughTheMatrix) {
  TestWorld test({{"scenes/gui.yaml", "objects:\n  - name: Probe\n    components: [{GuiProbe: {}}]\n"}});
  ASSERT_TRUE(test.Load("gui"));
  Ref<GuiProbe> probe = test.Find("Probe")->GetComponent<GuiProbe>();
  test.Frames(1);
  auto glyphs = [&] {
    std::vector<detail::UiQuad> found;
    for (const auto& quad : ui_test::Ui().frame())
      if (quad.glyphPage >= 0 && quad.color == Color(0, 0, 0.5f, probe->fade)) found.push_back(quad);
    return found;
  };
  ASSERT_EQ(glyphs().size(), 5u);
  Rect label = ui_test::Bounds(glyphs());
  EXPECT_GE(label.xMin(), 10);
  EXPECT_LT(label.xMin(), 14);
  EXPECT_LE(label.yMax(), 720 - 20);
  EXPECT_GT(label.yMax(), 720 - 20 - 8);  // a capital's top lies a few pixels below the line's top
  const float smallHeight = label.height;

  // The button's face lies 100 down from the top: y 570..620 from the bottom.
  bool face = false;
  for (const auto& quad : ui_test::Ui().frame())
    face = face || (quad.glyphPage < 0 && quad.pixels == Rect(100, 570, 200, 50));
  EXPECT_TRUE(face);
  InputFeed::MouseMove(150, 595);
  InputFeed::MouseButton(0, true);
  test.Frames(1);
  InputFeed::MouseButton(0, false);
  test.Frames(1);
  EXPECT_EQ(probe->clicks, 1);  // once, though OnGUI ran four times

  // Doubled by the matrix, the text is rasterised twice as large rather than stretched.
  probe->scale = 2;
  probe->fade = 0.5f;
  test.Frames(1);
  ASSERT_EQ(glyphs().size(), 5u);
  label = ui_test::Bounds(glyphs());
  EXPECT_GE(label.xMin(), 20);
  EXPECT_LE(label.yMax(), 720 - 40);
  EXPECT_NEAR(label.height / smallHeight, 2, 0.15);
  for (const auto& glyph : glyphs())
    EXPECT_FLOAT_EQ(glyph.pixels.height, glyph.uv.height * detail::AtlasPage::kSize);
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace

namespace {

/// Draws `text` with a style that the scene writes, in the box from (100, 100), 400 by 200.
class StyledLabel : public MonoBehaviour {
 public:
  GUIStyle style;
  std::string text;
  void OnGUI() { GUI::Label(Rect(100, 100, 400, 200), text, style); }
};

}  // namespace

COMPONENT(StyledLabel, FIELDS(style, text));

namespace {

TEST(Gui, PaddingCutsTheBoxThatALabelIsAlignedAndWrappedIn) {
  // Left 50 and right 250 leave x 150..250; top -80 reaches above the box, bottom 200 leaves y 20..100
  // from the top, which is 620..700 from the bottom of a 720-high screen.
  struct Case {
    const char* text;
    bool severalLines;
  };
  for (Case c : {Case{"Hi", false}, Case{"Не могу, извини.", true}}) {
    TestWorld test({{"scenes/gui.yaml",
                     std::string("objects:\n  - name: Probe\n    components:\n      - StyledLabel:\n"
                                 "          text: \"") +
                         c.text +
                         "\"\n          style: {normal: {textColor: [0, 0.5, 0, 1]}, fontSize: 20, "
                         "alignment: MiddleCenter, wordWrap: true,\n"
                         "                  padding: {left: 50, right: 250, top: -80, bottom: 200}}\n"}});
    ASSERT_TRUE(test.Load("gui")) << c.text;
    test.Frames(1);
    std::vector<detail::UiQuad> glyphs;
    for (const auto& quad : ui_test::Ui().frame())
      if (quad.glyphPage >= 0) glyphs.push_back(quad);
    ASSERT_FALSE(glyphs.empty()) << c.text;
    const Rect label = ui_test::Bounds(glyphs);
    EXPECT_GE(label.xMin(), 150) << c.text;
    EXPECT_LE(label.xMax(), 250) << c.text;
    EXPECT_GE(label.yMin(), 620) << c.text;
    EXPECT_LE(label.yMax(), 700) << c.text;
    EXPECT_NEAR(label.center().x, 200, 3) << c.text;  // centred across what is left
    EXPECT_NEAR(label.center().y, 660, 4) << c.text;
    EXPECT_EQ(label.height > 30, c.severalLines) << c.text;  // wrapped to the cut width, not to 400
    EXPECT_TRUE(test.errors().empty()) << test.errors()[0];
  }
}

}  // namespace
