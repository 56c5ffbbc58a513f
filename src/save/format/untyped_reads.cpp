// Reads that ask for no type: whole entries read as their headers describe them, and payloads whose
// element types only the stored type hashes tell.

#include "engine/core/errors.h"
#include "save/format/save_reader.h"
#include "save/types/object_serializer.h"

namespace save {
namespace {

/// The collection a kind byte stands for; nothing for arrays, dictionaries, single values and kinds
/// no writer assigns.
std::optional<SaveGeneric> CollectionOfKind(std::uint8_t kind) {
  switch (kind) {
    case SaveKind::kList:
      return SaveGeneric::List;
    case SaveKind::kHashSet:
      return SaveGeneric::HashSet;
    case SaveKind::kQueue:
      return SaveGeneric::Queue;
    case SaveKind::kStack:
      return SaveGeneric::Stack;
  }
  return std::nullopt;
}

// Turns a missing serializer into an exception for the reads by run-time type. ReadObject does not
// come through here: it passes a null serializer on to the element reads.
const SaveTypeSerializer& Required(const SaveTypeSerializer* serializer) {
  if (!serializer)
    throw engine::NullReferenceException("The save data names a type that no serializer reads.");
  return *serializer;
}

/// C# arrays have at most 32 dimensions; save data with more is damaged.
constexpr std::int32_t kMaxRank = 32;

}  // namespace

// ---- Entries of any type ------------------------------------------------------------------------------

SaveValue SaveReader::ReadObject() {
  const SaveEntryHeader header = ReadHeader();
  const SaveTypeSerializer* values = SaveTypeManager::GetSerializerByHash(header.valueTypeHash);
  // Only a dictionary has its key hash looked up; for other kinds the key serializer stays null
  // and unused.
  const SaveTypeSerializer* keys = header.kind == SaveKind::kDictionary
                                       ? SaveTypeManager::GetSerializerByHash(header.keyTypeHash)
                                       : nullptr;
  // Opened once the header is read and held until the return, so the whole payload is read inside
  // it.
  EntryScope scope(*this, header);
  // The header gives the serializers, but the collections made here are typed as holding any
  // value. Equality compares element types, so a list read here differs from one that
  // ReadCollection made with a narrower type, even with equal items.
  const SaveType& anyType = SaveTypeOf<SaveValue>();
  switch (header.kind) {
    case SaveKind::kSingle:
      return Read<SaveValue>(values);
    case SaveKind::kArray:
      return ReadObjectArray(values);
    case SaveKind::kDictionary:
      return ReadUntypedDictionary(keys, values, anyType, anyType);
  }
  if (std::optional<SaveGeneric> definition = CollectionOfKind(header.kind))
    return ReadUntypedCollection(*definition, values, anyType);
  // A kind that neither the switch nor CollectionOfKind knows gives an empty value instead of an
  // error.
  return {};
}

// An empty stream and a missing tag both give an empty value, so the result alone does not tell
// them apart.
SaveValue SaveReader::ReadObjectByTag(std::string_view tag) {
  if (Length() <= 0) return {};
  Reset();
  return FindTag(tag) ? ReadObject() : SaveValue();
}

SaveDataSet SaveReader::ReadAll() {
  SaveDataSet all;
  if (Length() <= 0) return all;
  Reset();
  while (ScanNext()) {
    // The tag may lie in a buffer that the payload's reads overwrite.
    const std::string tag(cursor_.tag);
    all.Add(tag, ReadObject());
  }
  return all;
}

// Reads headers only: after each one the loop goes straight on to the next scan, with no payload
// decoded.
Dictionary<std::string, SaveEntryHeader> SaveReader::GetHeaders() {
  Dictionary<std::string, SaveEntryHeader> headers;
  if (Length() <= 0) return headers;
  Reset();
  while (ScanNext()) {
    std::string tag(cursor_.tag);
    headers.Set(std::move(tag), ReadHeader());
  }
  return headers;
}

// Tags come in scan order, and one that occurs twice is listed twice.
std::vector<std::string> SaveReader::GetTags() {
  std::vector<std::string> tags;
  if (Length() <= 0) return tags;
  Reset();
  while (ScanNext()) tags.emplace_back(cursor_.tag);
  return tags;
}

SaveValue SaveReader::ReadObjectArray(const SaveTypeSerializer* serializer) {
  // With a scheme active, the method calls itself on the reader that WithPlainPayload supplies, so
  // the code below runs only where no scheme is active. The other payload reads here begin the
  // same way, and must do so before they take a byte from input_.
  if (auto scheme = ActiveScheme())
    return WithPlainPayload(*scheme, [&](SaveReader& p) { return p.ReadObjectArray(serializer); });
  const std::int32_t count = ReadArrayCount();
  SaveArrayValue array;
  // The result has one dimension, as long as the count; ReadArray is the one that reads a rank and
  // a length for each dimension.
  array.lengths = {count};
  array.items.reserve(std::size_t(count));
  for (std::int32_t i = 0; i < count; ++i) array.items.push_back(Read<SaveValue>(serializer));
  return array;
}

SaveValue SaveReader::ReadUntypedCollection(SaveGeneric definition, const SaveTypeSerializer* serializer,
                                            const SaveType& elementType) {
  if (auto scheme = ActiveScheme())
    return WithPlainPayload(
        *scheme, [&](SaveReader& p) { return p.ReadUntypedCollection(definition, serializer, elementType); });
  // This byte stands before the count and must be consumed, or the count would be read one byte
  // early. Its value is not used, as the serializer comes from the caller.
  input_.ReadByte();
  const std::int32_t count = ReadCollectionCount();
  SaveCollectionValue collection(definition, elementType);
  // A hash set may end up with fewer items than the count, yet each element is still read to keep
  // the stream in step: a count of 3 with 5, 7, 5 leaves 5 and 7.
  for (std::int32_t i = 0; i < count; ++i) collection.Add(Read<SaveValue>(serializer));
  return collection;
}

SaveValue SaveReader::ReadUntypedDictionary(const SaveTypeSerializer* keySerializer,
                                            const SaveTypeSerializer* valueSerializer,
                                            const SaveType& keyType, const SaveType& valueType) {
  if (auto scheme = ActiveScheme())
    return WithPlainPayload(*scheme, [&](SaveReader& p) {
      return p.ReadUntypedDictionary(keySerializer, valueSerializer, keyType, valueType);
    });
  // Two bytes precede a dictionary's count, where a collection has one; both are consumed and
  // their values ignored.
  input_.ReadByte();
  input_.ReadByte();
  const std::int32_t count = ReadCollectionCount();
  SaveDictionaryValue dictionary;
  dictionary.keyType = &keyType;
  dictionary.valueType = &valueType;
  for (std::int32_t i = 0; i < count; ++i) {
    // The key is read in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated. With both reads inside the call, the value could be taken from the
    // stream before its key.
    SaveValue key = Read<SaveValue>(keySerializer);
    dictionary.entries.Set(std::move(key), Read<SaveValue>(valueSerializer));
  }
  return dictionary;
}

// ---- Reads by run-time type ---------------------------------------------------------------------------

SaveValue SaveReader::ReadArray(const SaveTypeSerializer* serializer) {
  if (auto scheme = ActiveScheme())
    return WithPlainPayload(*scheme, [&](SaveReader& p) { return p.ReadArray(serializer); });
  const SaveTypeSerializer& elements = Required(serializer);
  const std::int32_t rank = input_.ReadInt32();
  // Checked before the loop, which reads one length for each dimension and so trusts the rank for
  // its number of turns.
  if (rank < 1 || rank > kMaxRank) throw SaveFormatException::Damaged("an array has no valid rank");
  SaveArrayValue array;
  array.elementType = &elements.type();
  std::int64_t count = 1;
  for (std::int32_t d = 0; d < rank; ++d) {
    array.lengths.push_back(ReadDimensionLength());
    // The running product is the number of elements: lengths 2, 3 and 4 give 2, 6, then 24. A
    // length of 0 makes it 0, and the array keeps its lengths but has no items.
    count = SaturatingProduct(count, array.lengths.back());
  }
  // The count is put to Require before reserve asks for memory of that size.
  input_.Require(count, "an array");
  array.items.reserve(std::size_t(count));
  for (std::int64_t i = 0; i < count; ++i) array.items.push_back(Read<SaveValue>(&elements));
  return array;
}

SaveValue SaveReader::ReadCollection(SaveGeneric definition, const SaveTypeSerializer* serializer) {
  if (definition == SaveGeneric::Dictionary)
    throw engine::InvalidCastException("A dictionary is not a collection of single elements.");
  // Null is rejected here, before any payload is read. The element type is the serializer's own,
  // where ReadObject would pass the any-value type.
  return ReadUntypedCollection(definition, &Required(serializer), Required(serializer).type());
}

SaveValue SaveReader::ReadDictionary(SaveGeneric definition, const SaveTypeSerializer* keySerializer,
                                     const SaveTypeSerializer* valueSerializer) {
  if (definition != SaveGeneric::Dictionary)
    throw engine::InvalidCastException("Only a dictionary holds keys and values.");
  // Both serializers are checked before the payload is touched, so a missing one leaves the input
  // where it was.
  const SaveTypeSerializer& keys = Required(keySerializer);
  const SaveTypeSerializer& values = Required(valueSerializer);
  return ReadUntypedDictionary(&keys, &values, keys.type(), values.type());
}

// Turns a position in the row-by-row items into one index for each dimension, working from the
// last, where `after` is the number of items that one step in the dimension spans. For lengths 2,
// 3, 4 and position 17: 17 % 4 = 1, then 17 / 4 % 3 = 1, then 17 / 12 % 2 = 1, giving 1, 1, 1.
std::vector<int> SaveReader::IndicesOf(const SaveArrayValue& array, std::size_t flatIndex) {
  std::vector<int> indices(array.lengths.size());
  std::size_t after = 1;
  for (std::size_t d = array.lengths.size(); d-- > 0;) {
    const std::size_t length = std::size_t(array.lengths[d]);
    indices[d] = length ? int((flatIndex / after) % length) : 0;
    after *= length;
  }
  return indices;
}

// Makes an empty value. It stores pointers to the given types, which must therefore outlive it;
// `value` is ignored for anything but a dictionary.
SaveValue SaveReader::CreateGeneric(SaveGeneric definition, const SaveType& elementOrKey,
                                    const SaveType* value) {
  if (definition != SaveGeneric::Dictionary) return SaveCollectionValue(definition, elementOrKey);
  if (!value) throw engine::ArgumentException("A dictionary needs a key type and a value type.");
  SaveDictionaryValue dictionary;
  dictionary.keyType = &elementOrKey;
  dictionary.valueType = value;
  return dictionary;
}

void SaveReader::ReadIntoObject(SaveTarget target) {
  const SaveEntryHeader header = ReadHeader();
  // May be null; ReadIntoTarget then logs the type and leaves the target alone instead of
  // throwing.
  const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerByHash(header.valueTypeHash);
  EntryScope scope(*this, header);
  ReadIntoTarget(serializer, target);
}

void SaveReader::ReadIntoObject(std::string_view tag, SaveTarget target) {
  if (Length() <= 0) return;
  Reset();
  // A tag that is not found leaves the target as it was, with no error.
  if (FindTag(tag)) ReadIntoObject(target);
}

void SaveReader::ReadIntoTarget(const SaveTypeSerializer* serializer, SaveTarget target) {
  if (auto scheme = ActiveScheme())
    return WithPlainPayload(*scheme, [&](SaveReader& p) { p.ReadIntoTarget(serializer, target); });
  if (!serializer) return LogUnsupportedReadInto(SaveTypeManager::FullName(*target.type));
  serializer->ReadInto(*this, target);
}

void SaveReader::ReadIntoEngineObject(const SaveTypeSerializer* serializer, engine::Object& target) {
  if (auto scheme = ActiveScheme())
    return WithPlainPayload(*scheme, [&](SaveReader& p) { p.ReadIntoEngineObject(serializer, target); });
  // The cast of a null pointer is null, so a missing serializer and one without object operations
  // both end in the log line below.
  auto* operations = dynamic_cast<const SaveObjectOperations*>(serializer);
  if (!operations) return LogUnsupportedReadInto(DemangledName(typeid(target)));
  operations->ReadObjectInto(*this, target);
}

void SaveReader::ReadIntoComponent(engine::GameObject& object) {
  const SaveEntryHeader header = ReadHeader();
  const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerByHash(header.valueTypeHash);
  auto* operations = dynamic_cast<const SaveObjectOperations*>(serializer);
  engine::Component* component = operations ? operations->ComponentOf(object) : nullptr;
  // Covers an unknown type, a serializer without object operations and an object for which
  // ComponentOf gives nothing. Unlike ReadIntoObject this throws, and it does so before the
  // entry's scope opens or its payload is read.
  if (!component)
    throw engine::NullReferenceException("The save entry holds no component the store can read.");
  EntryScope scope(*this, header);
  ReadIntoEngineObject(serializer, *component);
}

void SaveReader::ReadIntoComponent(std::string_view tag, engine::GameObject& object) {
  if (Length() <= 0) return;
  Reset();
  if (FindTag(tag)) ReadIntoComponent(object);
}

}  // namespace save
