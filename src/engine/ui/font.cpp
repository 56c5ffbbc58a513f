/*
 * Reads a font file into memory and opens SDL_ttf faces from those bytes, one for each size and
 * style asked for. FromFile keeps the bytes and checks them with a trial open; Face later opens
 * and caches the working faces, and the measuring methods go through it. The bytes must outlive
 * the faces, as SDL_ttf goes on reading from them.
 */
#include "engine/ui/font.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/ui/detail/font_face.h"
#include "engine/ui/detail/ui_system.h"

namespace engine {
namespace {

void EnsureLibrary() {
  // The library's start is process-wide and reference-counted; it is never undone, as fonts may be
  // closed as late as the last world's end.
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("fonts: ") + TTF_GetError());
}

int TtfStyle(FontStyle style) {
  switch (style) {
    case FontStyle::Bold:
      return TTF_STYLE_BOLD;
    case FontStyle::Italic:
      return TTF_STYLE_ITALIC;
    case FontStyle::BoldAndItalic:
      return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    case FontStyle::Normal:
      break;
  }
  return TTF_STYLE_NORMAL;
}

// The bytes are not copied, so they must stay in place while the font is open. The 1 hands
// `source` to SDL_ttf, which closes it even when opening fails. Empty bytes give no source, and so
// null.
TTF_Font* Open(const std::vector<unsigned char>& bytes, int size) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  return source ? TTF_OpenFontRW(source, 1, size) : nullptr;
}

}  // namespace

namespace detail {

// Trims the drawn glyph to its inked pixels and records where they lie from the pen and the
// baseline.
GlyphBitmap FontFace::Rasterise(char32_t character) const {
  GlyphBitmap glyph;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, Uint32(character), SDL_Color{255, 255, 255, 255});
  if (!surface) return glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  TTF_GlyphMetrics32(font, Uint32(character), &minX, &maxX, &minY, &maxY, &advance);
  // The surface is one line high with the baseline at `ascent`; its x = 0 lies left of the pen by a
  // negative left bearing, if any.
  const int penX = -std::min(0, minX);
  SDL_LockSurface(surface);
  // The pitch counts bytes and may include padding, so rows are stepped by pitch / 4 pixels, not
  // by the width.
  auto alphaAt = [&](int x, int y) {
    const auto* row = static_cast<const Uint32*>(surface->pixels) + y * (surface->pitch / 4);
    return static_cast<unsigned char>(row[x] >> 24);  // ARGB8888
  };
  // The bounds start inside out: a glyph with no ink, such as a space, leaves `right` at -1 and
  // skips the copy.
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right >= left) {
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    // With minX -2, penX is 2, so ink in column 0 gets left -2. With ascent 12 and the first inked
    // row 3, top is 9.
    glyph.left = left - penX;
    glyph.top = ascent - top;
    glyph.alpha.resize(size_t(glyph.width) * size_t(glyph.height));
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x)
        glyph.alpha[size_t(y) * size_t(glyph.width) + size_t(x)] = alphaAt(left + x, top + y);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return glyph;
}

}  // namespace detail

Font::Font() = default;
// Defined here because unique_ptr needs the full FontFace to delete it, and the header only
// declares that type.
Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the font file");
  auto font = std::make_unique<Font>();
  font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  EnsureLibrary();
  // Opened once and closed again, so that a damaged file fails at load and not at the first draw.
  TTF_Font* probe = Open(font->bytes_, kDefaultSize);
  if (!probe) throw std::runtime_error(std::string("not a font this engine can read: ") + TTF_GetError());
  TTF_CloseFont(probe);
  font->SetName(file.stem().string());
  return font;
}

Ref<Font> Font::Default() { return detail::UiSystem::Current().DefaultFont(); }

// Zero and below mean the default: 0 gives 16, while 900 gives 400.
int Font::ClampSize(int size) { return std::clamp(size <= 0 ? kDefaultSize : size, kMinSize, kMaxSize); }

detail::FontFace& Font::Face(int size, FontStyle style) const {
  size = ClampSize(size);
  // The size is clamped before the lookup, so 0 and 16 share one face. The map holds pointers, so
  // a returned reference stays valid as more faces are added.
  auto& face = faces_[{size, style}];
  if (!face) {
    face = std::make_unique<detail::FontFace>();
    face->font = Open(bytes_, size);
    if (!face->font) throw std::runtime_error(std::string("font ") + name() + ": " + TTF_GetError());
    TTF_SetFontStyle(face->font, TtfStyle(style));
    TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
    face->ascent = TTF_FontAscent(face->font);
    face->lineSkip = TTF_FontLineSkip(face->font);
  }
  return *face;
}

bool Font::HasCharacter(char32_t character) const {
  return TTF_GlyphIsProvided32(Face(kDefaultSize, FontStyle::Normal).font, Uint32(character)) != 0;
}

// `info` is cleared first and filled only on success. Its size is the clamped one: asking for 0
// reports 16.
bool Font::GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style) const {
  info = CharacterInfo{};
  size = ClampSize(size);
  const detail::FontFace& face = Face(size, style);
  if (!TTF_GlyphIsProvided32(face.font, Uint32(character))) return false;
  CharacterInfo found;
  found.index = int(character);
  found.size = size;
  found.style = style;
  if (TTF_GlyphMetrics32(face.font, Uint32(character), &found.minX, &found.maxX, &found.minY, &found.maxY,
                         &found.advance) != 0)
    return false;
  info = found;
  return true;
}

int Font::LineHeight(int size, FontStyle style) const { return Face(size, style).lineSkip; }
int Font::Ascent(int size, FontStyle style) const { return Face(size, style).ascent; }

int Font::Kerning(char32_t left, char32_t right, int size, FontStyle style) const {
  return TTF_GetFontKerningSizeGlyphs32(Face(size, style).font, Uint32(left), Uint32(right));
}

}  // namespace engine

COMPONENT(engine::Font, PROPERTIES((fontSize, fontSize)));
ENUM(engine::FontStyle, Normal, Bold, Italic, BoldAndItalic);

static const engine::AssetLoaderRegistration fontLoader(
    typeid(engine::Font), {".ttf", ".otf"},
    [](const std::filesystem::path& file, std::string_view) -> std::unique_ptr<engine::Object> {
      return engine::Font::FromFile(file);
    });
