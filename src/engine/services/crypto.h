#pragma once
// Ciphers, digests and encodings for the save store: AES in CBC mode with PKCS #7 padding, PBKDF2 with
// HMAC-SHA1, MD5, random bytes from the system and standard Base64. Each gives the standard's exact answer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

/// The bytes of a text, as they stand (UTF-8 for the engine's strings).
inline std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// AES with a key of 16, 24 or 32 bytes and a 16-byte initialisation vector; other sizes raise
/// ArgumentException. A plain text of n bytes gives 16 * (n / 16 + 1) bytes.
Bytes AesCbcEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                    std::span<const std::uint8_t> iv);
/// Nothing when the bytes do not end in valid padding under this key (a wrong key, damage, a length
/// that is not whole blocks). Sizes of key and vector as for encryption.
std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv);

/// `length` bytes of the PBKDF2 stream (RFC 2898) with HMAC-SHA1. At least one iteration.
Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length);

/// The MD5 digest (RFC 1321).
std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data);

/// Two hexadecimal digits a byte, without separators.
std::string Hex(std::span<const std::uint8_t> bytes, bool upperCase);

/// Bytes from the system's secure random source.
Bytes RandomBytes(std::size_t count);

/// Standard Base64 with '+', '/' and '=' padding.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
/// White space is skipped; any other character outside the alphabet, or wrong padding, gives nothing.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
