#pragma once
// Text layout: UTF-8 text broken into lines (at line feeds, and at spaces when it wraps), aligned in its
// box, and turned into glyphs of the atlas. Laid-out text is cached, so text that does not change from
// frame to frame is neither laid out nor rasterised again.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/detail/glyph_atlas.h"
#include "engine/ui/text_anchor.h"

namespace engine::detail {

struct TextSettings {
  const Font* font = nullptr;
  int size = Font::kDefaultSize;  ///< pixels, as drawn
  FontStyle style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;            ///< break lines that are wider than the box
  bool truncate = false;        ///< leave out lines that end below the box
  float lineSpacing = 1;        ///< a factor on the font's line height
  float width = 0, height = 0;  ///< the box, in pixels
  bool operator==(const TextSettings&) const = default;
};

/// One glyph, placed from the box's top-left corner with y growing down.
struct PlacedGlyph {
  int page = 0;
  Rect pixels;
  Rect uv;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0, height = 0;  ///< what the lines take up, in pixels
  int lineCount = 0;
  Vector2 end;  ///< the pen after the last character: x, and the top of its line, from the box's corner
};

TextLayout LayoutText(std::string_view text, const TextSettings& settings, GlyphAtlas& atlas);

/// Layouts by text and settings. Entries not used for a frame are dropped at its end.
class TextCache {
 public:
  explicit TextCache(GlyphAtlas& atlas) : atlas_(atlas) {}
  const TextLayout& Get(std::string_view text, const TextSettings& settings);
  void EndFrame();
  /// How many layouts were made since the world began: unchanged text makes none.
  int layoutsMade() const { return made_; }

 private:
  struct Entry {
    TextSettings settings;
    TextLayout layout;
    bool used = true;
  };
  GlyphAtlas& atlas_;
  std::unordered_multimap<std::string, Entry> entries_;
  int made_ = 0;
};

}  // namespace engine::detail
