/*
 * Walks tagged entries in a stream, parses their headers and decrypts their payloads for the read
 * templates of the class. The cursor holds the current entry's bounds, while the stream position
 * moves with the reads. FindTag or ScanNext must place the position at an entry's header before
 * ReadHeader runs, which leaves it at the payload. An encrypted payload is decrypted whole and
 * read through a second reader.
 */
#include "save/format/save_reader.h"

#include <algorithm>
#include <cstring>

#include "engine/core/errors.h"
#include "engine/platform/debug.h"
#include "save/format/cipher.h"

namespace save {

using engine::Debug;

namespace {

std::unique_ptr<SaveStream> OpenStorage(const SaveSettings& settings) {
  std::unique_ptr<SaveStream> storage = SaveStream::Create(settings, false);
  if (!storage)
    throw engine::NullReferenceException("The save settings name no save location the store knows.");
  return storage;
}

std::string Quoted(std::string_view tag) { return "\"" + std::string(tag) + "\""; }

}  // namespace

// Depends on the declared member order: the argument is moved from first, so later initializers
// read settings_, and input_ wraps the stream of storage_.
SaveReader::SaveReader(SaveSettings settings)
    : settings_(std::move(settings)),
      storage_(OpenStorage(settings_)),
      input_(storage_->stream()),
      tagIndex_(SaveTagIndexCache::TryGet(settings_.saveLocation, settings_.pathInfo.fullPath)) {}

SaveReader::SaveReader(Bytes bytes, SaveSettings settings)
    : SaveReader(std::move(bytes), std::move(settings), 0) {}

// Takes over the outer reader's depth, so that values inside a decrypted payload keep counting
// towards kMaxNesting instead of restarting at 0.
SaveReader::SaveReader(Bytes bytes, SaveSettings settings, int depth)
    : settings_(std::move(settings)),
      storage_(SaveStream::CreateFromBytes(std::move(bytes))),
      input_(storage_->stream()),
      depth_(depth) {}

SaveReader::~SaveReader() = default;

SaveReader::Nesting::Nesting(SaveReader& reader) : reader_(reader) {
  if (++reader_.depth_ > kMaxNesting) {
    // A constructor that throws gets no destructor call, so the increment is undone here: at depth
    // 64 the next level makes 65, returns to 64 and throws.
    --reader_.depth_;
    throw SaveFormatException::Damaged("values nest more than 64 deep");
  }
}

// ---- Walking and finding ------------------------------------------------------------------------------

void SaveReader::Reset() {
  storage_->SetPosition(0);
  cursor_ = Cursor{{}, 0, 0, 0, true};
}

bool SaveReader::ScanNext() {
  ByteStream& stream = storage_->stream();
  const std::int64_t length = stream.Length();
  if (cursor_.end >= length) return false;
  // Resumes from the cursor, not the stream position, so a caller may read any part of a payload
  // between scans. An end marker leaves cursor_.end as it was, so a further call returns false
  // again.
  cursor_.start = cursor_.end;
  std::int32_t size;
  if (const std::uint8_t* data = stream.Data()) {
    // In memory the envelope is read where it lies: the walk that every read makes stays a few steps an
    // entry.
    std::int64_t at = cursor_.start;
    auto next = [&] {
      if (at >= length) throw SaveEndOfDataException("an entry");
      return data[at++];
    };
    const std::uint8_t marker = next();
    if (marker == SaveMarker::kEnd) return stream.Seek(at), false;
    if (marker != SaveMarker::kEntry)
      throw SaveFormatException::Damaged("an entry does not begin with its marker");
    const std::uint32_t tagLength = BinaryReader::Parse7BitLength(next);
    if (tagLength > length - at) throw SaveEndOfDataException("a tag");
    cursor_.tag = std::string_view(reinterpret_cast<const char*>(data + at), tagLength);
    at += tagLength;
    if (length - at < 4) throw SaveEndOfDataException("an entry's length");
    // Little-endian: 2C 01 00 00 gives 300. Widening to unsigned keeps a high byte of 80 or more
    // from overflowing a signed shift; FF FF FF FF becomes -1 and fails the check below.
    size = std::int32_t(std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 |
                        std::uint32_t(data[at + 2]) << 16 | std::uint32_t(data[at + 3]) << 24);
    stream.Seek(at + 4);
  } else {
    stream.Seek(cursor_.start);
    const std::uint8_t marker = input_.ReadByte();
    if (marker == SaveMarker::kEnd) return false;
    if (marker != SaveMarker::kEntry)
      throw SaveFormatException::Damaged("an entry does not begin with its marker");
    cursor_.tag = input_.ReadStringView();
    size = input_.ReadInt32();
  }
  cursor_.bodyStart = stream.Position();
  // A trusted negative length would walk backwards for ever; one past the end would copy bytes that are
  // not there.
  if (size < 0 || size > length - cursor_.bodyStart)
    throw SaveFormatException::Damaged("the length of entry " + Quoted(cursor_.tag) +
                                       " runs outside the data");
  // The size covers header and payload but not the marker, tag or length field: bodyStart 10 and
  // size 20 put the next entry at 30.
  cursor_.end = cursor_.bodyStart + size;
  return true;
}

bool SaveReader::FindTag(std::string_view tag) {
  if (Length() <= 0) return false;
  if (tagIndex_) {
    const SaveEntryInfo* record = tagIndex_->Find(tag);
    // A null record or one ending past the data falls through to the scan. Otherwise the offsets
    // are used without rereading marker or tag, so the index has to describe these same bytes.
    if (record && !record->isNull && record->end <= Length()) {
      cursor_ = Cursor{record->tag, record->start, record->bodyStart, record->end, false};
      storage_->SetPosition(record->bodyStart);
      return true;
    }
  }
  Reset();
  while (ScanNext())
    if (cursor_.tag == tag) return true;
  return false;
}

// Rewinds whatever the outcome, so a caller in the middle of a walk loses its place and must find
// the entry again.
bool SaveReader::HasTag(std::string_view tag) {
  const bool found = FindTag(tag);
  Reset();
  return found;
}

SaveEntryInfo SaveReader::current() const {
  return SaveEntryInfo{std::string(cursor_.tag), cursor_.start, cursor_.bodyStart, cursor_.end,
                       cursor_.isNull};
}

// ---- Headers ------------------------------------------------------------------------------------------

SaveEntryHeader SaveReader::ReadHeader() {
  SaveEntryHeader header;
  auto hashOfCode = [](std::uint8_t code) {
    const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerByCode(code);
    if (!serializer)
      throw SaveFormatException::Damaged("a header names the unknown type code " + std::to_string(code));
    return serializer->hash();
  };
  // An encryption marker or a kind byte is noted and the loop goes on; a type ends the header. An
  // XOR marker, a list kind and a type marker with its hash take three turns.
  for (;;) {
    const std::uint8_t byte = input_.ReadByte();
    if (byte == SaveMarker::kXor || byte == SaveMarker::kAes) {
      header.encrypt = true;
      header.encryptionType = byte == SaveMarker::kXor ? 1 : 0;
    } else if (byte == SaveMarker::kTerminator) {
      // An old writer's stray brace: ignored.
    } else if (byte == SaveMarker::kType) {
      // A dictionary gets here only after its value type was read as a legacy code, so the type
      // met now is the key's.
      if (header.kind == SaveKind::kDictionary) {
        header.keyTypeHash = input_.ReadInt32();
      } else {
        header.valueTypeHash = input_.ReadInt32();
        header.keyTypeHash = 0;
      }
      return header;
    } else if (byte <= SaveMarker::kLastLegacyCode) {
      if (header.kind == SaveKind::kDictionary) {
        header.keyTypeHash = hashOfCode(byte);
      } else {
        header.valueTypeHash = hashOfCode(byte);
        header.keyTypeHash = 0;
      }
      return header;
    } else if (byte >= SaveKind::kFirst && byte <= SaveKind::kLast) {
      header.kind = byte;
      if (byte != SaveKind::kDictionary) continue;
      // The value type comes before the key type. After a type marker both hashes follow in a row;
      // after a legacy code the loop goes round again for the key.
      const std::uint8_t valueType = input_.ReadByte();
      if (valueType == SaveMarker::kType) {
        header.valueTypeHash = input_.ReadInt32();
        header.keyTypeHash = input_.ReadInt32();
        return header;
      }
      header.valueTypeHash = hashOfCode(valueType);  // the key type follows
    } else {
      throw SaveFormatException::Damaged("a header holds the unknown byte " + std::to_string(byte));
    }
  }
}

SaveEntryHeader SaveReader::CheckHeader(std::uint8_t kind, const SaveTypeSerializer* valueSerializer,
                                        const SaveTypeSerializer* keySerializer, std::string_view tag) {
  if (!FindTag(tag)) {
    const std::string message = "No save entry has the tag " + Quoted(tag) + ".";
    Debug::LogError(message);
    throw SaveFormatException(message);
  }
  const SaveEntryHeader header = ReadHeader();
  if (!valueSerializer)
    Debug::LogError("The save store has no serializer for the type asked of entry " + Quoted(tag) + ".");
  if (header.kind != kind) {
    Debug::LogError(
        kind == SaveKind::kSingle
            ? "The save entry " + Quoted(tag) + " holds a collection, but a single value was asked for."
            : "The save entry " + Quoted(tag) + " holds another shape than the collection asked for.");
  }
  if (keySerializer && header.keyTypeHash != keySerializer->hash())
    Debug::LogError("The keys of save entry " + Quoted(tag) + " are not of type " +
                    keySerializer->fullName() + ".");
  if (valueSerializer && header.valueTypeHash != valueSerializer->hash())
    Debug::LogError("The save entry " + Quoted(tag) + " does not hold values of type " +
                    valueSerializer->fullName() + ".");
  // ReadEntry takes only the encryption from this header; decoding follows the caller's
  // serializers, even after a logged mismatch.
  return header;
}

// ---- Payload helpers ----------------------------------------------------------------------------------

std::int32_t SaveReader::ReadArrayCount() {
  const std::int32_t count = input_.ReadInt32();
  if (count < 0) throw SaveFormatException::Damaged("an array has a negative length");
  // Must come before ReadArray reserves room: a count of 1000000 with 20 bytes left fails here
  // instead of allocating.
  input_.Require(count, "an array");
  return count;
}

std::int32_t SaveReader::ReadCollectionCount() {
  const std::int32_t count = input_.ReadInt32();
  if (count <= 0) return 0;
  input_.Require(count, "a collection");
  return count;
}

int SaveReader::ReadDimensionLength() {
  // The data stores the highest index: 4 means length 5, -1 an empty dimension, and -2 is
  // rejected. In 64 bits 2147483647 becomes 2147483648 without overflowing and fails the upper
  // limit.
  const std::int64_t length = std::int64_t(input_.ReadInt32()) + 1;
  if (length < 0 || length > std::numeric_limits<std::int32_t>::max())
    throw SaveFormatException::Damaged("an array dimension has a negative length");
  return int(length);
}

std::int64_t SaveReader::SaturatingProduct(std::int64_t a, std::int64_t b) {
  std::int64_t product;
  // Lengths are not negative, so overflow means too large. Three dimensions of 2147483647 overflow
  // at the third factor, and the maximum makes ReadMultiArray's Require fail where a wrapped count
  // might pass.
  if (__builtin_mul_overflow(a, b, &product)) return std::numeric_limits<std::int64_t>::max();
  return product;
}

void SaveReader::SkipBlock(std::int64_t start, std::int32_t length) {
  // The length counts its own four bytes, so start 100 and length 24 resume at 124. The end is
  // taken from start because the failed read may have stopped anywhere in the block.
  const std::int64_t end = start + length;
  if (length < 4 || end > Length())
    throw SaveFormatException::Damaged("a block's length runs outside the data");
  storage_->SetPosition(end);
}

void SaveReader::LogUnsupportedRead(const std::string& typeName) {
  Debug::LogError("The save store cannot read a value of type " + typeName +
                  ": no serializer reads that type.");
}

void SaveReader::LogUnsupportedReadInto(const std::string& typeName) {
  Debug::LogError("The save store cannot read into a " + typeName + ": no serializer reads that type.");
}

void SaveReader::LogWrongRank(int expected, int found) {
  Debug::LogError("A " + std::to_string(expected) +
                  "-dimensional array was asked for, but the save data holds " + std::to_string(found) +
                  " dimensions.");
}

void SaveReader::ThrowReadNothing(const std::string& typeName) {
  throw engine::NullReferenceException("The save data gave no " + typeName + " where one was asked for.");
}

// ReadElementsInto checks before each element, so with 5 stored and a target of 3, all 3 are
// filled before this is raised.
void SaveReader::ThrowTooFewElements(std::size_t count) {
  throw engine::IndexOutOfRangeException("The save data holds more elements than the " +
                                         std::to_string(count) + " there are to read into.");
}

// ---- Encryption ---------------------------------------------------------------------------------------

Bytes SaveReader::DecryptPayload(int scheme) {
  const std::int32_t count = input_.ReadInt32();
  if (count < 0) throw SaveFormatException::Damaged("an encrypted payload has a negative length");
  Bytes bytes = input_.ReadBytes(count);
  if (scheme != 0) {
    SaveXorCipher::Apply(bytes, settings_.encryptionPassword);
    return bytes;
  }
  return *SaveAesCipher(settings_.encryptionPassword, 0).Decrypt(bytes);
}

SaveReader SaveReader::OpenDecrypted(int scheme) {
  SaveSettings plain(SaveLocation::Memory);
  // With encryption off, ActiveScheme gives the inner reader no scheme; otherwise its first read
  // would decrypt the plain bytes again.
  plain.encrypt = false;
  return SaveReader(DecryptPayload(scheme), std::move(plain), depth_);
}

}  // namespace save
