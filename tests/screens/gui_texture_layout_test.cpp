// A screen texture anchored against the 3840 × 2160 reference: scaled by the width ratio alone, placed
// at edges, corners and the centre, shrinking only when the screen is smaller in both directions.

#include <gtest/gtest.h>

#include "engine/core/type_info.h"
#include "engine/script.h"
#include "engine/ui/gui_texture.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

struct LayoutWorld {
  TestWorld test;
  explicit LayoutWorld(const std::string& fields)
      : test({{"scenes/layout.yaml", R"(objects:
  - name: Badge
    scale: [0, 0, 1]
    components:
      - GUITexture: {pixelInset: [0, 0, 400, 200]}
      - GuiTextureLayout: {)" + fields + "}\n"}}) {}
  Rect Inset() const { return test.Find("Badge")->GetComponent<GUITexture>()->pixelInset; }
  void Run(int width, int height) {
    if (!test.Find("Badge")) {
      EXPECT_TRUE(test.Load("layout")) << test.errors().front();
    }
    Screen::SetSize(width, height);
    test.Frames(1);
  }
};

struct Case {
  const char* fields;
  int width, height;
  Rect inset;
};

TEST(GuiTextureLayout, PlacesByAnchorWithMarginsScaledByTheWidthAlone) {
  // Margins 25 reference pixels: 12.5 at 1920 wide, 1125 / 3840 × 25 = 7.32421875 at 1125.
  const float m1125 = 1125.0f / 3840.0f * 25.0f;
  const Case cases[] = {
      // Half the reference: both sides halve, top-left corner.
      {"referenceScale: 1, slotIndex: 1", 1920, 1080, {12.5f, 1080 - 100 - 12.5f, 200, 100}},
      // The second slot of a left run, 10 pixels apart.
      {"referenceScale: 1, slotIndex: 2, spacing: 10", 1920, 1080, {12.5f + 210, 967.5f, 200, 100}},
      // A right run, bottom edge.
      {"referenceScale: 1, slotIndex: 2, spacing: 10, horizontalAnchor: 2, verticalAnchor: 2",
       1920,
       1080,
       {1920 - 210 * 2 - 12.5f, 12.5f, 200, 100}},
      // An odd width centres on 562, not 562.5; referenceScale 0 never shrinks.
      {"horizontalAnchor: 1, verticalAnchor: 1", 1125, 701, {m1125 + 562 - 200, 350 - 100 - m1125, 400, 200}},
      // Any other anchor value centres.
      {"horizontalAnchor: 3, verticalAnchor: -1",
       1125,
       701,
       {m1125 + 562 - 200, 350 - 100 - m1125, 400, 200}},
      // Narrower than the reference share but taller: no shrink.
      {"referenceScale: 0.5, slotIndex: 1",
       1800,
       1200,
       {1800.0f / 3840 * 25, 1200 - 200 - 1800.0f / 3840 * 25, 400, 200}},
      // Slot 0 of a left run lies one slot beyond the left edge.
      {"slotIndex: 0, spacing: 5", 1920, 1080, {12.5f - 405, 1080 - 200 - 12.5f, 400, 200}},
  };
  for (const Case& c : cases) {
    LayoutWorld w(c.fields);
    w.Run(c.width, c.height);
    const Rect inset = w.Inset();
    EXPECT_FLOAT_EQ(inset.x, c.inset.x) << c.fields;
    EXPECT_FLOAT_EQ(inset.y, c.inset.y) << c.fields;
    EXPECT_FLOAT_EQ(inset.width, c.inset.width) << c.fields;
    EXPECT_FLOAT_EQ(inset.height, c.inset.height) << c.fields;
    EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
  }
}

TEST(GuiTextureLayout, AShrunkTextureKeepsItsSizeWhenTheScreenGrowsBack) {
  LayoutWorld w("referenceScale: 1, slotIndex: 1");
  w.Run(1920, 1080);
  EXPECT_FLOAT_EQ(w.Inset().width, 200);
  w.Run(3840, 2160);
  EXPECT_FLOAT_EQ(w.Inset().width, 200);
  EXPECT_FLOAT_EQ(w.Inset().height, 100);
  EXPECT_FLOAT_EQ(w.Inset().x, 25) << "the margins follow the screen";
}

}  // namespace
