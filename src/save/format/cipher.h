#pragma once
// The two ways an entry's payload can be encrypted with the settings' password: AES-CBC with a key and
// initialisation vector derived by PBKDF2, or the XOR scheme, which scrambles the bytes with the password;
// and the MD5 digests that the web client sends in place of its password.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "save/storage/byte_stream.h"

namespace save {

/// AES with a 128-bit block in CBC mode with PKCS #7 padding. The key and the initialisation vector are
/// the PBKDF2-HMAC-SHA1 stream of the password's UTF-8 bytes, a fixed salt and 50 iterations: first the
/// key, then 16 bytes of vector. The cipher text goes alone, with nothing else stored beside it.
class SaveAesCipher {
 public:
  static constexpr int kIterations = 50;
  /// One constant of the format: data encrypted with another salt cannot be decrypted.
  static constexpr std::array<std::uint8_t, 15> kSalt = {'w', 'i', 'n', 'd', 'l', 'a', 's', 's',
                                                         '-', 's', 'a', 'v', 'e', 's', '!'};

  /// `keySize` 0, 1 or 2 gives a key of 128, 192 or 256 bits; the store always uses 0.
  SaveAesCipher(std::string password, int keySize) : password_(std::move(password)), keySize_(keySize) {}

  /// nullopt for an unknown key size.
  std::optional<Bytes> Encrypt(std::span<const std::uint8_t> plain) const;
  /// nullopt for an unknown key size; bytes that this password did not encrypt raise SaveFormatException.
  std::optional<Bytes> Decrypt(std::span<const std::uint8_t> cipher) const;

  static Bytes EncryptWithKey(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> iv);
  static Bytes DecryptWithKey(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                              std::span<const std::uint8_t> iv);

 private:
  std::string password_;
  int keySize_;
};

/// XORs the bytes with the password's UTF-16 code units, two bytes each with the low byte first. The same
/// call scrambles and unscrambles.
struct SaveXorCipher {
  /// Changes `data` in place. Non-empty data with an empty password raises ArgumentException.
  static std::span<std::uint8_t> Apply(std::span<std::uint8_t> data, std::string_view password);
  static Bytes PasswordBytes(std::string_view password);
};

/// How a text becomes the bytes that are digested.
enum class SaveTextEncoding { Utf8, Utf16LE };

/// MD5 as RFC 1321 defines it.
struct SaveMd5 {
  static std::array<std::uint8_t, 16> Digest(std::span<const std::uint8_t> data);
  /// 32 upper-case hexadecimal digits, without separators.
  static std::string HexDigest(std::span<const std::uint8_t> data);
  static std::string HexDigest(std::string_view text, SaveTextEncoding encoding);
  static std::string HexDigest(std::string_view text) { return HexDigest(text, SaveTextEncoding::Utf8); }
};

/// Digests texts for the web client.
struct SaveMd5Hasher {
  std::string HexDigest(std::string_view text) const { return SaveMd5::HexDigest(text); }
};

}  // namespace save
