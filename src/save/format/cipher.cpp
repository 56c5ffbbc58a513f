#include "save/format/cipher.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/errors.h"
#include "save/format/errors.h"
#include "save/format/utf16.h"

namespace save {
namespace {

const EVP_CIPHER* CipherForKey(std::size_t keyBytes) {
  switch (keyBytes) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
  }
  throw engine::ArgumentException("An AES key has 16, 24 or 32 bytes.");
}

/// Runs AES-CBC with PKCS #7 padding over the whole input; false when decryption meets bad padding.
bool RunCipher(bool encrypting, std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
               std::span<const std::uint8_t> iv, Bytes& output) {
  if (iv.size() != 16) throw engine::ArgumentException("An AES initialisation vector has 16 bytes.");
  const EVP_CIPHER* cipher = CipherForKey(key.size());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          EVP_CIPHER_CTX_free);
  if (!context ||
      EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypting ? 1 : 0) != 1)
    throw engine::InvalidOperationException("The AES cipher could not be set up.");
  output.resize(input.size() + 16);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), int(input.size())) != 1)
    return false;
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) return false;
  output.resize(std::size_t(written + last));
  return true;
}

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
  Bytes derived(keyBytes + 16);
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), int(password.size()), SaveAesCipher::kSalt.data(),
                             int(SaveAesCipher::kSalt.size()), SaveAesCipher::kIterations,
                             int(derived.size()), derived.data()) != 1)
    throw engine::InvalidOperationException("The AES key could not be derived.");
  return derived;
}

}  // namespace

std::optional<Bytes> SaveAesCipher::Encrypt(std::span<const std::uint8_t> plain) const {
  const std::optional<std::size_t> keyBytes = KeyBytes(keySize_);
  if (!keyBytes) return std::nullopt;
  const Bytes derived = DeriveKeyAndVector(password_, *keyBytes);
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
  Bytes output;
  if (!RunCipher(true, plain, key, iv, output))
    throw engine::InvalidOperationException("AES encryption failed.");
  return output;
}

Bytes SaveAesCipher::DecryptWithKey(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                    std::span<const std::uint8_t> iv) {
  Bytes output;
  if (!RunCipher(false, cipher, key, iv, output))
    throw SaveFormatException(
        "An encrypted save entry does not decrypt: the password is wrong or the data is damaged.");
  return output;
}

std::span<std::uint8_t> SaveXorCipher::Apply(std::span<std::uint8_t> data, std::string_view password) {
  if (data.empty()) return data;
  const Bytes key = PasswordBytes(password);
  if (key.empty()) throw engine::ArgumentException("The XOR scheme needs a password.");
  for (std::size_t i = 0; i < data.size(); ++i) data[i] ^= key[i % key.size()];
  return data;
}

std::array<std::uint8_t, 16> SaveMd5::Digest(std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, 16> digest{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 || length != 16)
    throw engine::InvalidOperationException("The MD5 digest could not be computed.");
  return digest;
}

std::string SaveMd5::HexDigest(std::span<const std::uint8_t> data) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t byte : Digest(data)) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string SaveMd5::HexDigest(std::string_view text, SaveTextEncoding encoding) {
  if (encoding == SaveTextEncoding::Utf8)
    return HexDigest({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  Bytes units;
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
