/*
 * Turns UTF-8 text into placed glyph rectangles, with x to the right and y down from the box's top
 * left corner. LayoutText decodes the text, has BreakLines split it into character ranges, drops
 * lines that do not fit, then aligns each line and walks a pen along it, fetching glyphs from the
 * atlas. TextCache keeps the results by text and settings; EndFrame discards those not asked for
 * since its previous call.
 */
#include "engine/ui/detail/text_layout.h"

#include <cmath>

#include "engine/ui/utf8.h"

namespace engine::detail {
namespace {

struct Line {
  size_t begin = 0, end = 0;  ///< characters [begin, end) of the text
  float width = 0;            ///< without trailing spaces
};

// These are the places where a line may break. A no-break space is not among them, so it holds its
// neighbours together.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

class Measurer {
 public:
  Measurer(const TextSettings& s) : s_(s) {}
  // A tab is measured as one space, and a character the font has no information for takes no room.
  int Advance(char32_t c) const {
    CharacterInfo info;
    return s_.font->GetCharacterInfo(c == U'\t' ? U' ' : c, info, s_.size, s_.style) ? info.advance : 0;
  }
  int Kerning(char32_t a, char32_t b) const { return s_.font->Kerning(a, b, s_.size, s_.style); }

 private:
  const TextSettings& s_;
};

float Width(const std::u32string& text, size_t begin, size_t end, const Measurer& measure) {
  while (end > begin && IsSpace(text[end - 1])) --end;
  float width = 0;
  for (size_t i = begin; i < end; ++i) {
    width += float(measure.Advance(text[i]));
    if (i + 1 < end) width += float(measure.Kerning(text[i], text[i + 1]));
  }
  return width;
}

/// Breaks at line feeds and, when wrapping, at the last space that keeps the line inside the box; a word
/// wider than the box is broken between characters.
std::vector<Line> BreakLines(const std::u32string& text, const TextSettings& s, const Measurer& measure) {
  // There is always at least one line, even for empty text.
  std::vector<Line> lines;
  const bool wrap = s.wrap && s.width > 0;
  const size_t count = text.size();
  size_t begin = 0;
  while (true) {
    size_t end = begin;
    float pen = 0;
    size_t afterSpace = std::u32string::npos;  // where the line may break: after its last space
    bool wrapped = false;
    while (end < count && text[end] != U'\n') {
      const float next = pen + float(measure.Advance(text[end]));
      // Spaces hang past the edge; the first character that would cross it starts a new line.
      if (wrap && !IsSpace(text[end]) && next > s.width && end > begin) {
        wrapped = true;
        break;
      }
      pen = next;
      if (IsSpace(text[end])) afterSpace = end + 1;
      ++end;
    }
    // With a width of 50 and characters 10 wide, "aaa bbb" overflows at its second b; the line
    // goes back to end after the space, as [0, 4) with width 30, and the next one starts at the
    // first b.
    if (wrapped && afterSpace != std::u32string::npos) end = afterSpace;
    lines.push_back({begin, end, Width(text, begin, end, measure)});
    if (end >= count) break;
    if (text[end] == U'\n') {
      begin = end + 1;
      if (begin == count) {
        lines.push_back({count, count, 0});  // a closing line feed opens an empty last line
        break;
      }
    } else {
      begin = end;
    }
  }
  return lines;
}

// Both helpers rely on the anchors being numbered row by row, three to a row: 5 gives row 1,
// column 2.
int Column(TextAnchor a) { return int(a) % 3; }
int Row(TextAnchor a) { return int(a) / 3; }

}  // namespace

TextLayout LayoutText(std::string_view utf8, const TextSettings& s, GlyphAtlas& atlas) {
  TextLayout layout;
  const std::u32string text = Utf8::Decode(utf8);
  const Measurer measure(s);
  std::vector<Line> lines = BreakLines(text, s, measure);
  const float lineHeight = std::round(float(s.font->LineHeight(s.size, s.style)) * s.lineSpacing);
  const float ascent = float(s.font->Ascent(s.size, s.style));
  if (s.truncate && s.height > 0) {
    // The half pixel forgives rounding: two lines of 20 still fit a height of 39.6.
    size_t fit = 0;
    while (fit < lines.size() && float(fit + 1) * lineHeight <= s.height + 0.5f) ++fit;
    lines.resize(std::max<size_t>(fit, 1));  // the first line shows even in a box too low for it
  }
  layout.lineCount = int(lines.size());
  layout.height = float(lines.size()) * lineHeight;
  const int row = Row(s.alignment);
  // Rounding down keeps the text on whole pixels. Text taller than the box gives a negative offset
  // and starts above it.
  const float top = row == 0 ? 0 : std::floor((s.height - layout.height) * (row == 1 ? 0.5f : 1.0f));
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    layout.width = std::max(layout.width, line.width);
    const int column = Column(s.alignment);
    // Trailing spaces are not in line.width, so they do not shift centred or right-aligned text: a
    // line of 61 centred in 100 starts at 19.
    float pen = column == 0 ? 0 : std::floor((s.width - line.width) * (column == 1 ? 0.5f : 1.0f));
    const float lineTop = top + float(n) * lineHeight;
    const float baseline = lineTop + ascent;
    for (size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = text[i];
      const GlyphSlot& glyph = atlas.Find(*s.font, s.size, s.style, c == U'\t' ? U' ' : c);
      if (glyph.page >= 0)
        layout.glyphs.push_back({glyph.page,
                                 Rect(pen + float(glyph.left), baseline - float(glyph.top),
                                      float(glyph.width), float(glyph.height)),
                                 glyph.uv()});
      pen += float(measure.Advance(c));
      if (i + 1 < line.end) pen += float(measure.Kerning(c, text[i + 1]));
    }
    // Each line overwrites this, so it finally holds the pen after the last line kept, trailing
    // spaces included, at that line's top.
    layout.end = Vector2(pen, lineTop);
  }
  return layout;
}

// One text may have several entries, told apart by their settings. The reference lasts until
// EndFrame erases the entry.
const TextLayout& TextCache::Get(std::string_view text, const TextSettings& settings) {
  auto [first, last] = entries_.equal_range(std::string(text));
  for (auto it = first; it != last; ++it)
    if (it->second.settings == settings) {
      it->second.used = true;
      return it->second.layout;
    }
  ++made_;
  auto it = entries_.emplace(std::string(text), Entry{settings, LayoutText(text, settings, atlas_), true});
  return it->second.layout;
}

// Call this once a frame, after the frame's Get calls. An entry survives the call that clears its
// mark and is erased by the next one unless Get has marked it again.
void TextCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace engine::detail
