#pragma once
// Graphic: something a canvas draws, in its rectangle and colour. Image draws a picture (or plain colour),
// Text draws UTF-8 text in a font, laid out in the rectangle and rasterised at the size it is drawn at.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/font.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;
class Sprite;
namespace detail {
struct CanvasDraw;
}

class Graphic : public Behaviour {
 public:
  /// Read and written whole. Not clamped; selection tints multiply it when drawn and leave it as set.
  Color color = Color::white;
  /// Pointers stop at this graphic.
  bool raycastTarget = true;

  Ref<RectTransform> rectTransform() const;
  /// Fades the drawing tint towards `target` over `duration` seconds.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  /// The tint of this frame.
  Color tint() const;

  /// Draws the graphic into `pixels`, a rectangle of the screen; `color` is what it is drawn in.
  virtual void Draw(detail::CanvasDraw& draw, Rect pixels, float scale, Color color) const;

 private:
  Color tintFrom_ = Color::white, tintTo_ = Color::white;
  double fadeStart_ = 0;
  float fadeSeconds_ = 0;
  bool fadeUnscaled_ = true;
};

class Image : public Graphic {
 public:
  Ref<Sprite> sprite;

  void Draw(detail::CanvasDraw& draw, Rect pixels, float scale, Color color) const override;
};

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  /// A derived text may override these; every write goes through them. Null is stored as empty.
  virtual const std::string& text() const { return text_; }
  virtual void SetText(std::string_view text) { text_ = text; }
  /// The font, or the engine's own when none was set.
  Ref<Font> font() const;
  void SetFont(const Ref<Font>& font) { font_ = font; }

  int fontSize = 14;  ///< canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  /// The size of the text on one line per line feed, in canvas units.
  float preferredWidth() const;
  float preferredHeight() const;

  void Draw(detail::CanvasDraw& draw, Rect pixels, float scale, Color color) const override;

 private:
  std::string text_;
  Ref<Font> font_;
};

}  // namespace engine
