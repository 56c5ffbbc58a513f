#pragma once
// TextMesh: a line or lines of text standing in the scene.

#include <string>

#include "engine/render/renderer.h"

namespace engine {

/// How the lines of a text mesh line up, and where the object's position lies on them: at their left end,
/// middle or right end, halfway up the block.
enum class TextAlignment { Left, Center, Right };

/// Text in UTF-8, drawn in the engine's sans-serif face. A line is `fontSize` × `characterSize` / 10 world
/// units high; the text is laid out and rasterised again only when it or its style changes.
class TextMesh : public Renderer {
 public:
  const std::string& text() const { return text_; }
  void SetText(const std::string& text) { text_ = text; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  Bounds bounds() const override;
  /// The font size that the text is rasterised at (13 when `fontSize` is 0).
  int pixelSize() const { return fontSize_ > 0 ? fontSize_ : 13; }
  /// World units per rasterised pixel.
  float unitsPerPixel() const { return characterSize_ * 0.1f; }

  // The rasterised text, for the drawing back-end, and what it was made from.
  Ref<Texture2D> picture;
  std::string pictureKey;
  int layouts = 0;  ///< How many times the text has been laid out.

 protected:
  Ref<Material> DefaultMaterial() const override;

 private:
  friend Binding<TextMesh>;
  std::string text_;
  int fontSize_ = 0;
  float characterSize_ = 1;
  float lineSpacing_ = 1;
  TextAlignment alignment_ = TextAlignment::Center;
  Color color_ = Color::white;
};

}  // namespace engine
