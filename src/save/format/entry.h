#pragma once
// The envelope of save data. Save data is a flat run of entries with no file header, index or trailer:
//
//   126 (~)  tag (string)  length (int32: the bytes that follow, up to and including the terminator)
//   [121 (y) XOR | 127 AES]  [kind]  255  type hash (int32)  [key type hash (int32)]  payload  123 ({)
//
// Single values have no kind byte. A 0 where an entry marker would stand ends the entries.

#include <cstdint>
#include <string>

namespace save {

struct SaveMarker {
  static constexpr std::uint8_t kEntry = 126;
  static constexpr std::uint8_t kTerminator = 123;
  static constexpr std::uint8_t kType = 255;
  static constexpr std::uint8_t kXor = 121;
  static constexpr std::uint8_t kAes = 127;
  static constexpr std::uint8_t kEnd = 0;
  /// Older data names a type by a one-byte code from 0 to this instead of 255 and a hash.
  static constexpr std::uint8_t kLastLegacyCode = 80;
};

/// How an entry's payload is built.
struct SaveKind {
  static constexpr std::uint8_t kSingle = 124;  ///< no kind byte is stored for a single value
  static constexpr std::uint8_t kArray = 81;    ///< one-, two- or three-dimensional
  static constexpr std::uint8_t kDictionary = 82;
  static constexpr std::uint8_t kList = 83;
  static constexpr std::uint8_t kHashSet = 84;
  static constexpr std::uint8_t kQueue = 85;
  static constexpr std::uint8_t kStack = 86;
  static constexpr std::uint8_t kFirst = 81, kLast = 100;  ///< the bytes a reader takes as kinds
};

/// Where one entry lies in its data.
struct SaveEntryInfo {
  std::string tag;
  std::int64_t start = 0;      ///< the entry marker
  std::int64_t bodyStart = 0;  ///< just after the length field, where the header goes on
  std::int64_t end = 0;        ///< the next entry
  bool isNull = false;         ///< describes no entry
};

/// An entry's header, as parsed.
struct SaveEntryHeader {
  std::uint8_t kind = SaveKind::kSingle;
  std::int32_t keyTypeHash = 0;    ///< a dictionary's key type; 0 for every other kind
  std::int32_t valueTypeHash = 0;  ///< the type of the value, the elements or a dictionary's values
  bool encrypt = false;            ///< the entry carries an encryption marker...
  int encryptionType = 0;          ///< ...of this scheme: 0 AES, 1 XOR
};

}  // namespace save
