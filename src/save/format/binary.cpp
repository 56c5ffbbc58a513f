/*
 * Encodes decimals, characters and strings to a stream and decodes them again, with each read
 * mirroring the layout of its write. Strings carry their byte length in front, in groups of seven
 * bits. The reading side checks lengths against what remains before it allocates, and raises an
 * exception for short or malformed data.
 */
#include "save/format/binary.h"

#include "engine/core/errors.h"
#include "save/format/errors.h"
#include "save/format/utf16.h"

namespace save {

// ReadDecimal reads the four words in this same order, so both must change together.
void BinaryWriter::WriteDecimal(const Decimal& v) {
  WriteUInt32(v.low);
  WriteUInt32(v.middle);
  WriteUInt32(v.high);
  WriteUInt32(v.flags);
}

void BinaryWriter::WriteChar(char16_t v) {
  // Three bytes are enough for any single UTF-16 unit.
  char bytes[3];
  const int count = EncodeUtf8Unit(v, bytes);
  if (count == 0) throw engine::ArgumentException("A lone surrogate character has no UTF-8 form.");
  stream_->Write(reinterpret_cast<const std::uint8_t*>(bytes), std::size_t(count));
}

void BinaryWriter::WriteString(std::string_view v) {
  Write7BitLength(std::uint32_t(v.size()));
  stream_->Write(reinterpret_cast<const std::uint8_t*>(v.data()), v.size());
}

void BinaryWriter::Write7BitLength(std::uint32_t v) {
  // Low seven bits go first, and the high bit marks that more follow: 300 is written as 0xAC,
  // 0x02. Zero still takes one byte.
  while (v >= 0x80) {
    WriteByte(std::uint8_t(v | 0x80));
    v >>= 7;
  }
  WriteByte(std::uint8_t(v));
}

void BinaryReader::Require(std::int64_t count, std::string_view what) const {
  if (count > Remaining()) throw SaveEndOfDataException(what);
}

void BinaryReader::ReadExactly(std::uint8_t* into, std::size_t count, std::string_view what) {
  if (stream_->Read(into, count) != count) throw SaveEndOfDataException(what);
}

Decimal BinaryReader::ReadDecimal() {
  Decimal v;
  v.low = ReadUInt32();
  v.middle = ReadUInt32();
  v.high = ReadUInt32();
  v.flags = ReadUInt32();
  // Bits 16 to 23 hold the scale, 0 to 28, and bit 31 the sign; the others must be zero.
  // 0x80020000 is valid: negative, with two decimal places.
  const bool flagsValid = (v.flags & 0x7F00FFFFu) == 0 && ((v.flags >> 16) & 0xFF) <= 28;
  if (!flagsValid) throw SaveFormatException::Damaged("a decimal number has invalid flags");
  return v;
}

char16_t BinaryReader::ReadChar() {
  const std::uint8_t lead = ReadByte();
  if (lead < 0x80) return lead;
  int extra;
  std::uint32_t unit, minimum;
  // 0xC0 and 0xC1 could only start overlong forms, and leads from 0xF0 need two UTF-16 units, so
  // both are refused.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, unit = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, unit = lead & 0x0Fu, minimum = 0x800;
  } else {
    throw SaveFormatException::Damaged("a character is not one UTF-16 unit in UTF-8");
  }
  for (int i = 0; i < extra; ++i) {
    const std::uint8_t next = ReadByte();
    if ((next & 0xC0) != 0x80) throw SaveFormatException::Damaged("a character is not valid UTF-8");
    // The bytes E2 82 AC build up 0x2, 0x82 and then 0x20AC.
    unit = unit << 6 | (next & 0x3Fu);
  }
  // The minimum rejects overlong forms such as E0 80 80.
  if (unit < minimum || (unit >= 0xD800 && unit <= 0xDFFF))
    throw SaveFormatException::Damaged("a character is not valid UTF-8");
  return char16_t(unit);
}

void BinaryReader::ThrowOverlongLength() {
  throw SaveFormatException::Damaged("a string length is longer than five bytes");
}

std::string_view BinaryReader::ReadStringView() {
  const std::uint32_t length = Read7BitLength();
  if (length > 0x7FFFFFFFu) throw SaveFormatException::Damaged("a string length is negative");
  Require(length, "a string");
  // The view points into the stream's memory if possible, otherwise into scratch_, which a later
  // call may overwrite. Copy the text to keep it.
  if (const std::uint8_t* at = stream_->ReadInPlace(length))
    return {reinterpret_cast<const char*>(at), length};
  scratch_.resize(length);
  ReadExactly(reinterpret_cast<std::uint8_t*>(scratch_.data()), length, "a string");
  return scratch_;
}

Bytes BinaryReader::ReadBytes(std::int64_t count) {
  // Must come before the cast to size_t, which would turn a negative count into a huge one.
  if (count < 0) throw SaveFormatException::Damaged("a byte count is negative");
  Require(count, "a run of bytes");
  Bytes bytes(static_cast<std::size_t>(count));
  ReadExactly(bytes.data(), bytes.size(), "a run of bytes");
  return bytes;
}

}  // namespace save
