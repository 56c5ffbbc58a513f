#pragma once
// The glyph atlas: every glyph drawn so far, rasterised once at the pixel size it is drawn at and packed
// into pages of white with the glyph's coverage in alpha, so that a tint colours the text. A page is
// uploaded again only when glyphs were added to it.

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace engine::detail {

struct AtlasPage {
  static constexpr int kSize = 1024;
  int index = 0;
  /// Bottom row first, as textures keep them; glyphs are packed from the top row down.
  std::vector<Color32> pixels = std::vector<Color32>(size_t(kSize) * kSize, Color32(255, 255, 255, 0));
  bool dirty = false;  ///< holds glyphs not uploaded yet
  Ref<Texture2D> texture;
  int uploads = 0;
  // Shelf packing: rows of glyphs, each as high as its tallest.
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

/// Where a glyph lies in the atlas, and where it sits beside the pen. `page` is -1 for a glyph with no
/// ink (a space).
struct GlyphSlot {
  int page = -1;
  int x = 0, y = 0, width = 0, height = 0;  ///< pixels in the page, y from the page's top row
  int left = 0, top = 0;  ///< ink from the pen: right by `left`, up from the baseline by `top`
  Rect uv() const;
};

class GlyphAtlas {
 public:
  const GlyphSlot& Find(const Font& font, int size, FontStyle style, char32_t character);
  const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
  /// Marks every page with new glyphs as uploaded and counts it; returns the pages that were.
  std::vector<AtlasPage*> Upload();
  int glyphsRasterised() const { return rasterised_; }
  int uploads() const;

 private:
  GlyphSlot Pack(const struct GlyphBitmap& bitmap);
  std::map<std::tuple<const Font*, int, FontStyle, char32_t>, GlyphSlot> glyphs_;
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  int rasterised_ = 0;
};

}  // namespace engine::detail
