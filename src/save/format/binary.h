#pragma once
// The primitive encodings of save data: little-endian numbers, IEEE floats, UTF-8 strings behind their
// byte count as a 7-bit varint. Every number, string and marker of the format goes through these two.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "save/storage/byte_stream.h"
#include "save/types/value_types.h"

namespace save {

class BinaryWriter {
 public:
  explicit BinaryWriter(ByteStream& stream) : stream_(&stream) {}
  ByteStream& stream() { return *stream_; }

  void WriteByte(std::uint8_t v) { stream_->Write(&v, 1); }
  void WriteSByte(std::int8_t v) { WriteByte(std::uint8_t(v)); }
  void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
  void WriteInt16(std::int16_t v) { WriteLittle(std::uint16_t(v)); }
  void WriteUInt16(std::uint16_t v) { WriteLittle(v); }
  void WriteInt32(std::int32_t v) { WriteLittle(std::uint32_t(v)); }
  void WriteUInt32(std::uint32_t v) { WriteLittle(v); }
  void WriteInt64(std::int64_t v) { WriteLittle(std::uint64_t(v)); }
  void WriteUInt64(std::uint64_t v) { WriteLittle(v); }
  void WriteFloat(float v) { WriteLittle(std::bit_cast<std::uint32_t>(v)); }
  void WriteDouble(double v) { WriteLittle(std::bit_cast<std::uint64_t>(v)); }
  void WriteDecimal(const Decimal& v);
  /// One UTF-16 code unit as its UTF-8 bytes; a lone surrogate raises ArgumentException.
  void WriteChar(char16_t v);
  void WriteString(std::string_view v);
  void Write7BitLength(std::uint32_t v);
  void WriteBytes(std::span<const std::uint8_t> bytes) { stream_->Write(bytes.data(), bytes.size()); }

 private:
  template <class U>
  void WriteLittle(U v) {
    std::uint8_t bytes[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i) bytes[i] = std::uint8_t(v >> (8 * i));
    stream_->Write(bytes, sizeof(U));
  }
  ByteStream* stream_;
};

/// Reads the encodings back. Data that ends early, and any stored size larger than the bytes left, raise
/// SaveEndOfDataException before anything is allocated for it.
class BinaryReader {
 public:
  explicit BinaryReader(ByteStream& stream) : stream_(&stream) {}
  ByteStream& stream() { return *stream_; }
  std::int64_t Remaining() const { return stream_->Remaining(); }

  std::uint8_t ReadByte() { return ReadLittle<std::uint8_t>("a byte"); }
  std::int8_t ReadSByte() { return std::int8_t(ReadByte()); }
  bool ReadBool() { return ReadByte() != 0; }
  std::int16_t ReadInt16() { return std::int16_t(ReadLittle<std::uint16_t>("an int16")); }
  std::uint16_t ReadUInt16() { return ReadLittle<std::uint16_t>("a uint16"); }
  std::int32_t ReadInt32() { return std::int32_t(ReadLittle<std::uint32_t>("an int32")); }
  std::uint32_t ReadUInt32() { return ReadLittle<std::uint32_t>("a uint32"); }
  std::int64_t ReadInt64() { return std::int64_t(ReadLittle<std::uint64_t>("an int64")); }
  std::uint64_t ReadUInt64() { return ReadLittle<std::uint64_t>("a uint64"); }
  float ReadFloat() { return std::bit_cast<float>(ReadLittle<std::uint32_t>("a float")); }
  double ReadDouble() { return std::bit_cast<double>(ReadLittle<std::uint64_t>("a double")); }
  Decimal ReadDecimal();
  char16_t ReadChar();
  std::string ReadString() { return std::string(ReadStringView()); }
  /// A string in place: valid until the next read through this reader.
  std::string_view ReadStringView();
  /// A byte count of at most five bytes, as strings carry it.
  std::uint32_t Read7BitLength() {
    return Parse7BitLength([this] { return ReadByte(); });
  }
  /// The same from any source of bytes.
  template <class NextByte>
  static std::uint32_t Parse7BitLength(NextByte&& next) {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const std::uint8_t byte = next();
      if (shift == 28 && byte > 0x0F) break;
      value |= std::uint32_t(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return value;
    }
    ThrowOverlongLength();
  }
  Bytes ReadBytes(std::int64_t count);

  /// Raises SaveEndOfDataException unless `count` bytes are left: the check before a stored size is used.
  void Require(std::int64_t count, std::string_view what) const;

 private:
  void ReadExactly(std::uint8_t* into, std::size_t count, std::string_view what);
  [[noreturn]] static void ThrowOverlongLength();
  template <class U>
  U ReadLittle(std::string_view what) {
    std::uint8_t bytes[sizeof(U)];
    ReadExactly(bytes, sizeof(U), what);
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) v |= U(U(bytes[i]) << (8 * i));
    return v;
  }

  ByteStream* stream_;
  std::string scratch_;
};

}  // namespace save
