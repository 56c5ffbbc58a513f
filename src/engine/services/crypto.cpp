/*
 * Wraps OpenSSL's ciphers, digests and random source, and does hexadecimal and Base64 by hand.
 * Both AES calls go through Run, which takes the cipher from CipherFor and leaves a failed run to
 * its caller: encryption throws, decryption returns nothing. Sizes pass through Length before they
 * reach an OpenSSL call that counts in int. Nothing is kept from one call to the next.
 */
#include "engine/services/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "engine/core/errors.h"

namespace engine::crypto {
namespace {

// The key's size alone selects the AES variant. OpenSSL reads as many key and vector bytes as the
// cipher expects, so both sizes are checked before it sees the pointers.
const EVP_CIPHER* CipherFor(std::size_t keyBytes, std::size_t ivBytes) {
  if (ivBytes != 16) throw ArgumentException("An AES initialisation vector has 16 bytes");
  switch (keyBytes) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    case 32:
      return EVP_aes_256_cbc();
  }
  throw ArgumentException("An AES key has 16, 24 or 32 bytes, not " + std::to_string(keyBytes));
}

// Holding back 32 bytes leaves room for the padding block, so the output's size fits an int as
// well.
int Length(std::size_t size) {
  if (size > std::size_t(INT_MAX) - 32) throw ArgumentException("The data is too long to encrypt at once");
  return int(size);
}

/// False where decryption meets bad padding.
bool Run(bool encrypt, std::span<const std::uint8_t> in, std::span<const std::uint8_t> key,
         std::span<const std::uint8_t> iv, Bytes& out) {
  const EVP_CIPHER* cipher = CipherFor(key.size(), iv.size());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          EVP_CIPHER_CTX_free);
  // Padding is left at OpenSSL's default, PKCS #7, which both directions must share.
  if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt) != 1)
    throw std::runtime_error("the AES cipher could not be set up");
  // Encryption adds 1 to 16 bytes, so 5 bytes become 16 and 16 become 32. The buffer takes the
  // largest case and is cut to the true length at the end.
  out.resize(in.size() + 16);
  int written = 0, last = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, in.data(), Length(in.size())) != 1) return false;
  // The last block is held until here, so bad padding shows only after Update has written some
  // output; AesCbcDecrypt drops that output.
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) return false;
  out.resize(std::size_t(written + last));
  return true;
}

// A character's position is its six-bit value; Sextet is the inverse and must change with it.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

Bytes AesCbcEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                    std::span<const std::uint8_t> iv) {
  Bytes out;
  if (!Run(true, plain, key, iv, out)) throw std::runtime_error("AES encryption failed");
  return out;
}

std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                   std::span<const std::uint8_t> iv) {
  Bytes out;
  if (!Run(false, cipher, key, iv, out)) return std::nullopt;
  return out;
}

Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length) {
  if (iterations < 1) throw ArgumentException("PBKDF2 needs at least one iteration");
  Bytes out(length);
  if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()), Length(password.size()),
                             salt.data(), Length(salt.size()), iterations, Length(length), out.data()) != 1)
    throw std::runtime_error("the key could not be derived");
  return out;
}

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, 16> digest{};
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != 16)
    throw std::runtime_error("the MD5 digest could not be computed");
  return digest;
}

std::string Hex(std::span<const std::uint8_t> bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    // The high half comes first: 0x3A gives "3A".
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

Bytes RandomBytes(std::size_t count) {
  Bytes out(count);
  if (count > 0 && RAND_bytes(out.data(), Length(count)) != 1)
    throw std::runtime_error("the system gave no random bytes");
  return out;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Groups are rounded up: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // Three bytes form 24 bits, read as four sextets; absent bytes count as zero. "M" (0x4D) gives
    // sextets 19 and 16, hence "TQ==".
    const std::uint32_t group = std::uint32_t(bytes[i]) << 16 |
                                (left > 1 ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                (left > 2 ? bytes[i + 2] : 0);
    text += kAlphabet[group >> 18 & 63];
    text += kAlphabet[group >> 12 & 63];
    text += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
    text += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  Bytes out;
  std::uint32_t group = 0;
  int filled = 0, padding = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') {
      // Padding stands only in the last group, after at least two characters.
      if (filled < 2) return std::nullopt;
      ++padding;
      // The sign stands for six zero bits, which keeps the shifts below the same as for a full
      // group.
      group <<= 6;
      if (++filled == 4) {
        out.push_back(std::uint8_t(group >> 16));
        // One sign leaves two bytes, two leave one: "TQ==" gives back 0x4D alone.
        if (padding == 1) out.push_back(std::uint8_t(group >> 8));
        filled = 0, group = 0;
      }
      continue;
    }
    const int value = Sextet(c);
    // The padding count is not reset after a group, so further characters behind a finished padded
    // group are refused too.
    if (value < 0 || padding > 0) return std::nullopt;
    group = group << 6 | std::uint32_t(value);
    if (++filled == 4) {
      out.push_back(std::uint8_t(group >> 16));
      out.push_back(std::uint8_t(group >> 8));
      out.push_back(std::uint8_t(group));
      filled = 0, group = 0;
    }
  }
  // A text that stops inside a group is refused, so "TQ" without its signs gives nothing.
  if (filled != 0) return std::nullopt;
  return out;
}

}  // namespace engine::crypto
