// Text: UTF-8 cut by characters, Cyrillic laid out, fonts read from data/, and text that does not change
// neither laid out nor uploaded again.

#include <gtest/gtest.h>

#include "engine/input/input_feed.h"
#include "ui_test_scripts.h"

namespace {

using namespace engine;
using test_support::TestWorld;

TEST(Utf8, TextIsCountedAndCutByCharacters) {
  const std::string hello = "Привет, мир";  // two bytes a Cyrillic letter
  EXPECT_EQ(Utf8::Length(hello), 11);
  EXPECT_EQ(Utf8::Left(hello, 3), "При");
  EXPECT_EQ(Utf8::Left(hello, 0), "");
  EXPECT_EQ(Utf8::Left(hello, 99), hello);
  EXPECT_EQ(Utf8::Substring(hello, 8, 3), "мир");
  EXPECT_EQ(Utf8::DropLast("ёж"), "ё");
  EXPECT_EQ(Utf8::DropLast("a€"), "a");  // three bytes
  EXPECT_EQ(Utf8::Decode("a\xff"
                         "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));  // a broken byte is one character
  EXPECT_EQ(Utf8::Encode(Utf8::Decode(hello)), hello);
}

const char* kLabel = R"(
objects:
  - name: Canvas
    components: [{RectTransform: {}}, {Canvas: {}}]
    children:
      - name: Label
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [100, 100], sizeDelta: [300, 200]}
          - Text: {text: "Съешь же ещё этих мягких булок", fontSize: 20}
)";

TEST(Text, CyrillicLaysOutAndWrapsInsideItsBox) {
  TestWorld test({{"scenes/label.yaml", kLabel}});
  ASSERT_TRUE(test.Load("label"));
  test.Frames(1);
  const auto glyphs = ui_test::DrawnBy(test, "Label");
  EXPECT_EQ(glyphs.size(), 25u);  // 30 characters, of which 5 are spaces
  for (const auto& glyph : glyphs) EXPECT_GE(glyph.glyphPage, 0);
  const Rect bounds = ui_test::Bounds(glyphs);
  // Wrapped inside the 300-pixel box, starting at its top left, on more than one line.
  EXPECT_GE(bounds.xMin(), 100);
  EXPECT_LE(bounds.xMax(), 400);
  EXPECT_LE(bounds.yMax(), 300);
  EXPECT_GT(bounds.yMax(), 280);
  EXPECT_GT(bounds.height, 2 * 20.0f);
  Ref<Text> text = test.Find("Label")->GetComponent<Text>();
  CharacterInfo info;
  EXPECT_TRUE(text->font()->GetCharacterInfo(U'Ж', info, 20));
  EXPECT_GT(info.advance, 10);
  EXPECT_GT(text->preferredWidth(), 300);  // on one line it would not fit
}

TEST(Text, GlyphsAreRasterisedAtTheSizeTheyAreDrawn) {
  TestWorld test({{"scenes/label.yaml", kLabel}});
  ASSERT_TRUE(test.Load("label"));
  Ref<Text> text = test.Find("Label")->GetComponent<Text>();
  text->SetText("H");
  float heights[2];
  for (int i = 0; i < 2; ++i) {
    text->fontSize = i == 0 ? 20 : 80;
    test.Frames(1);
    const auto glyphs = ui_test::DrawnBy(test, "Label");
    ASSERT_EQ(glyphs.size(), 1u);
    // The quad is as many pixels high as the glyph has rows in the atlas: one texel a pixel.
    EXPECT_FLOAT_EQ(glyphs[0].pixels.height, glyphs[0].uv.height * detail::AtlasPage::kSize);
    heights[i] = glyphs[0].pixels.height;
  }
  EXPECT_NEAR(heights[1] / heights[0], 4, 0.3);
}

TEST(Text, UnchangedTextIsNeitherLaidOutNorUploadedAgain) {
  TestWorld test({{"scenes/label.yaml", kLabel}});
  ASSERT_TRUE(test.Load("label"));
  test.Frames(2);
  const int layouts = ui_test::Ui().texts().layoutsMade();
  const int uploads = ui_test::Ui().atlas().uploads();
  test.Frames(30);
  EXPECT_EQ(ui_test::Ui().texts().layoutsMade(), layouts);
  EXPECT_EQ(ui_test::Ui().atlas().uploads(), uploads);
  // Writing the same text changes nothing; new text is laid out once, with no new upload for letters
  // the atlas has.
  Ref<Text> text = test.Find("Label")->GetComponent<Text>();
  text->SetText(text->text());
  test.Frames(1);
  EXPECT_EQ(ui_test::Ui().texts().layoutsMade(), layouts);
  text->SetText("булок ещё");
  test.Frames(5);
  EXPECT_EQ(ui_test::Ui().texts().layoutsMade(), layouts + 1);
  EXPECT_EQ(ui_test::Ui().atlas().uploads(), uploads);
}

TEST(Text, AFontIsReadFromDataAndABadOneIsOneErrorNamingTheFile) {
  TestWorld test({{"fonts/broken.ttf", "this is no font"},
                  {"scenes/good.yaml", R"(
objects:
  - name: Label
    components: [{Text: {font: fonts/serif.ttf, text: Ж}}]
)"},
                  {"scenes/bad.yaml", R"(
objects:
  - name: Label
    components: [{Text: {font: fonts/broken.ttf, text: Ж}}]
)"}});
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
                             test.data() / "fonts/serif.ttf");
  ASSERT_TRUE(test.Load("good"));
  EXPECT_EQ(test.Find("Label")->GetComponent<Text>()->font()->name(), "serif");
  EXPECT_FALSE(test.Load("bad"));
  ASSERT_EQ(test.errors().size(), 1u);
  EXPECT_NE(test.errors()[0].find("fonts/broken.ttf"), std::string::npos) << test.errors()[0];
}

TEST(Text, AnInputFieldTakesTypedTextByCharacters) {
  TestWorld test({{"scenes/note.yaml", R"(
objects:
  - name: Canvas
    components: [{RectTransform: {}}, {Canvas: {}}]
    children:
      - name: Shown
        components: [{RectTransform: {}}, {Text: {}}]
      - name: Hint
        components: [{RectTransform: {}}, {Text: {text: Name}}]
      - name: Field
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [300, 40]}
          - Image: {}
          - InputField: {textComponent: Canvas/Shown, placeholder: Canvas/Hint, characterLimit: 4}
      - name: Next
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], anchoredPosition: [400, 0], sizeDelta: [100, 40]}
          - Image: {}
          - Button: {}
  - name: Events
    components: [{EventSystem: {}}]
)"}});
  ASSERT_TRUE(test.Load("note"));
  test.Frames(1);
  Ref<InputField> field = test.Find("Canvas/Field")->GetComponent<InputField>();
  EXPECT_TRUE(test.Find("Canvas/Hint")->GetComponent<Text>()->enabled());
  InputFeed::TouchDown(0, 20, 20);
  test.Frames(1);
  InputFeed::TouchUp(0, 20, 20);
  test.Frames(1);
  ASSERT_TRUE(field->isFocused());
  InputFeed::Text("Жук");
  test.Frames(1);
  InputFeed::Text("\bба!");  // the limit keeps four characters
  test.Frames(1);
  EXPECT_EQ(field->text(), "Жуба");
  EXPECT_EQ(test.Find("Canvas/Shown")->GetComponent<Text>()->text(), "Жуба");
  EXPECT_FALSE(test.Find("Canvas/Hint")->GetComponent<Text>()->enabled());
  // The caret stands after the last letter while the field is focused.
  const auto shown = ui_test::DrawnBy(test, "Canvas/Shown");
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown.back().glyphPage, -1);
  EXPECT_GE(shown.back().pixels.x, shown[3].pixels.xMax());
  // Typed letters that are also navigation keys stay in the field.
  InputFeed::KeyDown(KeyCode::D);
  test.Frames(1);
  EXPECT_TRUE(field->isFocused());
}

}  // namespace
