#pragma once
// Standard Base64 (with '+', '/' and '=' padding), the form in which the preferences hold save data.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "save/storage/byte_stream.h"

namespace save {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);
/// Skips white space; any other character outside the alphabet, or wrong padding, raises SaveFormatException.
Bytes DecodeBase64(std::string_view text);

}  // namespace save
