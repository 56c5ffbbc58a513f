// The save store's ciphers and digests against the standards' published vectors.

#include "engine/services/crypto.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"

namespace engine::crypto {
namespace {

// Reads two digits for each byte, so "2b7e" gives 0x2b and 0x7e. An odd last digit is dropped
// without notice, and a pair that does not start with a hex digit makes stoi throw.
Bytes FromHex(std::string_view hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(std::uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

TEST(Crypto, Pbkdf2MatchesRfc6070) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view password, salt;
    int iterations;
    // The expected key in hex, whose length also sets how many bytes are asked for: 40 digits
    // request 20 bytes.
    std::string_view derived;
  };
  // The lengths differ on purpose. SHA-1 yields 20 bytes, so the 25-byte key needs a second block
  // and the 16-byte key cuts the first one short. The last case needs the sv suffix, since a plain
  // literal would end at its embedded zero byte and lose the rest.
  for (const Case& c : {
           Case{"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
           Case{"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
           Case{"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
           Case{"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
                "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
           Case{"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
       }) {
    const Bytes derived =
        Pbkdf2HmacSha1(BytesOf(c.password), BytesOf(c.salt), c.iterations, c.derived.size() / 2);
    EXPECT_EQ(Hex(derived, false), c.derived) << c.password << " " << c.iterations;
  }
  // An iteration count of zero is refused with an exception.
  EXPECT_THROW(Pbkdf2HmacSha1(BytesOf("p"), BytesOf("s"), 0, 16), ArgumentException);
}

TEST(Crypto, Md5MatchesRfc1321AndThePaddingBoundaries) {
  struct Case {
    // Owning strings are needed because some inputs are built as temporaries, which a view would
    // outlive.
    std::string input, digest;
  };
  // MD5 appends one marker byte and an 8-byte length, then fills up to a multiple of 64. With 55
  // bytes that makes exactly 64 and one block; 56 bytes spill into a second. Lengths 63 to 65
  // cover the edge of the data block itself.
  for (const Case& c : {
           Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
           Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
           Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
           Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
           Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
           Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                "d174ab98d277d9f5a5611c2c9f419d9f"},
           Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                "57edf4a22be3c955ac49da2e2107b67a"},
           Case{std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
           Case{std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
           Case{std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
           Case{std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
           Case{std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
       }) {
    EXPECT_EQ(Hex(Md5(BytesOf(c.input)), false), c.digest) << c.input.size() << " bytes";
  }
  // The flag of Hex selects capital digits; the other calls pass false for small ones.
  EXPECT_EQ(Hex(Md5(BytesOf("")), true), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(Crypto, AesCbcMatchesNistAndPadsToWholeBlocks) {
  // SP 800-38A, F.2.1 and F.2.5: four blocks; our padding adds a fifth.
  const Bytes plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  struct Case {
    std::string_view key, cipher;
  };
  for (const Case& c : {Case{"2b7e151628aed2a6abf7158809cf4f3c",
                             "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                             "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
                        Case{"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                             "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                             "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"}}) {
    const Bytes key = FromHex(c.key);
    const Bytes cipher = AesCbcEncrypt(plain, key, iv);
    // The 64 bytes of plain text already fill four blocks, and padding still adds a whole one,
    // hence 80.
    ASSERT_EQ(cipher.size(), 80u);
    // The published text has no padding, so only the first 64 bytes can be compared with it.
    EXPECT_EQ(Hex(std::span(cipher).first(64), false), c.cipher);
    EXPECT_EQ(AesCbcDecrypt(cipher, key, iv), plain);
    Bytes damaged = cipher;
    damaged.back() ^= 1;
    const auto wrong = AesCbcDecrypt(damaged, key, iv);
    // Changing the last block garbles the padding, which normally makes decryption return nothing.
    // By chance the garbled bytes can still form valid padding, so a result that differs from the
    // plain text is accepted too.
    EXPECT_TRUE(!wrong || *wrong != plain);
    EXPECT_FALSE(AesCbcDecrypt(std::span(cipher).first(79), key, iv)) << "not whole blocks";
  }
  const Bytes key(16, 7);
  // Padding adds between 1 and 16 bytes, so the size is (length / 16 + 1) * 16: 15 gives 16, while
  // 16 gives 32. Empty input still produces one block.
  for (auto [length, expected] : {std::pair{0, 16}, {15, 16}, {16, 32}, {17, 32}})
    EXPECT_EQ(AesCbcEncrypt(Bytes(std::size_t(length), 1), key, iv).size(), std::size_t(expected));
  // A key of 20 bytes fits no AES key size, and the vector below must be one block of 16 bytes.
  // Both are refused by exception, whereas bad cipher text gives an empty result.
  EXPECT_THROW(AesCbcEncrypt(plain, Bytes(20), iv), ArgumentException);
  EXPECT_THROW(AesCbcEncrypt(plain, key, Bytes(8)), ArgumentException);
}

TEST(Crypto, Base64MatchesRfc4648AndRefusesWhatItIsNot) {
  // The inputs run through each remainder of division by three: one byte left over ends in two
  // equals signs, two bytes in one, and none in no padding.
  for (auto [plain, encoded] : {std::pair{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}}) {
    const auto bytes = BytesOf(plain);
    EXPECT_EQ(Base64Encode(bytes), encoded);
    EXPECT_EQ(Base64Decode(encoded), Bytes(bytes.begin(), bytes.end())) << encoded;
  }
  // Spaces and line breaks are skipped wherever they stand.
  EXPECT_EQ(Base64Decode(" Zm9v\nYmFy\r\n"), Base64Decode("Zm9vYmFy"));
  // In order: a foreign character, too little padding, too much, data after the padding, a missing
  // sign, and padding at the front.
  for (const char* bad : {"Zm9v!", "Zg=", "Z===", "Zg==Zg==", "Zm9", "=Zm9"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
  // Each byte value occurs once, zero and the high ones included. As 256 is 3 * 85 + 1, the round
  // trip also ends in a padded group.
  const Bytes all = [] {
    Bytes b;
    for (int i = 0; i < 256; ++i) b.push_back(std::uint8_t(i));
    return b;
  }();
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Crypto, RandomBytesDiffer) {
  EXPECT_EQ(RandomBytes(32).size(), 32u);
  // Two draws of 256 bits are equal so rarely that a match means the generator repeats itself.
  EXPECT_NE(RandomBytes(32), RandomBytes(32));
  EXPECT_TRUE(RandomBytes(0).empty());
}

}  // namespace
}  // namespace engine::crypto
