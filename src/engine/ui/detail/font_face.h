#pragma once
// One size and style of a font, opened through SDL_ttf. For the UI's .cpp files only.

#include <SDL2/SDL_ttf.h>

#include <vector>

#include "engine/ui/font.h"

namespace engine::detail {

/// A glyph's coverage, cropped to its ink: `width` × `height` bytes of alpha, top row first.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0;  ///< from the pen to the ink's left edge
  int top = 0;   ///< from the baseline up to the ink's top edge
  std::vector<unsigned char> alpha;
};

struct FontFace {
  TTF_Font* font = nullptr;
  int ascent = 0, lineSkip = 0;
  ~FontFace() {
    if (font) TTF_CloseFont(font);
  }
  GlyphBitmap Rasterise(char32_t character) const;
};

}  // namespace engine::detail
