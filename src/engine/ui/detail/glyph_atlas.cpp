/*
 * Find returns a known slot, or rasterises the glyph and has Pack copy its coverage into the
 * newest page. Pack changes pixels in memory only and marks the page dirty; Upload later copies
 * dirty pages to their textures. Upload therefore has to run after the last Find and before
 * drawing, or new glyphs are absent from the texture.
 */
#include "engine/ui/detail/glyph_atlas.h"

#include <algorithm>

#include "engine/ui/detail/font_face.h"

namespace engine::detail {
namespace {
constexpr int kPadding = 1;  // keeps neighbours out of a glyph's filtered edge
}

Rect GlyphSlot::uv() const {
  const float size = float(AtlasPage::kSize);
  // Textures are addressed from their bottom row; pages are filled from their top.
  return Rect(float(x) / size, 1.0f - float(y + height) / size, float(width) / size, float(height) / size);
}

// Glyphs without ink are stored too, with page -1, so a space is rasterised once. The returned
// reference survives later insertions, because map nodes do not move.
const GlyphSlot& GlyphAtlas::Find(const Font& font, int size, FontStyle style, char32_t character) {
  const auto key = std::make_tuple(&font, size, style, character);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphBitmap bitmap = font.Face(size, style).Rasterise(character);
  ++rasterised_;
  GlyphSlot slot = bitmap.width > 0 ? Pack(bitmap) : GlyphSlot{};
  slot.left = bitmap.left;
  slot.top = bitmap.top;
  return glyphs_.emplace(key, slot).first->second;
}

GlyphSlot GlyphAtlas::Pack(const GlyphBitmap& bitmap) {
  // A glyph larger than a page is cropped to 1023 pixels, so it always fits a fresh page.
  const int w = std::min(bitmap.width, AtlasPage::kSize - kPadding);
  const int h = std::min(bitmap.height, AtlasPage::kSize - kPadding);
  AtlasPage* page = pages_.empty() ? nullptr : pages_.back().get();
  // This also changes the page: a full row moves it to the next shelf before the height is tested.
  // With shelfX 1000 and w 30, 1031 exceeds 1024, so shelfY grows by the shelf's height plus 1.
  auto fits = [&](AtlasPage& p) {
    if (p.shelfX + w + kPadding > AtlasPage::kSize) {  // next shelf
      p.shelfY += p.shelfHeight + kPadding;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    return p.shelfY + h + kPadding <= AtlasPage::kSize;
  };
  if (!page || !fits(*page)) {
    pages_.push_back(std::make_unique<AtlasPage>());
    page = pages_.back().get();
    page->index = int(pages_.size()) - 1;
  }
  GlyphSlot slot;
  slot.page = page->index;
  slot.x = page->shelfX + kPadding;
  slot.y = page->shelfY + kPadding;
  slot.width = w;
  slot.height = h;
  // Rows are flipped here: slot row 1 is written to pixel row 1022.
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column)
      page->pixels[size_t(AtlasPage::kSize - 1 - (slot.y + row)) * AtlasPage::kSize + size_t(slot.x + column)]
          .a = bitmap.alpha[size_t(row) * size_t(bitmap.width) + size_t(column)];
  page->shelfX += w + kPadding;
  page->shelfHeight = std::max(page->shelfHeight, h);
  page->dirty = true;
  return slot;
}

std::vector<AtlasPage*> GlyphAtlas::Upload() {
  std::vector<AtlasPage*> changed;
  for (auto& page : pages_)
    if (page->dirty) {
      page->dirty = false;
      ++page->uploads;
      if (!page->texture) page->texture = Texture2D::Create(AtlasPage::kSize, AtlasPage::kSize);
      page->texture->SetPixels32(page->pixels);
      page->texture->Apply();
      changed.push_back(page.get());
    }
  return changed;
}

int GlyphAtlas::uploads() const {
  int total = 0;
  for (const auto& page : pages_) total += page->uploads;
  return total;
}

}  // namespace engine::detail
