/*
 * Builds each tagged entry as a header, a payload and a terminator, then goes back to fill in the
 * length at the position the header remembered. Payload methods write through output_ and the
 * serializers, which receive the writer so they can write nested values. With encryption on, the
 * same method runs again on a temporary in-memory writer, and its bytes are encrypted into this
 * one. Since output_ and storage_ share one stream, order matters: WriteHeader, payload,
 * terminator, PatchLength, and Save last.
 */
#include "save/format/save_writer.h"

#include <limits>

#include "engine/core/errors.h"
#include "engine/platform/debug.h"
#include "save/format/cipher.h"
#include "save/format/save_reader.h"
#include "save/types/object_serializer.h"

namespace save {

using engine::Debug;

std::unique_ptr<SaveStream> SaveWriter::OpenStorage(const SaveSettings& settings) {
  std::unique_ptr<SaveStream> storage = SaveStream::Create(settings, true);
  // The constructor dereferences the result for output_, so a null must not get past here.
  if (!storage)
    throw engine::NullReferenceException("The save settings name no save location the store knows.");
  return storage;
}

// Members initialize in declaration order: the argument is moved first, so OpenStorage reads
// settings_, and output_ needs storage_ open.
SaveWriter::SaveWriter(SaveSettings settings)
    : settings_(std::move(settings)), storage_(OpenStorage(settings_)), output_(storage_->stream()) {}

SaveWriter::~SaveWriter() = default;

void SaveWriter::LogNoSerializer() {
  Debug::LogError("The save store has no serializer for this type; nothing was written.");
}

void SaveWriter::ReportMissingEntrySerializer(const std::string& typeName) {
  LogNoSerializer();
  Debug::LogError("A value of type " + typeName + " cannot be saved: no serializer writes that type.");
}

void SaveWriter::ReportMissingElementSerializer(const std::string& typeName) {
  Debug::LogError(typeName + " has no serializer, so a collection of it cannot be saved.");
  LogNoSerializer();
}

void SaveWriter::ThrowMissingSerializer(const std::string& typeName) {
  const std::string message = "A value of type " + typeName +
                              " inside another cannot be saved: no serializer writes "
                              "that type, so the entry is not stored.";
  Debug::LogError(message);
  throw engine::ArgumentException(message);
}

// Counts are stored as int32: 2147483647 passes, one more throws instead of wrapping to a negative
// count.
std::int32_t SaveWriter::Count(std::size_t size) {
  if (size > std::size_t(std::numeric_limits<std::int32_t>::max()))
    throw engine::ArgumentException("A collection is too large to save.");
  return std::int32_t(size);
}

void SaveWriter::WriteRef(SaveValueRef value, const SaveTypeSerializer* serializer) {
  // The temporary writer has encrypt off, so this recursion ends after one level and nested values
  // are not encrypted a second time.
  if (settings_.encrypt) return WriteEncrypted([&](SaveWriter& plain) { plain.WriteRef(value, serializer); });
  RequireSerializer(serializer, [&] { return SaveTypeManager::FullName(*value.type); });
  serializer->Write(value, *this);
}

void SaveWriter::WriteObject(const engine::ObjectRef& object) {
  if (settings_.encrypt) return WriteEncrypted([&](SaveWriter& plain) { plain.WriteObject(object); });
  const engine::Object& held = *object;
  const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerForObject(held);
  RequireSerializer(serializer, [&] { return DemangledName(typeid(held)); });
  // The reference cast throws std::bad_cast if the serializer found does not implement
  // SaveObjectOperations.
  dynamic_cast<const SaveObjectOperations&>(*serializer).WriteObject(held, *this);
}

void SaveWriter::WriteUntypedArray(std::span<const int> lengths, std::span<const SaveValue> elements,
                                   const SaveTypeSerializer* serializer) {
  if (settings_.encrypt)
    return WriteEncrypted([&](SaveWriter& plain) { plain.WriteUntypedArray(lengths, elements, serializer); });
  RequireSerializer(serializer, [] { return std::string("an element"); });
  output_.WriteInt32(Count(lengths.size()));
  // A 3 by 4 array stores 2, 2, 3 and then its 12 elements; a dimension of length 0 stores -1. The
  // lengths are not compared with the element count, so the caller must pass matching spans.
  for (int length : lengths) output_.WriteInt32(length - 1);
  WriteElements<SaveValue>(elements, *serializer);
}

void SaveWriter::WriteUntypedCollection(std::span<const SaveValue> elements,
                                        const SaveTypeSerializer* serializer) {
  if (settings_.encrypt)
    return WriteEncrypted([&](SaveWriter& plain) { plain.WriteUntypedCollection(elements, serializer); });
  RequireSerializer(serializer, [] { return std::string("an element"); });
  output_.WriteByte(0);
  output_.WriteInt32(Count(elements.size()));
  WriteElements<SaveValue>(elements, *serializer);
}

void SaveWriter::WriteUntypedDictionary(std::span<const std::pair<SaveValue, SaveValue>> entries,
                                        const SaveTypeSerializer* keySerializer,
                                        const SaveTypeSerializer* valueSerializer) {
  if (settings_.encrypt)
    return WriteEncrypted(
        [&](SaveWriter& plain) { plain.WriteUntypedDictionary(entries, keySerializer, valueSerializer); });
  // Both checks precede the first byte, so a missing value serializer throws before any of this
  // payload is written.
  RequireSerializer(keySerializer, [] { return std::string("a key"); });
  RequireSerializer(valueSerializer, [] { return std::string("a value"); });
  output_.WriteByte(0);
  output_.WriteByte(0);
  output_.WriteInt32(Count(entries.size()));
  for (const auto& [key, value] : entries) {
    WriteWith<SaveValue>(*keySerializer, key);
    WriteWith<SaveValue>(*valueSerializer, value);
  }
}

void SaveWriter::WriteHeader(std::string_view tag, std::uint8_t kind, const SaveTypeSerializer* serializer,
                             const SaveTypeSerializer* keySerializer) {
  if (!serializer) return LogNoSerializer();
  output_.WriteByte(SaveMarker::kEntry);
  output_.WriteString(tag);
  // Only one position is kept, so a second header before PatchLength would lose the first entry's
  // length field.
  lengthFieldPosition_ = storage_->Position();
  output_.WriteInt32(0);
  // This must choose by the same test as WriteCipherText, since the marker names the cipher of the
  // payload.
  if (settings_.encrypt)
    output_.WriteByte(settings_.encryptionType != 0 ? SaveMarker::kXor : SaveMarker::kAes);
  if (kind != SaveKind::kSingle) output_.WriteByte(kind);
  output_.WriteByte(SaveMarker::kType);
  // For a dictionary this is the value type's hash; the key type's follows it.
  output_.WriteInt32(serializer->hash());
  if (keySerializer) output_.WriteInt32(keySerializer->hash());
}

void SaveWriter::PatchLength() {
  ByteStream& stream = storage_->stream();
  const std::int64_t end = stream.Position();
  stream.Seek(lengthFieldPosition_);
  // Counts what follows the length field: with the field at 10 and the end at 30, it stores 16.
  output_.WriteInt32(std::int32_t(end - lengthFieldPosition_ - 4));
  // Without returning to the end, the next entry would overwrite this one.
  stream.Seek(end);
  lengthFieldPosition_ = 0;
}

void SaveWriter::WriteRaw(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) storage_->stream().Write(bytes.data(), bytes.size());
}

// The caller holds the position, so blocks can nest; the 1 is a placeholder until EndLength.
std::int64_t SaveWriter::BeginLength() {
  const std::int64_t position = storage_->Position();
  output_.WriteInt32(1);
  return position;
}

void SaveWriter::EndLength(std::int64_t lengthPosition) {
  ByteStream& stream = storage_->stream();
  const std::int64_t end = stream.Position();
  stream.Seek(lengthPosition);
  // Unlike PatchLength, this includes the field itself: from 10 to 30 it stores 20.
  output_.WriteInt32(std::int32_t(end - lengthPosition));
  stream.Seek(end);
}

SaveSettings SaveWriter::PayloadSettings() const {
  SaveSettings plain(SaveLocation::Memory);
  plain.encrypt = false;
  plain.encryptionType = settings_.encryptionType;
  return plain;
}

void SaveWriter::WriteCipherText(Bytes plain) {
  Bytes cipherText;
  if (settings_.encryptionType != 0) {
    SaveXorCipher::Apply(plain, settings_.encryptionPassword);
    cipherText = std::move(plain);
  } else {
    cipherText = *SaveAesCipher(settings_.encryptionPassword, 0).Encrypt(plain);
  }
  // Taken after encryption, so the count matches the stored bytes even where the cipher changes
  // the size.
  output_.WriteInt32(Count(cipherText.size()));
  WriteRaw(cipherText);
}

bool SaveWriter::RenameTag(std::string_view oldTag, std::string_view newTag) {
  if (!storage_->Exists()) return false;
  SaveReader reader(settings_);
  return reader.RenameTag(oldTag, newTag, *this);
}

void SaveWriter::Save(bool merge) {
  if (merge && storage_->Exists()) {
    SaveReader reader(settings_);
    // Old entries land behind the new ones and must be copied before Store. If A and B are stored
    // and B was written again, the result is the new B, then the old A.
    if (reader.Length() > 0) reader.CopyOtherEntries(writtenTags_, *this);
  }
  storage_->Store();
}

}  // namespace save
