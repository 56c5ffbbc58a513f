#pragma once
// The scene auto-save: one entry that holds which objects of a scene exist, how they hang together, their
// activity, names, tags and layers, and chosen components or chosen members of components, and that
// re-creates the objects from prefabs where a load needs them.
//
//   SceneAutoSave      one a scene: saves and loads, and registers the objects that take part
//   SceneSaveMarker    on every object that takes part: its identity and its selection of what to save
//   SceneSaveEntry     one selectable item of a marker: a fixed property, a component, or a member
//   ScenePrefabList    the prefabs from which saved objects are re-created
//
// The selection is scene data; at run time these classes only save and load. A marker's entries all live
// in its `entries`; the fixed and component entries are named there by their ids.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/list.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "save/api/save_settings.h"
#include "save/format/collections.h"
#include "save/types/serializer.h"

namespace engine {
template <class T>
struct Binding;
}

namespace save {

class SaveReader;
class SaveWriter;
class SceneSaveMarker;
class ScenePrefabList;

/// A member's type as an entry names it, taken apart: "System.Single", "UnityEngine.Vector3[]",
/// "List<System.String>", "Dictionary<System.String,System.Int32>", or a component's script name.
struct SaveMemberType {
  std::uint8_t kind = 124;  ///< the kind codes of entries: 124 single value, 81 array, 82 to 86 collections
  const SaveTypeSerializer* first = nullptr;   ///< the value's, the elements' or a dictionary's keys'
  const SaveTypeSerializer* second = nullptr;  ///< a dictionary's values'
  int genericArguments = 0;
};

/// One selectable item of a marker.
struct SceneSaveEntry {
  SceneSaveEntry();
  /// A member entry, of the field or property `name` of type `typeName`, under `parent` when given.
  SceneSaveEntry(std::string name, std::string typeName, bool isProperty,
                 const engine::Ref<SceneSaveMarker>& marker, const SceneSaveEntry* parent);
  /// A component entry.
  SceneSaveEntry(const engine::Ref<engine::Component>& component, const engine::Ref<SceneSaveMarker>& marker);

  std::string name;      ///< the member's or component type's name, or the fixed item's
  std::string id;        ///< unique among the entries of the game
  std::string parentId;  ///< the parent entry of a member entry
  bool isComponent = false;
  bool expanded = false, expandedChanged = false;  ///< how an editor shows it; saving reads neither
  bool selected = false;
  bool isProperty = false;
  bool selectedChanged = false;
  std::string typeName;
  engine::List<std::string> childIds;
  engine::Ref<engine::GameObject> gameObject;
  engine::Ref<SceneSaveMarker> marker;
  engine::Ref<engine::Component> component;

  /// The type that `typeName` names; unknown names give no serializers.
  SaveMemberType GetMemberType() const;
  /// `marker`, or the one on `gameObject`, which is then kept.
  engine::Ref<SceneSaveMarker> GetMarker();
  void SetMarker(const engine::Ref<SceneSaveMarker>& owner);
  void SetType(std::string name_) { typeName = std::move(name_); }
  /// Adds a member entry below this one to the marker (this one's by default). Entries of the marker may
  /// move: refer to them by id afterwards.
  std::string AddChild(std::string childName, std::string childType, bool childIsProperty,
                       engine::Ref<SceneSaveMarker> owner = {});
  void RemoveChild(std::string_view childId);
  /// Among this entry's children; nullptr when none has the name.
  SceneSaveEntry* FindChild(std::string_view childName);
  bool HasSelectedChild();
  void SetSelected(bool value) {
    selected = value;
    selectedChanged = true;
  }
  void SetExpanded(bool value) {
    expanded = value;
    expandedChanged = true;
  }
};

/// The identity of an object in the scene save and its selection of what to save.
class SceneSaveMarker : public engine::MonoBehaviour {
 public:
  engine::List<SceneSaveEntry> entries;
  /// Ids of the component entries, in the order their components are saved.
  engine::List<std::string> componentEntries;
  /// Ids of the five fixed entries.
  std::string activeEntry, nameEntry, tagEntry, layerEntry, parentEntry;
  std::string id;
  /// The prefab this object was made from; empty for an object of the scene itself.
  std::string prefabName;
  bool hasStarted = false;  ///< copied into clones, which is how a clone of a started object gets a new id
  bool expanded = false, expandedChanged = false;
  bool saveObject = false;
  bool saveObjectChanged = false;
  engine::Color colour = engine::Color::clear;
  engine::Ref<engine::Transform> cachedTransform;
  int hideFlags = 0;  ///< 2 hides the marker from an inspector

  /// Adds a marker with its five fixed entries; `newId` gives it a fresh id, and a non-empty `markerId`
  /// then stands instead.
  static engine::Ref<SceneSaveMarker> AddMarker(const engine::Ref<engine::GameObject>& object, bool hide,
                                                bool newId, std::string_view markerId, engine::Color colour);
  /// 22 characters from a random 128-bit id.
  static std::string NewId();
  static engine::Ref<SceneSaveMarker> GetMarker(const engine::Ref<engine::GameObject>& object);

  bool IsPrefabInstance() const { return !prefabName.empty(); }
  bool AnySelected();
  SceneSaveEntry* FindEntryById(std::string_view entryId);
  SceneSaveEntry* FindEntryByComponent(const engine::Ref<engine::Component>& component);
  SceneSaveEntry* FindComponentEntryById(std::string_view entryId);
  void AddEntry(SceneSaveEntry entry) { entries.Add(std::move(entry)); }
  void AddComponentEntry(SceneSaveEntry entry);
  /// Removes the entry and, first, the entries below it.
  void RemoveEntry(std::string_view entryId);
  void SetSaveObject(bool value) {
    saveObject = value;
    saveObjectChanged = true;
  }
  void SetExpanded(bool value) {
    expanded = value;
    expandedChanged = true;
  }

  void Awake();
  /// Registers a prefab instance with the current manager, with a fresh id when it is a clone.
  void Start();
};

/// The prefabs from which a load re-creates saved objects.
class ScenePrefabList : public engine::MonoBehaviour {
 public:
  engine::List<engine::Ref<SceneSaveMarker>> prefabs;
};

/// Saves and loads the scene's registered objects as one entry.
class SceneAutoSave : public engine::MonoBehaviour {
 public:
  /// The literals of the payload. A default id stands for an item that is not saved.
  static constexpr std::string_view kEndAndRoot = "<root>";
  static constexpr std::string_view kDefaultId = "";
  static constexpr std::string_view kMembersMarker = "members";
  static constexpr std::string_view kValueMarker = "value";
  static constexpr std::string_view kTrueText = "True", kFalseText = "False";

  int loadMode = 0;  ///< 0: at Start; 1: when the application resumes; otherwise never by itself
  int saveMode = 0;  ///< 0: on quitting; 1: when the application pauses; 2: on destruction; otherwise never
  std::string fileName = "scene.sav";
  std::string tag = "scene";
  bool encrypt;
  std::string encryptionPassword;
  int encryptionType;
  bool destroyPrefabInstancesOnLoad = false;
  bool clearPrefabNameInEditor = true;
  engine::List<engine::Ref<SceneSaveMarker>> sceneMarkers;
  engine::Ref<ScenePrefabList> prefabList;

  SceneAutoSave();

  /// The manager that woke last, or else the first one the engine finds; unset when the scene has none.
  static engine::Ref<SceneAutoSave> Instance();

  void Save();
  void Load();
  void AddObject(const engine::Ref<SceneSaveMarker>& marker, std::string_view id);
  void AddByTransform(const engine::Ref<SceneSaveMarker>& marker);
  engine::Ref<SceneSaveMarker> GetById(std::string_view id) const;
  void SetFileName(std::string name) { fileName = std::move(name); }

  /// The payload of the manager's entry: a block for every registered object, then the end marker.
  void WritePayload(SaveWriter& writer);
  void ReadPayload(SaveReader& reader);

  void Awake();
  void Start();
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();
  void OnDestroy();

 private:
  void WriteTree(const engine::Ref<engine::Transform>& transform, const engine::Ref<SceneSaveMarker>& marker,
                 SaveWriter& writer);
  void WriteObject(SceneSaveMarker& marker, const engine::Ref<engine::Transform>& transform,
                   SaveWriter& writer);
  void WriteMember(SceneSaveMarker& marker, const SceneSaveEntry& entry, const engine::Value& value,
                   SaveWriter& writer);
  void WriteAllComponents(SceneSaveMarker& marker, SaveWriter& writer);
  /// False at the end marker. `limit` is where the enclosing block ends.
  bool ReadObject(SaveReader& reader, const engine::Ref<SceneSaveMarker>& parentHint, std::int64_t limit);
  void ReadComponent(SaveReader& reader, SceneSaveMarker& marker, std::int64_t limit);
  void ReadMember(SaveReader& reader, SceneSaveMarker& marker, engine::Value& target, std::int64_t limit);
  engine::Ref<SceneSaveMarker> TargetOfRootBlock(const std::string& id,
                                                 const std::optional<std::string>& prefab);
  SaveSettings EntrySettings() const;

  Dictionary<std::string, engine::Ref<SceneSaveMarker>> markersById;
  Dictionary<engine::Ref<engine::Transform>, engine::Ref<SceneSaveMarker>> markersByTransform;
  friend engine::Binding<SceneAutoSave>;
};

}  // namespace save
