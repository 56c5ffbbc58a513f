#pragma once
// The immediate-mode GUI, for scripts' OnGUI. Rectangles are in GUI units from the top left of the
// screen, y growing down, mapped to the screen by `GUI::matrix`. OnGUI runs twice a frame: the first pass
// takes input (a Button reports its click there), the second draws. Text is laid out and rasterised at the
// pixel size the matrix makes of it, so it stays crisp when the GUI is scaled.

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/font.h"
#include "engine/ui/text_anchor.h"

namespace engine {

struct GUIStyleState {
  Color textColor = Color::black;
  bool operator==(const GUIStyleState&) const = default;
};

/// Space kept free inside the edges of a GUI rectangle, in GUI units; a negative side reaches outside.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  /// `rect` with the offset taken off its sides.
  Rect Remove(Rect rect) const;
  bool operator==(const RectOffset&) const = default;
};

/// How GUI text looks. A new style has black text, the engine's font at its own size, top left, no
/// wrapping and no padding.
struct GUIStyle {
  GUIStyleState normal;
  Ref<Font> font;    ///< none: the engine's own
  int fontSize = 0;  ///< GUI units; 0: the font's own size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  /// Between the rectangle's edges and the text, which is aligned and wrapped inside what is left.
  RectOffset padding;

  /// The size `text` takes on one line per line feed, in GUI units, padding included. Both measure the
  /// text as Label draws it under the current `GUI::matrix`, at the pixel size that makes of the font.
  Vector2 CalcSize(std::string_view text) const;
  /// The height `text` takes, padding included, when wrapped inside a rectangle `width` wide.
  float CalcHeight(std::string_view text, float width) const;
  /// The styles GUI.Label and GUI.Button use when given none.
  static GUIStyle Label();
  static GUIStyle ButtonStyle();
  bool operator==(const GUIStyle&) const = default;
};

class GUI {
 public:
  static void Label(Rect position, std::string_view text);
  static void Label(Rect position, std::string_view text, const GUIStyle& style);
  /// Draws a button; true in the pass that follows a click on it (pressed and released inside).
  static bool Button(Rect position, std::string_view text);
  static bool Button(Rect position, std::string_view text, const GUIStyle& style);

  /// Maps GUI units to screen pixels from the top left. Each pass starts with the identity.
  static Matrix4x4 matrix();
  static void SetMatrix(const Matrix4x4& matrix);
  /// Multiplies the colour of text. Each pass starts with white.
  static Color contentColor();
  static void SetContentColor(Color color);
};

}  // namespace engine
