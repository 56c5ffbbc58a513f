#pragma once
// Font: a TrueType or OpenType face, read from data/ (`font: fonts/title.ttf`). Glyphs are rasterised at
// the pixel size they are drawn at, so text stays crisp at every size. Text that names no font uses the
// engine's own, DejaVu Sans.

#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// The measures of one glyph at one size, in whole pixels; y grows up from the baseline.
struct CharacterInfo {
  int index = 0;  ///< the character, as a code point
  int size = 0;
  FontStyle style = FontStyle::Normal;
  int advance = 0;  ///< how far the pen moves past it
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  int glyphWidth() const { return maxX - minX; }
  int glyphHeight() const { return maxY - minY; }
  int bearing() const { return minX; }
};

namespace detail {
struct FontFace;
}

class Font : public Object {
 public:
  /// The size of text that gives none, in pixels.
  static constexpr int kDefaultSize = 16;
  /// Sizes are held to this range: a larger glyph would not fit a page of the glyph atlas.
  static constexpr int kMinSize = 1, kMaxSize = 400;

  Font();
  ~Font() override;
  /// Reads a font file; throws std::runtime_error with the reason when it is missing or damaged.
  static std::unique_ptr<Font> FromFile(const std::filesystem::path& file);
  /// The engine's own font, one a world.
  static Ref<Font> Default();

  int fontSize() const { return kDefaultSize; }
  bool HasCharacter(char32_t character) const;
  /// The glyph of `character` at `size` pixels (0: the font's own size); false, with `info` cleared, when
  /// the font has none.
  bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size = 0,
                        FontStyle style = FontStyle::Normal) const;
  /// Pixels from one baseline to the next, and from the top of a line to its baseline.
  int LineHeight(int size, FontStyle style = FontStyle::Normal) const;
  int Ascent(int size, FontStyle style = FontStyle::Normal) const;
  /// The pen's extra move between two characters (usually 0 or negative).
  int Kerning(char32_t left, char32_t right, int size, FontStyle style = FontStyle::Normal) const;

  /// For the text system: the rasteriser at one size and style, opened on first use.
  detail::FontFace& Face(int size, FontStyle style) const;
  static int ClampSize(int size);

 private:
  std::vector<unsigned char> bytes_;
  mutable std::map<std::pair<int, FontStyle>, std::unique_ptr<detail::FontFace>> faces_;
};

}  // namespace engine
