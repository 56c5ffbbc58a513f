#pragma once
// SaveStore: the entry point of the save store. Every call names its data with an identifier
// (api/save_settings.h), opens that data, does one piece of work and closes it again before returning;
// nothing is cached between calls. A save rewrites the whole data, keeping the entries of other tags, and
// reaches the disk before it returns.
//
//   SaveStore::Save(3, "progress.sav?tag=Lamp");
//   int lamp = SaveStore::Load<int>("progress.sav?tag=Lamp");

#include <array>
#include <cstdint>
#include <queue>
#include <span>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"
#include "engine/services/text_asset.h"
#include "save/api/save_settings.h"
#include "save/format/collections.h"
#include "save/format/save_data_set.h"
#include "save/format/save_reader.h"
#include "save/format/save_writer.h"

namespace save {

class SaveStore {
 public:
  /// True once the serializers are registered.
  static inline bool initialised = false;
  /// Registers the serializers.
  static void Init();

  // ---- Saves: one entry of the identifier's tag, the data's other entries kept ----------------------------

  template <class T>
  static void Save(const T& value, std::string_view identifier) {
    SaveWith(SaveSettings(identifier), [&](SaveWriter& w) { w.WriteEntry(value, w.settings().tag()); });
  }
  template <class T>
  static void Save(const T& value, std::string_view identifier, const SaveSettings& settings) {
    SaveWith(settings.CloneWithIdentifier(identifier),
             [&](SaveWriter& w) { w.WriteEntry(value, w.settings().tag()); });
  }
  template <class T>
  static void SaveArray(const std::vector<T>& array, std::string_view identifier) {
    SaveWith(SaveSettings(identifier), [&](SaveWriter& w) { w.WriteArrayEntry(array, w.settings().tag()); });
  }
  template <class T>
  static void SaveArray(const std::vector<T>& array, std::string_view identifier,
                        const SaveSettings& settings) {
    SaveWith(settings.CloneWithIdentifier(identifier),
             [&](SaveWriter& w) { w.WriteArrayEntry(array, w.settings().tag()); });
  }
  template <class T>
  static void Save2DArray(const Array2D<T>& array, std::string_view identifier) {
    SaveWith(SaveSettings(identifier), [&](SaveWriter& w) { w.WriteArrayEntry(array, w.settings().tag()); });
  }
  template <class T>
  static void Save2DArray(const Array2D<T>& array, std::string_view identifier,
                          const SaveSettings& settings) {
    SaveWith(settings.CloneWithIdentifier(identifier),
             [&](SaveWriter& w) { w.WriteArrayEntry(array, w.settings().tag()); });
  }
  template <class T>
  static void Save3DArray(const Array3D<T>& array, std::string_view identifier) {
    SaveWith(SaveSettings(identifier), [&](SaveWriter& w) { w.WriteArrayEntry(array, w.settings().tag()); });
  }
  template <class T>
  static void Save3DArray(const Array3D<T>& array, std::string_view identifier,
                          const SaveSettings& settings) {
    SaveWith(settings.CloneWithIdentifier(identifier),
             [&](SaveWriter& w) { w.WriteArrayEntry(array, w.settings().tag()); });
  }
  template <class K, class V>
  static void SaveDictionary(const Dictionary<K, V>& dictionary, std::string_view identifier) {
    SaveWith(SaveSettings(identifier),
             [&](SaveWriter& w) { w.WriteDictionaryEntry(dictionary, w.settings().tag()); });
  }
  template <class K, class V>
  static void SaveDictionary(const Dictionary<K, V>& dictionary, std::string_view identifier,
                             const SaveSettings& settings) {
    SaveWith(settings.CloneWithIdentifier(identifier),
             [&](SaveWriter& w) { w.WriteDictionaryEntry(dictionary, w.settings().tag()); });
  }
  template <class T>
  static void SaveList(const std::vector<T>& list, std::string_view identifier) {
    SaveWith(SaveSettings(identifier), [&](SaveWriter& w) { w.WriteListEntry(list, w.settings().tag()); });
  }
  template <class T>
  static void SaveList(const std::vector<T>& list, std::string_view identifier,
                       const SaveSettings& settings) {
    SaveWith(settings.CloneWithIdentifier(identifier),
             [&](SaveWriter& w) { w.WriteListEntry(list, w.settings().tag()); });
  }
  template <class T>
  static void SaveHashSet(const HashSet<T>& set, std::string_view identifier) {
    SaveWith(SaveSettings(identifier), [&](SaveWriter& w) { w.WriteHashSetEntry(set, w.settings().tag()); });
  }
  template <class T>
  static void SaveHashSet(const HashSet<T>& set, std::string_view identifier, const SaveSettings& settings) {
    SaveWith(settings.CloneWithIdentifier(identifier),
             [&](SaveWriter& w) { w.WriteHashSetEntry(set, w.settings().tag()); });
  }
  template <class T>
  static void SaveQueue(const std::queue<T>& queue, std::string_view identifier) {
    SaveWith(SaveSettings(identifier), [&](SaveWriter& w) { w.WriteQueueEntry(queue, w.settings().tag()); });
  }
  template <class T>
  static void SaveQueue(const std::queue<T>& queue, std::string_view identifier,
                        const SaveSettings& settings) {
    SaveWith(settings.CloneWithIdentifier(identifier),
             [&](SaveWriter& w) { w.WriteQueueEntry(queue, w.settings().tag()); });
  }
  template <class T>
  static void SaveStack(const std::stack<T>& stack, std::string_view identifier) {
    SaveWith(SaveSettings(identifier), [&](SaveWriter& w) { w.WriteStackEntry(stack, w.settings().tag()); });
  }
  template <class T>
  static void SaveStack(const std::stack<T>& stack, std::string_view identifier,
                        const SaveSettings& settings) {
    SaveWith(settings.CloneWithIdentifier(identifier),
             [&](SaveWriter& w) { w.WriteStackEntry(stack, w.settings().tag()); });
  }

  /// Whether the identifier's entry already holds exactly what saving `value` would write, so that a
  /// caller can leave the data alone. False when the data, the entry or a serializer is missing.
  template <class T>
  static bool Holds(const T& value, std::string_view identifier) {
    return HoldsEntry(SaveSettings(identifier),
                      [&](SaveWriter& w) { w.WriteEntry(value, w.settings().tag()); });
  }
  template <class T>
  static bool Holds(const T& value, std::string_view identifier, const SaveSettings& settings) {
    return HoldsEntry(settings.CloneWithIdentifier(identifier),
                      [&](SaveWriter& w) { w.WriteEntry(value, w.settings().tag()); });
  }

  // ---- Loads of the identifier's tag ---------------------------------------------------------------------
  // A missing file raises SaveFileNotFoundException; a missing entry or damaged data SaveFormatException.

  template <class T>
  static T Load(std::string_view identifier) {
    SaveReader reader{SaveSettings(identifier)};
    return reader.Read<T>(reader.settings().tag());
  }
  template <class T>
  static T Load(std::string_view identifier, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    return reader.Read<T>(reader.settings().tag());
  }
  template <class T>
  static void LoadInto(std::string_view identifier, T& target) {
    SaveReader reader{SaveSettings(identifier)};
    reader.ReadInto<T>(reader.settings().tag(), target);
  }
  template <class T>
  static void LoadInto(std::string_view identifier, T& target, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    reader.ReadInto<T>(reader.settings().tag(), target);
  }
  template <class T>
  static std::vector<T> LoadArray(std::string_view identifier) {
    SaveReader reader{SaveSettings(identifier)};
    return reader.ReadArray<T>(reader.settings().tag());
  }
  template <class T>
  static std::vector<T> LoadArray(std::string_view identifier, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    return reader.ReadArray<T>(reader.settings().tag());
  }
  template <class T>
  static void LoadArrayInto(std::string_view identifier, std::vector<T>& array) {
    SaveReader reader{SaveSettings(identifier)};
    reader.ReadArrayInto<T>(reader.settings().tag(), array);
  }
  template <class T>
  static void LoadArrayInto(std::string_view identifier, std::vector<T>& array,
                            const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    reader.ReadArrayInto<T>(reader.settings().tag(), array);
  }
  template <class T>
  static Array2D<T> Load2DArray(std::string_view identifier) {
    SaveReader reader{SaveSettings(identifier)};
    return reader.Read2DArray<T>(reader.settings().tag());
  }
  template <class T>
  static Array2D<T> Load2DArray(std::string_view identifier, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    return reader.Read2DArray<T>(reader.settings().tag());
  }
  template <class T>
  static Array3D<T> Load3DArray(std::string_view identifier) {
    SaveReader reader{SaveSettings(identifier)};
    return reader.Read3DArray<T>(reader.settings().tag());
  }
  template <class T>
  static Array3D<T> Load3DArray(std::string_view identifier, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    return reader.Read3DArray<T>(reader.settings().tag());
  }
  template <class K, class V>
  static Dictionary<K, V> LoadDictionary(std::string_view identifier) {
    SaveReader reader{SaveSettings(identifier)};
    return reader.ReadDictionary<K, V>(reader.settings().tag());
  }
  template <class K, class V>
  static Dictionary<K, V> LoadDictionary(std::string_view identifier, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    return reader.ReadDictionary<K, V>(reader.settings().tag());
  }
  template <class T>
  static std::vector<T> LoadList(std::string_view identifier) {
    SaveReader reader{SaveSettings(identifier)};
    return reader.ReadList<T>(reader.settings().tag());
  }
  template <class T>
  static std::vector<T> LoadList(std::string_view identifier, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    return reader.ReadList<T>(reader.settings().tag());
  }
  template <class T>
  static void LoadListInto(std::string_view identifier, std::vector<T>& list) {
    SaveReader reader{SaveSettings(identifier)};
    reader.ReadListInto<T>(reader.settings().tag(), list);
  }
  template <class T>
  static void LoadListInto(std::string_view identifier, std::vector<T>& list, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    reader.ReadListInto<T>(reader.settings().tag(), list);
  }
  template <class T>
  static HashSet<T> LoadHashSet(std::string_view identifier) {
    SaveReader reader{SaveSettings(identifier)};
    return reader.ReadHashSet<T>(reader.settings().tag());
  }
  template <class T>
  static HashSet<T> LoadHashSet(std::string_view identifier, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    return reader.ReadHashSet<T>(reader.settings().tag());
  }
  template <class T>
  static std::queue<T> LoadQueue(std::string_view identifier) {
    SaveReader reader{SaveSettings(identifier)};
    return reader.ReadQueue<T>(reader.settings().tag());
  }
  template <class T>
  static std::queue<T> LoadQueue(std::string_view identifier, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    return reader.ReadQueue<T>(reader.settings().tag());
  }
  template <class T>
  static std::stack<T> LoadStack(std::string_view identifier) {
    SaveReader reader{SaveSettings(identifier)};
    return reader.ReadStack<T>(reader.settings().tag());
  }
  template <class T>
  static std::stack<T> LoadStack(std::string_view identifier, const SaveSettings& settings) {
    SaveReader reader(settings.CloneWithIdentifier(identifier));
    return reader.ReadStack<T>(reader.settings().tag());
  }

  // ---- Whole data
  // ------------------------------------------------------------------------------------------

  /// With a tag: whether the data holds that entry. Without: whether the file, key or folder exists. Never
  /// raises for anything missing.
  static bool Exists(std::string_view identifier);
  static bool Exists(std::string_view identifier, const SaveSettings& settings);
  /// With a tag: the data without that entry. Without: the file, folder or key.
  static void Delete(std::string_view identifier);
  static void Delete(std::string_view identifier, const SaveSettings& settings);
  /// With a tag: renames the entry within its data. Without: moves the file or folder, or the key.
  static void Rename(std::string_view identifier, std::string_view newIdentifier);
  static void Rename(std::string_view identifier, std::string_view newIdentifier,
                     const SaveSettings& settings);
  /// Removes everything the store keeps at the default location: the whole save folder, or (at the
  /// preferences) every preference of the game.
  static void ClearDefaultLocation();

  // ---- Raw data: the backing data as plain bytes, with no entries ---------------------------------------

  /// The data becomes exactly these bytes (a text as its UTF-8 bytes).
  static void SaveRaw(std::span<const std::uint8_t> bytes, std::string_view identifier);
  static void SaveRaw(std::span<const std::uint8_t> bytes, std::string_view identifier,
                      const SaveSettings& settings);
  static void SaveRaw(std::string_view text, std::string_view identifier);
  static void SaveRaw(std::string_view text, std::string_view identifier, const SaveSettings& settings);
  static void SaveRaw(const engine::Ref<engine::TextAsset>& asset, std::string_view identifier) {
    SaveRaw(std::span<const std::uint8_t>(asset->bytes()), identifier);
  }
  /// Adds the bytes after the data already stored.
  static void AppendRaw(std::span<const std::uint8_t> bytes, std::string_view identifier);
  static void AppendRaw(std::span<const std::uint8_t> bytes, std::string_view identifier,
                        const SaveSettings& settings);
  static void AppendRaw(std::string_view text, std::string_view identifier);
  static void AppendRaw(std::string_view text, std::string_view identifier, const SaveSettings& settings);
  static void AppendRaw(const engine::Ref<engine::TextAsset>& asset, std::string_view identifier) {
    AppendRaw(std::span<const std::uint8_t>(asset->bytes()), identifier);
  }
  /// Every byte of the data.
  static Bytes LoadRaw(std::string_view identifier);
  static Bytes LoadRaw(std::string_view identifier, const SaveSettings& settings);

  // ---- Pictures and sounds ------------------------------------------------------------------------------

  /// The texture as a PNG file; an identifier of another extension is logged and saved all the same.
  static void SaveImage(const engine::Ref<engine::Texture2D>& texture, std::string_view identifier);
  /// A picture file as a new texture.
  static engine::Ref<engine::Texture2D> LoadImage(std::string_view identifier);
  /// A new texture decoded from a picture file's bytes; bytes that are no picture leave it 1 by 1 and are
  /// logged.
  static engine::Ref<engine::Texture2D> TextureFromBytes(std::span<const std::uint8_t> bytes);
  /// A sound file of the save folder as a new clip, through the engine's web request for files.
  static engine::Ref<engine::AudioClip> LoadAudio(std::string_view identifier);

  // ---- Entries of any type ----------------------------------------------------------------------------

  /// The tag's entry read as its header describes it (SaveReader::ReadObject); none without one.
  static SaveValue LoadObject(std::string_view identifier);
  static SaveValue LoadObject(std::string_view identifier, const SaveSettings& settings);
  /// Every entry by its tag.
  static SaveDataSet LoadAll(std::string_view identifier);
  static SaveDataSet LoadAll(std::string_view identifier, const SaveSettings& settings);
  /// The tags of the entries in stored order, repeats included.
  static std::vector<std::string> GetTags(std::string_view identifier);
  static std::vector<std::string> GetTags(std::string_view identifier, const SaveSettings& settings);
  /// Indexes the data's entries, so that reads of its tags seek instead of walking, until the data changes.
  static void BuildTagIndex(std::string_view identifier);

  // ---- Folders ------------------------------------------------------------------------------------------

  /// The bare names of the files in the identifier's folder, matching `pattern` ('*' any run, '?' any one).
  static std::vector<std::string> GetFiles(std::string_view identifier);
  static std::vector<std::string> GetFiles(std::string_view identifier, const SaveSettings& settings);
  static std::vector<std::string> GetFiles(std::string_view identifier, std::string_view pattern);
  /// The bare names of the folders in the identifier's folder.
  static std::vector<std::string> GetFolders(std::string_view identifier);
  static std::vector<std::string> GetFolders(std::string_view identifier, const SaveSettings& settings);

  // ---- Type descriptions from legacy codes ------------------------------------------------------------

  /// (124, code, 124); a missing serializer stands as 124.
  static std::array<std::uint8_t, 3> KindCodes(const SaveTypeSerializer* serializer);
  /// (kind, code, 124).
  static std::array<std::uint8_t, 3> KindCodes(const SaveTypeSerializer* serializer, std::uint8_t kind);
  /// (kind, key code, value code).
  static std::array<std::uint8_t, 3> KindCodes(const SaveTypeSerializer* valueSerializer,
                                               const SaveTypeSerializer* keySerializer, std::uint8_t kind);
  static std::uint8_t KindCode(const SaveTypeSerializer* serializer);
  /// A readable name of the type that the codes describe: "System.Int32[]", "List<UnityEngine.Vector3>".
  static std::string DescribeType(std::uint8_t kind, std::uint8_t valueCode, std::uint8_t keyCode);

 private:
  template <class Body>
  static void SaveWith(SaveSettings settings, Body&& body) {
    SaveWriter writer(std::move(settings));
    body(writer);
    writer.Save();
  }
  template <class Body>
  static bool HoldsEntry(SaveSettings settings, Body&& body) {
    if (!settings.pathInfo.HasTag() || !DataExists(settings)) return false;
    SaveSettings probe = settings;
    probe.saveLocation = SaveLocation::Memory;
    SaveWriter writer(std::move(probe));
    body(writer);
    const Bytes entry = writer.storage().ReadAllBytes();
    return !entry.empty() && StoredEntryEquals(std::move(settings), entry);
  }
  static bool DataExists(const SaveSettings& settings);
  static bool StoredEntryEquals(SaveSettings settings, std::span<const std::uint8_t> entry);
  static bool ExistsAt(SaveSettings settings);
  static void StoreRaw(std::span<const std::uint8_t> bytes, SaveSettings settings, int writeMode);
  static std::vector<std::string> ListAt(const SaveSettings& settings, bool files, std::string_view pattern);
  static void DeleteAt(SaveSettings settings);
  static void RenameAt(SaveSettings from, SaveSettings to);
};

}  // namespace save
