/*
 * Turns a password into key material for payload bytes, and digests bytes or text with MD5. The
 * AES calls derive the key and vector afresh each time, then pass them to the static calls that
 * take a key directly. The XOR call expands the password to bytes and cycles them over the data in
 * place. An AES object holds only its password and key size.
 */
#include "save/format/cipher.h"

#include "engine/core/errors.h"
#include "engine/services/crypto.h"
#include "save/format/errors.h"
#include "save/format/utf16.h"

namespace save {
namespace {

std::optional<std::size_t> KeyBytes(int keySize) {
  switch (keySize) {
    case 0:
      return 16;
    case 1:
      return 24;
    case 2:
      return 32;
  }
  return std::nullopt;
}

/// The key, then the initialisation vector, from one PBKDF2 stream.
Bytes DeriveKeyAndVector(const std::string& password, std::size_t keyBytes) {
  // One request covers both parts, so key size 0 asks for 16 + 16 = 32 bytes and size 2 for 48.
  // Encrypt and Decrypt must split the result at the same point.
  return engine::crypto::Pbkdf2HmacSha1(engine::crypto::BytesOf(password), SaveAesCipher::kSalt,
                                        SaveAesCipher::kIterations, keyBytes + 16);
}

}  // namespace

std::optional<Bytes> SaveAesCipher::Encrypt(std::span<const std::uint8_t> plain) const {
  const std::optional<std::size_t> keyBytes = KeyBytes(keySize_);
  if (!keyBytes) return std::nullopt;
  const Bytes derived = DeriveKeyAndVector(password_, *keyBytes);
  // The key and vector are views into derived, which therefore has to outlive the call.
  const std::span<const std::uint8_t> all(derived);
  return EncryptWithKey(plain, all.first(*keyBytes), all.subspan(*keyBytes));
}

std::optional<Bytes> SaveAesCipher::Decrypt(std::span<const std::uint8_t> cipher) const {
  const std::optional<std::size_t> keyBytes = KeyBytes(keySize_);
  if (!keyBytes) return std::nullopt;
  const Bytes derived = DeriveKeyAndVector(password_, *keyBytes);
  const std::span<const std::uint8_t> all(derived);
  return DecryptWithKey(cipher, all.first(*keyBytes), all.subspan(*keyBytes));
}

Bytes SaveAesCipher::EncryptWithKey(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                                    std::span<const std::uint8_t> iv) {
  return engine::crypto::AesCbcEncrypt(plain, key, iv);
}

Bytes SaveAesCipher::DecryptWithKey(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                    std::span<const std::uint8_t> iv) {
  std::optional<Bytes> plain = engine::crypto::AesCbcDecrypt(cipher, key, iv);
  // Failure raises here, which leaves nullopt from Decrypt to mean an unknown key size alone.
  if (!plain)
    throw SaveFormatException(
        "An encrypted save entry does not decrypt: the password is wrong or the data is damaged.");
  return std::move(*plain);
}

std::span<std::uint8_t> SaveXorCipher::Apply(std::span<std::uint8_t> data, std::string_view password) {
  // Tested before the password, so empty data passes even without one.
  if (data.empty()) return data;
  const Bytes key = PasswordBytes(password);
  // An empty key would make the remainder below divide by zero.
  if (key.empty()) throw engine::ArgumentException("The XOR scheme needs a password.");
  // Password "ab" gives the key 61 00 62 00, so data byte 4 meets 61 again.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] ^= key[i % key.size()];
  return data;
}

std::array<std::uint8_t, 16> SaveMd5::Digest(std::span<const std::uint8_t> data) {
  return engine::crypto::Md5(data);
}

std::string SaveMd5::HexDigest(std::span<const std::uint8_t> data) {
  return engine::crypto::Hex(Digest(data), true);
}

std::string SaveMd5::HexDigest(std::string_view text, SaveTextEncoding encoding) {
  if (encoding == SaveTextEncoding::Utf8)
    return HexDigest({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  Bytes units;
  // U+00E9 becomes E9 00 here but C3 A9 in UTF-8, so the two encodings give different digests.
  for (char16_t unit : ToUtf16(text)) {
    units.push_back(std::uint8_t(unit & 0xFF));
    units.push_back(std::uint8_t(unit >> 8));
  }
  return HexDigest(units);
}

Bytes SaveXorCipher::PasswordBytes(std::string_view password) {
  Bytes key;
  for (char16_t unit : ToUtf16(password)) {
    key.push_back(std::uint8_t(unit & 0xFF));
    key.push_back(std::uint8_t(unit >> 8));
  }
  return key;
}

}  // namespace save
