/*
 * Converts between UTF-8 bytes and code points, and cuts text at character borders. Reading goes
 * through Next, which moves on by at least one byte even on malformed input, so the loops end, and
 * Decode, Length and OffsetOf agree on what counts as one character. Append is the writing side
 * and substitutes U+FFFD for values that UTF-8 cannot carry.
 */
#include "engine/ui/utf8.h"

#include <algorithm>

namespace engine::Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// Reads the character at `at` and moves past it.
char32_t Next(std::string_view text, size_t& at) {
  // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII without the
  // cast.
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t value = 0;
  char32_t least = 0;  // the smallest value this length may encode; anything below is an overlong form
  // The lead byte's high bits give the length and its low bits start the value. For D0 94, 0xD0
  // leaves 0x10, and (0x10 << 6) | 0x14 is U+0414.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, least = 0x10000;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed, so D0 41 reads as U+FFFD and then "A".
    if (at >= text.size() || !Continuation(static_cast<unsigned char>(text[at]))) return kReplacement;
    value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

/// The byte offset of character `index`, or the text's size when it has fewer.
size_t OffsetOf(std::string_view text, int index) {
  size_t at = 0;
  for (int i = 0; i < index && at < text.size(); ++i) Next(text, at);
  return at;
}

}  // namespace

std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) out.push_back(Next(text, at));
  return out;
}

void Append(std::string& text, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    text.push_back(char(c));
  } else if (c < 0x800) {
    text.push_back(char(0xC0 | (c >> 6)));
    text.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    text.push_back(char(0xE0 | (c >> 12)));
    text.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(char(0x80 | (c & 0x3F)));
  } else {
    text.push_back(char(0xF0 | (c >> 18)));
    text.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    text.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(char(0x80 | (c & 0x3F)));
  }
}

std::string Encode(std::u32string_view characters) {
  std::string out;
  out.reserve(characters.size());
  for (char32_t c : characters) Append(out, c);
  return out;
}

int Length(std::string_view text) {
  int count = 0;
  for (size_t at = 0; at < text.size(); ++count) Next(text, at);
  return count;
}

std::string Left(std::string_view text, int count) {
  if (count <= 0) return {};
  return std::string(text.substr(0, OffsetOf(text, count)));
}

std::string Substring(std::string_view text, int start, int count) {
  if (count <= 0) return {};
  // A negative start counts as 0 without shortening count; a start past the end leaves an empty
  // rest.
  const size_t from = OffsetOf(text, std::max(start, 0));
  std::string_view rest = text.substr(from);
  return std::string(rest.substr(0, OffsetOf(rest, count)));
}

std::string DropLast(std::string_view text) {
  if (text.empty()) return {};
  size_t at = text.size() - 1;
  // Step back over continuation bytes, but no further than one whole character can reach.
  while (at > 0 && text.size() - at < 4 && Continuation(static_cast<unsigned char>(text[at]))) --at;
  // Reads forward again to check that the character found really ends the text. In 41 94 the step
  // back lands on 41, which ends one byte early, so only the stray 94 goes.
  size_t probe = at;
  Next(text, probe);
  if (probe != text.size()) at = text.size() - 1;  // a broken tail: drop its last byte alone
  return std::string(text.substr(0, at));
}

}  // namespace engine::Utf8
