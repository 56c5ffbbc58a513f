#pragma once
// SaveReader reads save data: it walks the entries to find one by its tag, parses and checks its header,
// and reads the payload through the serializers, decrypting it when the entry says so. A header that does
// not match the request is logged and the read goes on; damaged bytes, a missing entry and missing data
// raise SaveFormatException. A read never changes the save data.
//
//   SaveReader reader(SaveSettings("progress.sav"));
//   int lamp = reader.Read<int>("Lamp");
//
// Reads come in three layers: with the serializers given (for serializers reading what they contain),
// with the serializers looked up by type, and of a whole entry by its tag.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <queue>
#include <span>
#include <stack>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "save/api/save_settings.h"
#include "save/format/binary.h"
#include "save/format/collections.h"
#include "save/format/entry.h"
#include "save/format/errors.h"
#include "save/format/save_data_set.h"
#include "save/format/save_writer.h"
#include "save/format/tag_index.h"
#include "save/format/untyped.h"
#include "save/storage/save_stream.h"
#include "save/types/serializer.h"

namespace engine {
class GameObject;
}

namespace save {

class SaveReader {
 public:
  /// How deep values may nest inside one another before the data counts as damaged.
  static constexpr int kMaxNesting = 64;

  /// Opens the storage of `settings` for reading: a missing file raises SaveFileNotFoundException.
  explicit SaveReader(SaveSettings settings);
  /// A reader over bytes in memory, without a tag index.
  SaveReader(Bytes bytes, SaveSettings settings);
  static SaveReader Create(std::string_view identifier) { return SaveReader(SaveSettings(identifier)); }
  static SaveReader Create(SaveSettings settings) { return SaveReader(std::move(settings)); }
  static SaveReader Create(Bytes bytes, SaveSettings settings) {
    return SaveReader(std::move(bytes), std::move(settings));
  }
  ~SaveReader();
  SaveReader(const SaveReader&) = delete;
  SaveReader& operator=(const SaveReader&) = delete;

  const SaveSettings& settings() const { return settings_; }
  /// A mesh's stored flags stay in the settings for the rest of the reader's work.
  SaveSettings& settings() { return settings_; }
  SaveStream& storage() { return *storage_; }
  /// The plain decodings, for the fields a serializer reads directly.
  BinaryReader& input() { return input_; }

  // ---- Walking and finding entries ---------------------------------------------------------------------

  std::int64_t Length() const { return storage_->Length(); }
  /// Back to the start, so that the next ScanNext reads the first entry.
  void Reset();
  /// Reads the next entry's marker, tag and length; false at the end of the entries.
  bool ScanNext();
  /// Places the reader at the header of the first entry with the tag.
  bool FindTag(std::string_view tag);
  bool FindTag() { return FindTag(settings_.tag()); }
  bool HasTag(std::string_view tag);
  /// The entry last found or scanned.
  SaveEntryInfo current() const;
  /// Its tag in place: valid until the next read.
  std::string_view currentTag() const { return cursor_.tag; }

  // ---- Headers -------------------------------------------------------------------------------------------

  /// Parses the header at the position, legacy type codes included; the position is then the payload.
  SaveEntryHeader ReadHeader();
  /// Finds the tag and parses its header; a missing tag raises SaveFormatException, a header of another
  /// kind or type than expected is only logged.
  SaveEntryHeader CheckHeader(std::uint8_t kind, const SaveTypeSerializer* valueSerializer,
                              const SaveTypeSerializer* keySerializer, std::string_view tag);
  SaveEntryHeader CheckHeader(std::uint8_t kind, const SaveTypeSerializer* valueSerializer,
                              const SaveTypeSerializer* keySerializer) {
    return CheckHeader(kind, valueSerializer, keySerializer, settings_.tag());
  }

  // ---- Payloads with the serializers given
  // ----------------------------------------------------------------- Without a serializer, a read logs and
  // gives the default, reading nothing. Every stored count is checked against the bytes left before anything
  // is allocated for it.

  template <class T>
  T Read(const SaveTypeSerializer* serializer) {
    if (auto scheme = ActiveScheme())
      return WithPlainPayload(*scheme, [&](SaveReader& p) { return p.Read<T>(serializer); });
    if (!serializer) {
      LogUnsupportedRead(NameOf<T>());
      return T{};
    }
    return ReadWith<T>(*serializer);
  }

  template <class T>
  void ReadInto(const SaveTypeSerializer* serializer, T& target) {
    if (auto scheme = ActiveScheme())
      return WithPlainPayload(*scheme, [&](SaveReader& p) { p.ReadInto<T>(serializer, target); });
    if (!serializer) return LogUnsupportedReadInto(NameOf<T>());
    serializer->ReadInto(*this, SaveTarget::To(target));
  }

  /// A negative count is damage; a count beyond the bytes left runs past the end.
  template <class T>
  std::vector<T> ReadArray(const SaveTypeSerializer* serializer) {
    if (auto scheme = ActiveScheme())
      return WithPlainPayload(*scheme, [&](SaveReader& p) { return p.ReadArray<T>(serializer); });
    const std::int32_t count = ReadArrayCount();
    std::vector<T> array;
    array.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) array.push_back(Read<T>(serializer));
    return array;
  }

  /// Fills the elements of `target` in order; more stored elements than it has raise
  /// IndexOutOfRangeException.
  template <class T>
  void ReadArrayInto(const SaveTypeSerializer* serializer, std::vector<T>& target) {
    if (auto scheme = ActiveScheme())
      return WithPlainPayload(*scheme, [&](SaveReader& p) { p.ReadArrayInto<T>(serializer, target); });
    const std::int32_t count = input_.ReadInt32();
    if (count > 0) input_.Require(count, "an array");
    ReadElementsInto(serializer, target, count);
  }

  template <class T>
  Array2D<T> Read2DArray(const SaveTypeSerializer* serializer) {
    return ReadMultiArray<T, 2>(serializer);
  }
  template <class T>
  Array3D<T> Read3DArray(const SaveTypeSerializer* serializer) {
    return ReadMultiArray<T, 3>(serializer);
  }

  /// A key met twice keeps its later value. A negative count reads as an empty dictionary.
  template <class K, class V>
  Dictionary<K, V> ReadDictionary(const SaveTypeSerializer* keySerializer,
                                  const SaveTypeSerializer* valueSerializer) {
    if (auto scheme = ActiveScheme())
      return WithPlainPayload(
          *scheme, [&](SaveReader& p) { return p.ReadDictionary<K, V>(keySerializer, valueSerializer); });
    input_.ReadByte();
    input_.ReadByte();
    Dictionary<K, V> dictionary;
    const std::int32_t count = ReadCollectionCount();
    for (std::int32_t i = 0; i < count; ++i) {
      K key = Read<K>(keySerializer);
      dictionary.Set(std::move(key), Read<V>(valueSerializer));
    }
    return dictionary;
  }

  template <class T>
  std::vector<T> ReadList(const SaveTypeSerializer* serializer) {
    std::vector<T> list;
    ReadCollection<T>(serializer, [&](T item) { list.push_back(std::move(item)); });
    return list;
  }
  template <class T>
  void ReadListInto(const SaveTypeSerializer* serializer, std::vector<T>& target) {
    if (auto scheme = ActiveScheme())
      return WithPlainPayload(*scheme, [&](SaveReader& p) { p.ReadListInto<T>(serializer, target); });
    input_.ReadByte();
    const std::int32_t count = input_.ReadInt32();
    if (count < 1) return;
    input_.Require(count, "a list");
    ReadElementsInto(serializer, target, count);
  }
  template <class T>
  HashSet<T> ReadHashSet(const SaveTypeSerializer* serializer) {
    HashSet<T> set;
    ReadCollection<T>(serializer, [&](T item) { set.Add(std::move(item)); });
    return set;
  }
  template <class T>
  std::queue<T> ReadQueue(const SaveTypeSerializer* serializer) {
    std::queue<T> queue;
    ReadCollection<T>(serializer, [&](T item) { queue.push(std::move(item)); });
    return queue;
  }
  /// Pushed in stored order, bottom first.
  template <class T>
  std::stack<T> ReadStack(const SaveTypeSerializer* serializer) {
    std::stack<T> stack;
    ReadCollection<T>(serializer, [&](T item) { stack.push(std::move(item)); });
    return stack;
  }

  // ---- Payloads by type ----------------------------------------------------------------------------------

  template <class T>
  T Read() {
    return Read<T>(LookUp<T>());
  }
  template <class T>
  void ReadInto(T& target) {
    ReadInto<T>(LookUp<T>(), target);
  }
  template <class T>
  std::vector<T> ReadArray() {
    return ReadArray<T>(LookUp<T>());
  }
  template <class T>
  void ReadArrayInto(std::vector<T>& target) {
    ReadArrayInto<T>(LookUp<T>(), target);
  }
  template <class T>
  Array2D<T> Read2DArray() {
    return Read2DArray<T>(LookUp<T>());
  }
  template <class T>
  Array3D<T> Read3DArray() {
    return Read3DArray<T>(LookUp<T>());
  }
  template <class K, class V>
  Dictionary<K, V> ReadDictionary() {
    return ReadDictionary<K, V>(LookUp<K>(), LookUp<V>());
  }
  template <class T>
  std::vector<T> ReadList() {
    return ReadList<T>(LookUp<T>());
  }
  template <class T>
  void ReadListInto(std::vector<T>& target) {
    ReadListInto<T>(LookUp<T>(), target);
  }
  template <class T>
  HashSet<T> ReadHashSet() {
    return ReadHashSet<T>(LookUp<T>());
  }
  template <class T>
  std::queue<T> ReadQueue() {
    return ReadQueue<T>(LookUp<T>());
  }
  template <class T>
  std::stack<T> ReadStack() {
    return ReadStack<T>(LookUp<T>());
  }

  // ---- Whole entries by tag ------------------------------------------------------------------------------

  template <class T>
  T Read(std::string_view tag) {
    auto* serializer = LookUp<T>();
    return ReadEntry(SaveKind::kSingle, serializer, nullptr, tag, [&] { return Read<T>(serializer); });
  }
  template <class T>
  void ReadInto(std::string_view tag, T& target) {
    auto* serializer = LookUp<T>();
    ReadEntry(SaveKind::kSingle, serializer, nullptr, tag, [&] { ReadInto<T>(serializer, target); });
  }
  template <class T>
  std::vector<T> ReadArray(std::string_view tag) {
    auto* serializer = LookUp<T>();
    return ReadEntry(SaveKind::kArray, serializer, nullptr, tag, [&] { return ReadArray<T>(serializer); });
  }
  template <class T>
  void ReadArrayInto(std::string_view tag, std::vector<T>& target) {
    auto* serializer = LookUp<T>();
    ReadEntry(SaveKind::kArray, serializer, nullptr, tag, [&] { ReadArrayInto<T>(serializer, target); });
  }
  template <class T>
  Array2D<T> Read2DArray(std::string_view tag) {
    auto* serializer = LookUp<T>();
    return ReadEntry(SaveKind::kArray, serializer, nullptr, tag, [&] { return Read2DArray<T>(serializer); });
  }
  template <class T>
  Array3D<T> Read3DArray(std::string_view tag) {
    auto* serializer = LookUp<T>();
    return ReadEntry(SaveKind::kArray, serializer, nullptr, tag, [&] { return Read3DArray<T>(serializer); });
  }
  template <class K, class V>
  Dictionary<K, V> ReadDictionary(std::string_view tag) {
    auto* keys = LookUp<K>();
    auto* values = LookUp<V>();
    return ReadEntry(SaveKind::kDictionary, values, keys, tag,
                     [&] { return ReadDictionary<K, V>(keys, values); });
  }
  template <class T>
  std::vector<T> ReadList(std::string_view tag) {
    auto* serializer = LookUp<T>();
    return ReadEntry(SaveKind::kList, serializer, nullptr, tag, [&] { return ReadList<T>(serializer); });
  }
  template <class T>
  void ReadListInto(std::string_view tag, std::vector<T>& target) {
    auto* serializer = LookUp<T>();
    ReadEntry(SaveKind::kList, serializer, nullptr, tag, [&] { ReadListInto<T>(serializer, target); });
  }
  template <class T>
  HashSet<T> ReadHashSet(std::string_view tag) {
    auto* serializer = LookUp<T>();
    return ReadEntry(SaveKind::kHashSet, serializer, nullptr, tag,
                     [&] { return ReadHashSet<T>(serializer); });
  }
  template <class T>
  std::queue<T> ReadQueue(std::string_view tag) {
    auto* serializer = LookUp<T>();
    return ReadEntry(SaveKind::kQueue, serializer, nullptr, tag, [&] { return ReadQueue<T>(serializer); });
  }
  template <class T>
  std::stack<T> ReadStack(std::string_view tag) {
    auto* serializer = LookUp<T>();
    return ReadEntry(SaveKind::kStack, serializer, nullptr, tag, [&] { return ReadStack<T>(serializer); });
  }

  // ---- Entries of any type ---------------------------------------------------------------------------
  // Read as their headers describe them, without a type asked for: a single value comes as it is, an
  // array or a collection as a SaveArrayValue, SaveCollectionValue or SaveDictionaryValue whose elements
  // are of any type (untyped.h).

  /// The value of the entry whose header begins at the position; none for a kind the store does not
  /// know. Nothing is checked or logged; an encryption marker decrypts the payload.
  SaveValue ReadObject();
  /// The first entry of the tag; none when there is no such entry.
  SaveValue ReadObjectByTag(std::string_view tag);
  /// Every entry by its tag; a later entry of a tag replaces an earlier one.
  SaveDataSet ReadAll();
  /// Every tag's header, the later entry of a tag winning. No payload is read.
  Dictionary<std::string, SaveEntryHeader> GetHeaders();
  /// The tags of the entries in stored order, repeats included.
  std::vector<std::string> GetTags();

  // ---- Reads by run-time type ----------------------------------------------------------------------------
  // For values whose element types only the stored type hashes tell: the payloads of the writer's untyped
  // forms, made into collections of the serializers' types. A missing serializer raises
  // NullReferenceException.

  /// Rank, an upper bound per dimension, then the elements row by row: a SaveArrayValue.
  SaveValue ReadArray(const SaveTypeSerializer* serializer);
  /// A SaveCollectionValue of the definition; a dictionary definition raises InvalidCastException.
  SaveValue ReadCollection(SaveGeneric definition, const SaveTypeSerializer* serializer);
  /// A SaveDictionaryValue; any other definition raises InvalidCastException.
  SaveValue ReadDictionary(SaveGeneric definition, const SaveTypeSerializer* keySerializer,
                           const SaveTypeSerializer* valueSerializer);
  /// The index in each dimension of the element at `flatIndex`, row by row.
  static std::vector<int> IndicesOf(const SaveArrayValue& array, std::size_t flatIndex);
  /// An empty collection of the definition over the types; a dictionary takes both.
  static SaveValue CreateGeneric(SaveGeneric definition, const SaveType& elementOrKey,
                                 const SaveType* value = nullptr);
  /// Arrays and collections of any kind.
  static bool IsCollectionType(const SaveType& type) { return type.isCollection; }
  /// Reads the entry whose header begins at the position into `target`, with the serializer of the
  /// entry's type hash.
  void ReadIntoObject(SaveTarget target);
  /// The same for the tag's first entry; nothing when there is none.
  void ReadIntoObject(std::string_view tag, SaveTarget target);
  /// One payload into `target` with `serializer`; without one, logs and reads nothing.
  void ReadIntoTarget(const SaveTypeSerializer* serializer, SaveTarget target);
  /// One payload into an engine object with the serializer of its class; another serializer logs.
  void ReadIntoEngineObject(const SaveTypeSerializer* serializer, engine::Object& target);
  /// Reads the entry whose header begins at the position into the object's component of the entry's
  /// type, added when it has none. A type that no serializer reads raises NullReferenceException.
  void ReadIntoComponent(engine::GameObject& object);
  /// The same for the tag's first entry; nothing when there is none.
  void ReadIntoComponent(std::string_view tag, engine::GameObject& object);

  // ---- Guarded reads -------------------------------------------------------------------------------------

  /// Reads a block with a length (SaveWriter::BeginLength) with `read`; when `read` fails, skips the rest of
  /// the block and gives the default instead of the error.
  template <class Body>
  auto ReadBlock(Body&& read) -> decltype(read()) {
    const std::int64_t start = storage_->Position();
    const std::int32_t length = input_.ReadInt32();
    try {
      return read();
    } catch (const std::exception&) {
      SkipBlock(start, length);
      if constexpr (!std::is_void_v<decltype(read())>) return {};
    }
  }

  // ---- Encryption ----------------------------------------------------------------------------------------

  /// A reader over the decrypted payload at the position, which moves past the cipher text. Uses the
  /// scheme of the settings.
  SaveReader OpenDecrypted() { return OpenDecrypted(settings_.encryptionType); }
  Bytes DecryptPayload() { return DecryptPayload(settings_.encryptionType); }

  /// Counts one level of values nested in values for as long as it lives; beyond kMaxNesting levels the
  /// data counts as damaged. The polymorphic serializers hold one while they read.
  class Nesting {
   public:
    explicit Nesting(SaveReader& reader);
    ~Nesting() { --reader_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    SaveReader& reader_;
  };

  // ---- The tag index and rewrites into a writer
  // ------------------------------------------------------------

  /// Indexes every entry of the data, replacing the index held for its path.
  void BuildTagIndex();
  /// Copies every entry whose tag is not in `tags`, in stored order; true when an entry of one was met.
  bool CopyOtherEntries(const SaveTagSet& tags, SaveWriter& writer);
  /// Copies every entry but those of the tag; true when one was met.
  bool DeleteTag(std::string_view tag, SaveWriter& writer);
  /// Copies the data with the first entry of the old tag renamed; false, writing nothing, without one.
  bool RenameTag(std::string_view oldTag, std::string_view newTag, SaveWriter& writer);
  void CopyCurrentEntry(SaveWriter& writer);
  bool CopyEntriesBefore(std::string_view tag, SaveWriter& writer);
  bool CopyEntriesBeforeInChunks(std::string_view tag, SaveWriter& writer);
  bool CopyRemainder(SaveWriter& writer);
  bool CopyRemainderInChunks(SaveWriter& writer);
  /// Whether the current entry, from its marker to its end, is exactly `entry`.
  bool CurrentEntryEquals(std::span<const std::uint8_t> entry);

 private:
  struct Cursor {
    std::string_view tag;
    std::int64_t start = 0, bodyStart = 0, end = 0;
    bool isNull = false;
  };

  SaveReader(Bytes bytes, SaveSettings settings, int depth);

  /// Inside a whole-entry read the entry's own marker decides whether payloads decrypt, and with which
  /// scheme; elsewhere the settings do. Either way the settings stay as the caller gave them.
  std::optional<int> ActiveScheme() const {
    if (inEntry_) return entryScheme_;
    if (settings_.encrypt) return settings_.encryptionType;
    return std::nullopt;
  }
  /// While it lives, the entry's header decides whether payloads decrypt.
  class EntryScope {
   public:
    EntryScope(SaveReader& reader, const SaveEntryHeader& header)
        : reader_(reader),
          wasInEntry_(std::exchange(reader.inEntry_, true)),
          outerScheme_(std::exchange(reader.entryScheme_, header.encrypt
                                                              ? std::optional<int>(header.encryptionType)
                                                              : std::nullopt)) {}
    ~EntryScope() {
      reader_.inEntry_ = wasInEntry_;
      reader_.entryScheme_ = outerScheme_;
    }
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;

   private:
    SaveReader& reader_;
    bool wasInEntry_;
    std::optional<int> outerScheme_;
  };

  template <class Body>
  auto ReadEntry(std::uint8_t kind, const SaveTypeSerializer* serializer,
                 const SaveTypeSerializer* keySerializer, std::string_view tag, Body&& body) {
    const SaveEntryHeader header = CheckHeader(kind, serializer, keySerializer, tag);
    EntryScope scope(*this, header);
    return body();
  }
  SaveValue ReadObjectArray(const SaveTypeSerializer* serializer);
  SaveValue ReadUntypedCollection(SaveGeneric definition, const SaveTypeSerializer* serializer,
                                  const SaveType& elementType);
  SaveValue ReadUntypedDictionary(const SaveTypeSerializer* keySerializer,
                                  const SaveTypeSerializer* valueSerializer, const SaveType& keyType,
                                  const SaveType& valueType);
  template <class Body>
  auto WithPlainPayload(int scheme, Body&& body) {
    SaveReader plain = OpenDecrypted(scheme);
    return body(plain);
  }
  SaveReader OpenDecrypted(int scheme);
  Bytes DecryptPayload(int scheme);

  template <class T>
  T ReadWith(const SaveTypeSerializer& serializer) {
    if (auto* typed = dynamic_cast<const SaveValueSerializer<T>*>(&serializer))
      return typed->ReadValue(*this);
    SaveValue boxed = serializer.Read(*this);
    if constexpr (std::is_same_v<T, SaveValue>) {
      return boxed;
    } else {
      if (boxed.IsNull()) ThrowReadNothing(NameOf<T>());
      if constexpr (std::is_enum_v<T>)
        if (boxed.Is<std::int32_t>()) return T(boxed.As<std::int32_t>());
      return boxed.As<T>();
    }
  }

  template <class T, int Rank>
  MultiArray<T, Rank> ReadMultiArray(const SaveTypeSerializer* serializer) {
    if (auto scheme = ActiveScheme())
      return WithPlainPayload(*scheme, [&](SaveReader& p) { return p.ReadMultiArray<T, Rank>(serializer); });
    const std::int32_t rank = input_.ReadInt32();
    if (rank != Rank) LogWrongRank(Rank, rank);
    std::array<int, Rank> lengths;
    std::int64_t count = 1;
    for (int& length : lengths) {
      length = ReadDimensionLength();
      count = SaturatingProduct(count, length);
    }
    input_.Require(count, "an array");
    MultiArray<T, Rank> array(lengths);
    for (std::size_t i = 0; i < array.items().size(); ++i) array.items()[i] = Read<T>(serializer);
    return array;
  }

  template <class T, class Add>
  void ReadCollection(const SaveTypeSerializer* serializer, Add&& add) {
    if (auto scheme = ActiveScheme())
      return WithPlainPayload(*scheme, [&](SaveReader& p) { p.ReadCollection<T>(serializer, add); });
    input_.ReadByte();
    const std::int32_t count = ReadCollectionCount();
    for (std::int32_t i = 0; i < count; ++i) add(Read<T>(serializer));
  }

  template <class T>
  void ReadElementsInto(const SaveTypeSerializer* serializer, std::vector<T>& target, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
      if (std::size_t(i) >= target.size()) ThrowTooFewElements(target.size());
      ReadInto<T>(serializer, target[std::size_t(i)]);
    }
  }

  template <class T>
  static const SaveTypeSerializer* LookUp() {
    return SaveTypeManager::GetSerializer(SaveTypeOf<T>());
  }
  template <class T>
  static std::string NameOf() {
    return SaveTypeManager::FullName(SaveTypeOf<T>());
  }

  std::int32_t ReadArrayCount();
  /// A negative count is an empty collection.
  std::int32_t ReadCollectionCount();
  int ReadDimensionLength();
  static std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b);
  void SkipBlock(std::int64_t start, std::int32_t length);
  void CopyRange(std::int64_t from, std::int64_t to, SaveWriter& writer, std::size_t chunk);
  std::size_t ProjectChunkSize() const;
  void LogUnsupportedRead(const std::string& typeName);
  void LogUnsupportedReadInto(const std::string& typeName);
  void LogWrongRank(int expected, int found);
  [[noreturn]] static void ThrowReadNothing(const std::string& typeName);
  [[noreturn]] static void ThrowTooFewElements(std::size_t count);

  SaveSettings settings_;
  std::unique_ptr<SaveStream> storage_;
  BinaryReader input_;
  std::shared_ptr<SaveTagIndex> tagIndex_;
  Cursor cursor_;
  bool inEntry_ = false;
  std::optional<int> entryScheme_;
  int depth_ = 0;
};

}  // namespace save
