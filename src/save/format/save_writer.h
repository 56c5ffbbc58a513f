#pragma once
// SaveWriter writes tagged entries into the storage that a SaveSettings names, optionally encrypting each
// payload, and at Save rewrites the data so that it keeps the entries it did not write again. Nothing
// reaches the data's location before Save; a writer dropped without it leaves the data as it was.
//
//   SaveWriter writer(SaveSettings("progress.sav"));
//   writer.WriteEntry(5, "Lamp");
//   writer.Save();

#include <cstdint>
#include <queue>
#include <set>
#include <span>
#include <stack>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "save/api/save_settings.h"
#include "save/format/binary.h"
#include "save/format/collections.h"
#include "save/format/entry.h"
#include "save/storage/save_stream.h"
#include "save/types/serializer.h"

namespace save {

/// Tags compared exactly, byte for byte.
using SaveTagSet = std::set<std::string, std::less<>>;

class SaveWriter {
 public:
  /// Opens the storage of `settings` for writing.
  explicit SaveWriter(SaveSettings settings);
  static SaveWriter Create(std::string_view identifier) { return SaveWriter(SaveSettings(identifier)); }
  static SaveWriter Create(std::string_view identifier, const SaveSettings& settings) {
    return SaveWriter(settings.CloneWithIdentifier(identifier));
  }
  static SaveWriter Create(SaveSettings settings) { return SaveWriter(std::move(settings)); }
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  const SaveSettings& settings() const { return settings_; }
  /// A serializer may change the mesh flags for the rest of the writer's work.
  SaveSettings& settings() { return settings_; }
  SaveStream& storage() { return *storage_; }
  /// The plain encodings, for the fields a serializer writes directly.
  BinaryWriter& output() { return output_; }
  const SaveTagSet& writtenTags() const { return writtenTags_; }

  // ---- Tagged entries ----------------------------------------------------------------------------------
  // One whole entry each. The forms without serializers look them up by type; a type without one is
  // logged and its entry left out, and its tag stays unmarked, so a save keeps the entry already stored.

  template <class T>
  void WriteEntry(const T& value, std::string_view tag) {
    static_assert(!std::is_array_v<T> && !std::is_pointer_v<T>, "save text as a std::string");
    const SaveTypeSerializer* serializer = LookUpFor(value);
    if (!serializer) return ReportMissingEntrySerializer(NameOf(value));
    WriteEntry(value, tag, serializer);
  }
  template <class T>
  void WriteEntry(const T& value, std::string_view tag, const SaveTypeSerializer* serializer) {
    WriteWholeEntry(tag, SaveKind::kSingle, serializer, nullptr, [&] { Write(value, serializer); });
  }

  template <class T>
  void WriteArrayEntry(const std::vector<T>& array, std::string_view tag) {
    if (auto* serializer = LookUpElement<T>()) WriteArrayEntry(array, tag, serializer);
  }
  template <class T>
  void WriteArrayEntry(const std::vector<T>& array, std::string_view tag,
                       const SaveTypeSerializer* serializer) {
    WriteWholeEntry(tag, SaveKind::kArray, serializer, nullptr, [&] { WriteArray(array, serializer); });
  }

  template <class T, int Rank>
  void WriteArrayEntry(const MultiArray<T, Rank>& array, std::string_view tag) {
    if (auto* serializer = LookUpElement<T>()) WriteArrayEntry(array, tag, serializer);
  }
  template <class T, int Rank>
  void WriteArrayEntry(const MultiArray<T, Rank>& array, std::string_view tag,
                       const SaveTypeSerializer* serializer) {
    WriteWholeEntry(tag, SaveKind::kArray, serializer, nullptr, [&] { WriteArray(array, serializer); });
  }

  template <class K, class V>
  void WriteDictionaryEntry(const Dictionary<K, V>& dictionary, std::string_view tag) {
    const SaveTypeSerializer* keys = LookUpElement<K>();
    const SaveTypeSerializer* values = LookUpElement<V>();
    if (keys && values) WriteDictionaryEntry(dictionary, tag, keys, values);
  }
  template <class K, class V>
  void WriteDictionaryEntry(const Dictionary<K, V>& dictionary, std::string_view tag,
                            const SaveTypeSerializer* keySerializer,
                            const SaveTypeSerializer* valueSerializer) {
    if (!keySerializer) return LogNoSerializer();
    WriteWholeEntry(tag, SaveKind::kDictionary, valueSerializer, keySerializer,
                    [&] { WriteDictionary(dictionary, keySerializer, valueSerializer); });
  }

  template <class T>
  void WriteListEntry(const std::vector<T>& list, std::string_view tag) {
    if (auto* serializer = LookUpElement<T>()) WriteListEntry(list, tag, serializer);
  }
  template <class T>
  void WriteListEntry(const std::vector<T>& list, std::string_view tag,
                      const SaveTypeSerializer* serializer) {
    WriteWholeEntry(tag, SaveKind::kList, serializer, nullptr, [&] { WriteList(list, serializer); });
  }

  template <class T>
  void WriteHashSetEntry(const HashSet<T>& set, std::string_view tag) {
    if (auto* serializer = LookUpElement<T>()) WriteHashSetEntry(set, tag, serializer);
  }
  template <class T>
  void WriteHashSetEntry(const HashSet<T>& set, std::string_view tag, const SaveTypeSerializer* serializer) {
    WriteWholeEntry(tag, SaveKind::kHashSet, serializer, nullptr, [&] { WriteHashSet(set, serializer); });
  }

  template <class T>
  void WriteQueueEntry(const std::queue<T>& queue, std::string_view tag) {
    if (auto* serializer = LookUpElement<T>()) WriteQueueEntry(queue, tag, serializer);
  }
  template <class T>
  void WriteQueueEntry(const std::queue<T>& queue, std::string_view tag,
                       const SaveTypeSerializer* serializer) {
    WriteWholeEntry(tag, SaveKind::kQueue, serializer, nullptr, [&] { WriteQueue(queue, serializer); });
  }

  template <class T>
  void WriteStackEntry(const std::stack<T>& stack, std::string_view tag) {
    if (auto* serializer = LookUpElement<T>()) WriteStackEntry(stack, tag, serializer);
  }
  template <class T>
  void WriteStackEntry(const std::stack<T>& stack, std::string_view tag,
                       const SaveTypeSerializer* serializer) {
    WriteWholeEntry(tag, SaveKind::kStack, serializer, nullptr, [&] { WriteStack(stack, serializer); });
  }

  // ---- Payloads ------------------------------------------------------------------------------------------
  // The same shapes without tag or header, for the values inside other values. Encrypted when the
  // settings say so. A value here without a serializer is logged and raises ArgumentException: the entry
  // around it has begun, and leaving the value out would store a misaligned entry.

  template <class T>
  void Write(const T& value) {
    static_assert(!std::is_array_v<T> && !std::is_pointer_v<T>, "save text as a std::string");
    Write(value, LookUpFor(value));
  }
  template <class T>
  void Write(const T& value, const SaveTypeSerializer* serializer) {
    if (settings_.encrypt) return WriteEncrypted([&](SaveWriter& plain) { plain.Write(value, serializer); });
    RequireSerializer(serializer, [&] { return NameOf(value); });
    WriteWith(*serializer, value);
  }
  /// A value seen through its type, written with `serializer`.
  void WriteRef(SaveValueRef value, const SaveTypeSerializer* serializer);
  /// An engine object written by the serializer of its own class, whatever base the ref is of; none
  /// raises NullReferenceException.
  void WriteObject(const engine::ObjectRef& object);

  template <class T>
  void WriteArray(const std::vector<T>& array) {
    WriteArray(array, LookUp<T>());
  }
  template <class T>
  void WriteArray(const std::vector<T>& array, const SaveTypeSerializer* serializer) {
    if (settings_.encrypt)
      return WriteEncrypted([&](SaveWriter& plain) { plain.WriteArray(array, serializer); });
    RequireSerializer(serializer, ElementName<T>);
    output_.WriteInt32(Count(array.size()));
    WriteElements<T>(array, *serializer);
  }

  /// Rank, the upper bound (length - 1) of each dimension, then the elements row by row.
  template <class T, int Rank>
  void WriteArray(const MultiArray<T, Rank>& array) {
    WriteArray(array, LookUp<T>());
  }
  template <class T, int Rank>
  void WriteArray(const MultiArray<T, Rank>& array, const SaveTypeSerializer* serializer) {
    if (settings_.encrypt)
      return WriteEncrypted([&](SaveWriter& plain) { plain.WriteArray(array, serializer); });
    RequireSerializer(serializer, ElementName<T>);
    output_.WriteInt32(Rank);
    for (int length : array.lengths()) output_.WriteInt32(length - 1);
    WriteElements<T>(array.items(), *serializer);
  }

  template <class K, class V>
  void WriteDictionary(const Dictionary<K, V>& dictionary) {
    WriteDictionary(dictionary, LookUp<K>(), LookUp<V>());
  }
  template <class K, class V>
  void WriteDictionary(const Dictionary<K, V>& dictionary, const SaveTypeSerializer* keySerializer,
                       const SaveTypeSerializer* valueSerializer) {
    if (settings_.encrypt)
      return WriteEncrypted(
          [&](SaveWriter& plain) { plain.WriteDictionary(dictionary, keySerializer, valueSerializer); });
    RequireSerializer(keySerializer, ElementName<K>);
    RequireSerializer(valueSerializer, ElementName<V>);
    output_.WriteByte(0);
    output_.WriteByte(0);
    output_.WriteInt32(Count(dictionary.size()));
    for (const auto& [key, value] : dictionary) {
      WriteWith<K>(*keySerializer, key);
      WriteWith<V>(*valueSerializer, value);
    }
  }

  template <class T>
  void WriteList(const std::vector<T>& list) {
    WriteList(list, LookUp<T>());
  }
  template <class T>
  void WriteList(const std::vector<T>& list, const SaveTypeSerializer* serializer) {
    WriteCollection<T>(list, serializer);
  }
  template <class T>
  void WriteHashSet(const HashSet<T>& set) {
    WriteHashSet(set, LookUp<T>());
  }
  template <class T>
  void WriteHashSet(const HashSet<T>& set, const SaveTypeSerializer* serializer) {
    WriteCollection<T>(set, serializer);
  }
  /// From head to tail.
  template <class T>
  void WriteQueue(const std::queue<T>& queue) {
    WriteQueue(queue, LookUp<T>());
  }
  template <class T>
  void WriteQueue(const std::queue<T>& queue, const SaveTypeSerializer* serializer) {
    WriteCollection<T>(ElementsOf(queue), serializer);
  }
  /// From bottom to top, so that pushing the elements in stored order rebuilds the stack.
  template <class T>
  void WriteStack(const std::stack<T>& stack) {
    WriteStack(stack, LookUp<T>());
  }
  template <class T>
  void WriteStack(const std::stack<T>& stack, const SaveTypeSerializer* serializer) {
    WriteCollection<T>(ElementsOf(stack), serializer);
  }

  // ---- Payloads of values whose type is known only at run time, for the scene save ----------------------

  /// Rank, an upper bound for every dimension (also when there is one), then the elements in row-major order.
  void WriteUntypedArray(std::span<const int> lengths, std::span<const SaveValue> elements,
                         const SaveTypeSerializer* serializer);
  /// Byte 0, the count, then the elements.
  void WriteUntypedCollection(std::span<const SaveValue> elements, const SaveTypeSerializer* serializer);
  /// Bytes 0 and 0, the count, then each key and its value.
  void WriteUntypedDictionary(std::span<const std::pair<SaveValue, SaveValue>> entries,
                              const SaveTypeSerializer* keySerializer,
                              const SaveTypeSerializer* valueSerializer);

  // ---- Entry parts and blocks
  // ------------------------------------------------------------------------------

  /// Marker, tag, a length to patch, the encryption marker, the kind (none for single values), 255 and
  /// the type hashes. Without a serializer, logs and writes nothing.
  void WriteHeader(std::string_view tag, std::uint8_t kind, const SaveTypeSerializer* serializer,
                   const SaveTypeSerializer* keySerializer);
  void WriteHeader(std::uint8_t kind, const SaveTypeSerializer* serializer,
                   const SaveTypeSerializer* keySerializer) {
    WriteHeader(settings_.tag(), kind, serializer, keySerializer);
  }
  void WriteTerminator() { output_.WriteByte(SaveMarker::kTerminator); }
  /// Fills in the length of the open entry, which counts its terminator.
  void PatchLength();
  /// Bytes unchanged into the storage.
  void WriteRaw(std::span<const std::uint8_t> bytes);
  /// Opens a block whose int32 length counts its own four bytes; returns where that length lies.
  std::int64_t BeginLength();
  void EndLength(std::int64_t lengthPosition);

  // ---- Finishing ------------------------------------------------------------------------------------------

  /// Counts the tag as written without writing it, so that a save drops its stored entries.
  bool MarkWritten(std::string_view tag) { return writtenTags_.emplace(tag).second; }
  /// Fills this writer with the existing data, the first entry of the old tag renamed. False, with nothing
  /// written, when no data exists or it holds no such entry.
  bool RenameTag(std::string_view oldTag, std::string_view newTag);
  bool RenameTag(std::string_view newTag) { return RenameTag(settings_.tag(), newTag); }
  /// With `merge`, first copies every existing entry whose tag this writer did not write; then stores.
  void Save(bool merge = true);
  /// Closes the storage without storing.
  void Dispose() { storage_.reset(); }

 private:
  template <class Body>
  void WriteWholeEntry(std::string_view tag, std::uint8_t kind, const SaveTypeSerializer* serializer,
                       const SaveTypeSerializer* keySerializer, Body&& body) {
    if (!serializer) return LogNoSerializer();
    WriteHeader(tag, kind, serializer, keySerializer);
    body();
    WriteTerminator();
    PatchLength();
    writtenTags_.emplace(tag);
  }

  template <class T, class Items>
  void WriteCollection(const Items& items, const SaveTypeSerializer* serializer) {
    if (settings_.encrypt)
      return WriteEncrypted([&](SaveWriter& plain) { plain.WriteCollection<T>(items, serializer); });
    RequireSerializer(serializer, ElementName<T>);
    output_.WriteByte(0);
    output_.WriteInt32(Count(items.size()));
    WriteElements<T>(items, *serializer);
  }

  template <class T, class Items>
  void WriteElements(const Items& items, const SaveTypeSerializer& serializer) {
    for (const auto& item : items) WriteWith<T>(serializer, item);
  }

  template <class T>
  void WriteWith(const SaveTypeSerializer& serializer, const T& value) {
    if (auto* typed = dynamic_cast<const SaveValueSerializer<T>*>(&serializer))
      return typed->WriteValue(value, *this);
    if constexpr (std::is_same_v<T, SaveValue>) {
      serializer.Write(value.ref(), *this);
    } else {
      serializer.Write(SaveValueRef::To(value), *this);
    }
  }

  /// Writes the plain payload through a writer of its own, then its encrypted bytes behind their count.
  template <class Body>
  void WriteEncrypted(Body&& body) {
    SaveWriter plain(PayloadSettings());
    body(plain);
    WriteCipherText(plain.storage().ReadAllBytes());
  }
  SaveSettings PayloadSettings() const;
  void WriteCipherText(Bytes plain);

  // A value declared as any type goes by the type it holds.
  static const SaveTypeSerializer* LookUpFor(const SaveValue& value) {
    if (value.IsNull())
      throw engine::NullReferenceException("The save store cannot write a value that is none.");
    return SaveTypeManager::GetSerializer(*value.type());
  }
  template <class T>
  static const SaveTypeSerializer* LookUpFor(const T&) {
    return LookUp<T>();
  }
  template <class T>
  static const SaveTypeSerializer* LookUp() {
    return SaveTypeManager::GetSerializer(SaveTypeOf<T>());
  }
  /// The lookup of an entry's element, key or value type; a miss is logged.
  template <class T>
  static const SaveTypeSerializer* LookUpElement() {
    const SaveTypeSerializer* serializer = LookUp<T>();
    if (!serializer) ReportMissingElementSerializer(ElementName<T>());
    return serializer;
  }
  static std::string NameOf(const SaveValue& value) { return SaveTypeManager::FullName(*value.ref().type); }
  template <class T>
  static std::string NameOf(const T&) {
    return ElementName<T>();
  }
  template <class T>
  static std::string ElementName() {
    return SaveTypeManager::FullName(SaveTypeOf<T>());
  }
  template <class Name>
  static void RequireSerializer(const SaveTypeSerializer* serializer, Name&& name) {
    if (!serializer) ThrowMissingSerializer(name());
  }

  static void LogNoSerializer();
  static void ReportMissingEntrySerializer(const std::string& typeName);
  static void ReportMissingElementSerializer(const std::string& typeName);
  [[noreturn]] static void ThrowMissingSerializer(const std::string& typeName);
  static std::int32_t Count(std::size_t size);
  static std::unique_ptr<SaveStream> OpenStorage(const SaveSettings& settings);

  SaveSettings settings_;
  std::unique_ptr<SaveStream> storage_;
  BinaryWriter output_;
  SaveTagSet writtenTags_;
  std::int64_t lengthFieldPosition_ = 0;  ///< of the open entry; 0 when none is open
};

}  // namespace save
