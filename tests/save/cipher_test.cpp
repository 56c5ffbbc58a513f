// The two encryption schemes and the MD5 digests.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.h"
#include "save/format/cipher.h"
#include "save_fixture.h"

namespace save_test {
namespace {

using namespace save;

// Reads two digits per byte, so "a751" becomes 0xA7, 0x51. An odd last digit is dropped, and empty
// text gives no bytes.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(std::uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

TEST(Md5, GivesTheStandardsDigestsAcrossThePaddingBoundaries) {
  // MD5 appends one marker byte and an eight-byte length, so 55 bytes just fill a 64-byte block
  // (55 + 1 + 8) and 56 need a second one. The lengths 63 to 65 straddle the block size itself.
  const std::pair<std::string, std::string> cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
      {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
      {std::string(63, 'a'), "B06521F39153D618550606BE297466D5"},
      {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
      {std::string(65, 'a'), "C743A45E0D2E6A95CB859ADAE0248435"},
  };
  for (const auto& [text, digest] : cases) {
    EXPECT_EQ(SaveMd5::HexDigest(text), digest) << text.size() << " bytes";
    EXPECT_EQ(SaveMd5Hasher().HexDigest(text), digest);
  }
  // The literal is split because a hex escape takes in as many hex digits as follow, and the c of
  // "code" is one.
  const std::string text =
      "\xC3\x9Cn\xC3\xAF"
      "code";
  EXPECT_EQ(SaveMd5::HexDigest(text, SaveTextEncoding::Utf8), "6C51CC1771295945180E47796DCA90C3");
  EXPECT_EQ(SaveMd5::HexDigest(text, SaveTextEncoding::Utf16LE), "110FED343C8333FEF68F0CFEB5030BCC");
  // The raw digest starts with the same byte as the hex text for empty input in the table above.
  EXPECT_EQ(SaveMd5::Digest(Bytes{})[0], 0xD4);
}

TEST(AesCipher, PlainTextsGrowToWholeBlocks) {
  const SaveAesCipher cipher("lantern", 0);
  // Padding is added even to a full block: 16 bytes grow to 32, and empty input still gives 16.
  for (const auto& [plain, cipherLength] : {std::pair{0, 16}, {15, 16}, {16, 32}, {17, 32}}) {
    const Bytes bytes(std::size_t(plain), 7);
    const Bytes encrypted = *cipher.Encrypt(bytes);
    EXPECT_EQ(encrypted.size(), std::size_t(cipherLength));
    EXPECT_EQ(*cipher.Decrypt(encrypted), bytes);
  }
}

TEST(AesCipher, LargerKeysTakeTheDerivedBytesThatFollowTheKey) {
  // PBKDF2-HMAC-SHA1 of "lantern" with the store's salt and 50 iterations, key then vector.
  const Bytes derived = FromHex(
      "a751e2aa60fdf4faa31b03d10b2bc8f3b47a2bf53e490bb311f3706ba678f40b8c74be7d6d0e99cc0c1127695b776d7c");
  const Bytes plain = {1, 2, 3, 4, 5};
  // Key size 1 takes bytes 0 to 23 as key and 24 to 39 as vector; size 2 takes 0 to 31 and 32 to
  // 47, using up the 48 derived bytes.
  for (const auto& [keySize, keyBytes] : {std::pair{1, 24}, {2, 32}}) {
    const std::span<const std::uint8_t> all(derived);
    const Bytes expected = SaveAesCipher::EncryptWithKey(plain, all.first(std::size_t(keyBytes)),
                                                         all.subspan(std::size_t(keyBytes), 16));
    EXPECT_EQ(*SaveAesCipher("lantern", keySize).Encrypt(plain), expected) << "key size " << keySize;
  }
  // A key size outside the known ones is reported by an empty optional, not an exception.
  EXPECT_EQ(SaveAesCipher("lantern", 3).Encrypt(plain), std::nullopt);
  EXPECT_EQ(SaveAesCipher("lantern", 3).Decrypt(plain), std::nullopt);
}

// The password's character counts as two bytes, 0x41 and 0x00, so bytes at odd positions stay
// unchanged. The last byte is at position 4, giving 0xFF ^ 0x41 = 0xBE. Applying the same password
// again restores the data.
TEST(XorCipher, AlternatesTheTwoBytesOfAOneCharacterPassword) {
  Bytes data = {0, 0, 0, 0, 0xFF};
  SaveXorCipher::Apply(data, "A");
  EXPECT_EQ(data, BytesOf({0x41, 0x00, 0x41, 0x00, 0xBE}));
  SaveXorCipher::Apply(data, "A");
  EXPECT_EQ(data, BytesOf({0, 0, 0, 0, 0xFF}));
  Bytes nothing;
  // With no data an empty password is never needed, so it is accepted; with data it throws.
  EXPECT_NO_THROW(SaveXorCipher::Apply(nothing, ""));
  EXPECT_THROW(SaveXorCipher::Apply(data, ""), engine::ArgumentException);
}

}  // namespace
}  // namespace save_test
