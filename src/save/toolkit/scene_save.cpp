// The scene auto-save's objects: entries, markers, the prefab list and the manager's save and load.

#include "save/toolkit/scene_save.h"

#include "engine/core/application.h"
#include "engine/core/binding.h"
#include "engine/core/object_api.h"
#include "engine/services/crypto.h"
#include "save/api/save_global_settings.h"
#include "save/api/save_store.h"
#include "save/toolkit/scene_members.h"

namespace save {

using engine::Ref;

// ---- Entries ------------------------------------------------------------------------------------------

SceneSaveEntry::SceneSaveEntry() : id(SceneSaveMarker::NewId()) {}

SceneSaveEntry::SceneSaveEntry(std::string name_, std::string typeName_, bool isProperty_,
                               const Ref<SceneSaveMarker>& owner, const SceneSaveEntry* parent)
    : name(std::move(name_)),
      id(SceneSaveMarker::NewId()),
      parentId(parent ? parent->id : std::string(SceneAutoSave::kDefaultId)),
      isProperty(isProperty_),
      typeName(std::move(typeName_)),
      gameObject(owner ? owner->gameObject() : Ref<engine::GameObject>()),
      marker(owner) {}

SceneSaveEntry::SceneSaveEntry(const Ref<engine::Component>& component_, const Ref<SceneSaveMarker>& owner)
    : name(component_->type() ? component_->type()->name : std::string()),
      id(SceneSaveMarker::NewId()),
      isComponent(true),
      typeName(name),
      gameObject(owner ? owner->gameObject() : Ref<engine::GameObject>()),
      marker(owner),
      component(component_) {}

SaveMemberType SceneSaveEntry::GetMemberType() const { return ParseMemberType(typeName); }

Ref<SceneSaveMarker> SceneSaveEntry::GetMarker() {
  if (!marker && gameObject) marker = gameObject->GetComponent<SceneSaveMarker>();
  return marker;
}

void SceneSaveEntry::SetMarker(const Ref<SceneSaveMarker>& owner) {
  marker = owner;
  gameObject = owner ? owner->gameObject() : Ref<engine::GameObject>();
}

std::string SceneSaveEntry::AddChild(std::string childName, std::string childType, bool childIsProperty,
                                     Ref<SceneSaveMarker> owner) {
  if (!owner) owner = GetMarker();
  SceneSaveEntry child(std::move(childName), std::move(childType), childIsProperty, owner, this);
  std::string childId = child.id;
  childIds.Add(childId);
  owner->AddEntry(std::move(child));  // this entry may move with the others
  return childId;
}

void SceneSaveEntry::RemoveChild(std::string_view childId) {
  childIds.Remove(std::string(childId));
  GetMarker()->RemoveEntry(childId);  // this entry may move with the others
}

SceneSaveEntry* SceneSaveEntry::FindChild(std::string_view childName) {
  Ref<SceneSaveMarker> owner = GetMarker();
  for (const std::string& childId : childIds)
    if (SceneSaveEntry* child = owner->FindEntryById(childId); child && child->name == childName)
      return child;
  return nullptr;
}

bool SceneSaveEntry::HasSelectedChild() {
  Ref<SceneSaveMarker> owner = GetMarker();
  for (const std::string& childId : childIds)
    if (SceneSaveEntry* child = owner->FindEntryById(childId); child && child->selected) return true;
  return false;
}

// ---- Markers ------------------------------------------------------------------------------------------

std::string SceneSaveMarker::NewId() {
  std::string id = engine::crypto::Base64Encode(engine::crypto::RandomBytes(16));
  // Characters that paths and identifiers treat apart are replaced.
  for (char& c : id) {
    if (c == '/') c = '_';
    if (c == '+') c = '-';
  }
  return id.substr(0, 22);
}

Ref<SceneSaveMarker> SceneSaveMarker::AddMarker(const Ref<engine::GameObject>& object, bool hide, bool newId,
                                                std::string_view markerId, engine::Color colour) {
  Ref<SceneSaveMarker> marker = object->AddComponent<SceneSaveMarker>();
  marker->colour = colour;
  marker->cachedTransform = object->transform();
  if (hide) marker->hideFlags = 2;
  auto fixed = [&](const char* name, const char* type) {
    SceneSaveEntry entry(name, type, true, marker, nullptr);
    std::string entryId = entry.id;
    marker->AddEntry(std::move(entry));
    return entryId;
  };
  marker->parentEntry = fixed("parent", "System.String");
  marker->activeEntry = fixed("activeSelf", "System.Boolean");
  marker->nameEntry = fixed("name", "System.String");
  marker->tagEntry = fixed("tag", "System.String");
  marker->layerEntry = fixed("layer", "System.Int32");
  if (newId) marker->id = NewId();
  if (markerId != SceneAutoSave::kDefaultId) marker->id = markerId;
  return marker;
}

Ref<SceneSaveMarker> SceneSaveMarker::GetMarker(const Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<SceneSaveMarker>() : Ref<SceneSaveMarker>();
}

bool SceneSaveMarker::AnySelected() {
  for (const std::string* fixed : {&parentEntry, &activeEntry, &nameEntry, &tagEntry, &layerEntry})
    if (SceneSaveEntry* entry = FindEntryById(*fixed); entry && entry->selected) return true;
  for (const std::string& entryId : componentEntries)
    if (SceneSaveEntry* entry = FindEntryById(entryId); entry && entry->selected) return true;
  return false;
}

SceneSaveEntry* SceneSaveMarker::FindEntryById(std::string_view entryId) {
  for (SceneSaveEntry& entry : entries)
    if (entry.id == entryId) return &entry;
  return nullptr;
}

SceneSaveEntry* SceneSaveMarker::FindEntryByComponent(const Ref<engine::Component>& component) {
  for (const std::string& entryId : componentEntries)
    if (SceneSaveEntry* entry = FindEntryById(entryId);
        entry && entry->component && entry->component == component)
      return entry;
  return nullptr;
}

SceneSaveEntry* SceneSaveMarker::FindComponentEntryById(std::string_view entryId) {
  for (const std::string& held : componentEntries)
    if (held == entryId)
      if (SceneSaveEntry* entry = FindEntryById(entryId); entry && entry->component) return entry;
  return nullptr;
}

void SceneSaveMarker::AddComponentEntry(SceneSaveEntry entry) {
  componentEntries.Add(entry.id);
  entries.Add(std::move(entry));
}

void SceneSaveMarker::RemoveEntry(std::string_view entryId) {
  SceneSaveEntry* entry = FindEntryById(entryId);
  if (!entry) return;
  const engine::List<std::string> children = entry->childIds;
  for (const std::string& child : children) RemoveEntry(child);
  for (int i = 0; i < entries.Count(); ++i)
    if (entries[i].id == entryId) {
      entries.RemoveAt(i);
      break;
    }
  componentEntries.Remove(std::string(entryId));
}

void SceneSaveMarker::Awake() {
  if (!cachedTransform) cachedTransform = transform();
}

void SceneSaveMarker::Start() {
  const bool isRoot = !transform()->parent();
  if (id.empty()) {
    if (!IsPrefabInstance()) return;
    const Ref<SceneAutoSave> manager = SceneAutoSave::Instance();
    if (!manager) return;
    id = NewId();
    if (isRoot) manager->AddObject(this, id);
  } else if (IsPrefabInstance() && engine::Application::isPlaying()) {
    // A clone of an object that had started is another object: it takes an id of its own.
    if (hasStarted) id = NewId();
    if (isRoot)
      if (const Ref<SceneAutoSave> manager = SceneAutoSave::Instance()) manager->AddObject(this, id);
  }
  if (engine::Application::isPlaying()) hasStarted = true;
}

// ---- The manager --------------------------------------------------------------------------------------

namespace {
Ref<SceneAutoSave>& CurrentManager() {
  static Ref<SceneAutoSave> current;
  return current;
}
}  // namespace

SceneAutoSave::SceneAutoSave()
    : encrypt(SaveGlobalSettings::Defaults().encrypt),
      encryptionPassword(SaveGlobalSettings::Defaults().encryptionPassword),
      encryptionType(SaveGlobalSettings::Defaults().encryptionType) {}

Ref<SceneAutoSave> SceneAutoSave::Instance() {
  Ref<SceneAutoSave>& current = CurrentManager();
  if (!current) current = engine::FindObjectOfType<SceneAutoSave>();
  return current;
}

void SceneAutoSave::Awake() {
  CurrentManager() = this;
  for (const Ref<SceneSaveMarker>& marker : sceneMarkers) {
    if (!marker) continue;
    markersById.Set(marker->id, marker);
    markersByTransform.Set(marker->transform(), marker);
  }
}

void SceneAutoSave::Start() {
  if (loadMode == 0) Load();
}

void SceneAutoSave::OnApplicationPause(bool paused) {
  if (loadMode == 1 && !paused) Load();
  if (saveMode == 1 && paused) Save();
}

void SceneAutoSave::OnApplicationQuit() {
  if (saveMode == 0) Save();
}

void SceneAutoSave::OnDestroy() {
  if (saveMode == 2) Save();
}

void SceneAutoSave::AddObject(const Ref<SceneSaveMarker>& marker, std::string_view id) {
  markersById.Set(std::string(id), marker);
  AddByTransform(marker);
}

void SceneAutoSave::AddByTransform(const Ref<SceneSaveMarker>& marker) {
  markersByTransform.Set(marker->cachedTransform ? marker->cachedTransform : marker->transform(), marker);
}

Ref<SceneSaveMarker> SceneAutoSave::GetById(std::string_view id) const {
  const Ref<SceneSaveMarker>* marker = markersById.Find(std::string(id));
  return marker ? *marker : Ref<SceneSaveMarker>();
}

SaveSettings SceneAutoSave::EntrySettings() const {
  SaveSettings settings;
  settings.encrypt = encrypt;
  settings.encryptionPassword = encryptionPassword;
  return settings;
}

void SceneAutoSave::Save() {
  SaveWriter writer = SaveWriter::Create(fileName, EntrySettings());
  writer.WriteEntry(Ref<SceneAutoSave>(this), tag);
  writer.Save(true);
}

void SceneAutoSave::Load() {
  const SaveSettings settings = EntrySettings();
  if (destroyPrefabInstancesOnLoad) {
    std::vector<std::string> destroyed;
    for (const auto& [id, marker] : markersById) {
      if (!marker || !marker->IsPrefabInstance()) continue;
      destroyed.push_back(id);
      markersByTransform.Remove(marker->transform());
      engine::Destroy(marker->gameObject());
    }
    for (const std::string& id : destroyed) markersById.Remove(id);
  }
  if (!SaveStore::Exists(fileName + "?tag=" + tag, settings)) return;
  SaveReader reader(settings.CloneWithIdentifier(fileName));
  Ref<SceneAutoSave> self(this);
  reader.ReadInto(tag, self);
}

}  // namespace save

RECORD(save::SceneSaveEntry,
       FIELDS(name, id, parentId, isComponent, expanded, expandedChanged, selected, isProperty,
              selectedChanged, typeName, childIds, gameObject, marker, component));
COMPONENT(save::SceneSaveMarker,
          FIELDS(entries, componentEntries, activeEntry, nameEntry, tagEntry, layerEntry, parentEntry, id,
                 prefabName, hasStarted, expanded, expandedChanged, saveObject, saveObjectChanged, colour,
                 cachedTransform, hideFlags));
COMPONENT(save::ScenePrefabList, FIELDS(prefabs));
COMPONENT(save::SceneAutoSave,
          FIELDS(loadMode, saveMode, fileName, tag, encrypt, encryptionPassword, encryptionType,
                 destroyPrefabInstancesOnLoad, clearPrefabNameInEditor, sceneMarkers, prefabList),
          OPERATIONS(Save, Load));
