/*
 * Converts UTF-8 text to UTF-16 units, and single units back to UTF-8. Malformed input never stops
 * a conversion: it becomes U+FFFD and decoding goes on.
 */
#include "save/format/utf16.h"

namespace save {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// Decodes the code point at `text[i]` and moves `i` past it.
char32_t DecodeAt(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t point = 0, minimum = 0;
  // C0 and C1 could only start overlong forms, and leads above F4 only points past U+10FFFF, so
  // both fall through to the replacement.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, point = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, point = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, point = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed but decoded next as a lead: E2 41 gives
    // U+FFFD, then "A".
    if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) return kReplacement;
    point = (point << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  // Rejects overlong forms, such as E0 80 80 for 0, and encoded surrogates.
  if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return kReplacement;
  return point;
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string units;
  // Enough for any input, as no sequence yields more units than it has bytes.
  units.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t point = DecodeAt(utf8, i);
    if (point < 0x10000) {
      units.push_back(static_cast<char16_t>(point));
    } else {
      // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    }
  }
  return units;
}

int EncodeUtf8Unit(char16_t unit, char out[3]) {
  if (unit < 0x80) {
    out[0] = static_cast<char>(unit);
    return 1;
  }
  if (unit < 0x800) {
    out[0] = static_cast<char>(0xC0 | (unit >> 6));
    out[1] = static_cast<char>(0x80 | (unit & 0x3F));
    return 2;
  }
  if (unit >= 0xD800 && unit <= 0xDFFF) return 0;
  out[0] = static_cast<char>(0xE0 | (unit >> 12));
  out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (unit & 0x3F));
  return 3;
}

}  // namespace save
