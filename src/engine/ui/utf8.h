#pragma once
// Text is UTF-8 throughout the engine. These cut and count it by characters (code points), never by bytes,
// so that a typed-out line or a deleted letter never splits a Cyrillic character in half.

#include <string>
#include <string_view>

namespace engine::Utf8 {

/// The code points of `text`; a malformed byte reads as U+FFFD and the walk goes on after it.
std::u32string Decode(std::string_view text);
/// Appends one code point, encoded.
void Append(std::string& text, char32_t character);
std::string Encode(std::u32string_view characters);

/// The number of characters.
int Length(std::string_view text);
/// The first `count` characters (all of them when there are fewer; none for a count of 0 or less).
std::string Left(std::string_view text, int count);
/// `count` characters from character `start`, clipped to the text.
std::string Substring(std::string_view text, int start, int count);
/// The text without its last character.
std::string DropLast(std::string_view text);

}  // namespace engine::Utf8
