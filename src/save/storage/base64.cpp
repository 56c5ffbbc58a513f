#include "save/storage/base64.h"

#include <array>

#include "save/format/errors.h"

namespace save {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kDecode = MakeDecodeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group =
        std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(group >> shift) & 63];
  }
  if (const std::size_t rest = bytes.size() - i) {
    std::uint32_t group = std::uint32_t(bytes[i]) << 16;
    if (rest == 2) group |= std::uint32_t(bytes[i + 1]) << 8;
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

Bytes DecodeBase64(std::string_view text) {
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int filled = 0, padding = 0;
  for (char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      ++padding;
      group <<= 6;
      ++filled;
    } else {
      const int value = kDecode[static_cast<unsigned char>(c)];
      if (value < 0 || padding) throw SaveFormatException::Damaged("the stored text is not Base64");
      group = group << 6 | std::uint32_t(value);
      ++filled;
    }
    if (filled == 4) {
      if (padding > 2) throw SaveFormatException::Damaged("the stored text is not Base64");
      bytes.push_back(std::uint8_t(group >> 16));
      if (padding < 2) bytes.push_back(std::uint8_t(group >> 8));
      if (padding < 1) bytes.push_back(std::uint8_t(group));
      group = 0;
      filled = 0;
      if (padding) padding = 3;  // nothing may follow the padding
    }
  }
  if (filled != 0) throw SaveFormatException::Damaged("the stored text is not Base64");
  return bytes;
}

}  // namespace save
