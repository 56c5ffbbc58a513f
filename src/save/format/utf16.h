#pragma once
// Text is UTF-8 everywhere in the game; the type hash and the XOR key of the save format are defined on
// UTF-16 code units, so these two walk a text as those units.

#include <cstdint>
#include <string>
#include <string_view>

namespace save {

/// The UTF-16 code units of a UTF-8 text; a malformed sequence gives one U+FFFD, as decoders do.
std::u16string ToUtf16(std::string_view utf8);

/// The UTF-8 encoding of one UTF-16 code unit (1 to 3 bytes) into `out`; returns the byte count, or 0 for
/// a lone surrogate, which has no encoding of its own.
int EncodeUtf8Unit(char16_t unit, char out[3]);

}  // namespace save
