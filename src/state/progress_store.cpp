#include "state/progress_store.h"

#include "names/keys.h"
#include "save/api/save_store.h"

namespace state {

namespace {

using save::SaveSettings;
using save::SaveStore;

/// The settings that name a key's entry of the progress save. The key goes in as the entry's tag, never
/// through an identifier's text, where a '?', '=' or '&' of its own would be read as the identifier's
/// syntax; a key that holds none of them names the very entry that "progress.sav?tag=" + key names.
SaveSettings EntryOf(std::string_view key) {
  SaveSettings entry;
  entry.set_tag(key);
  return entry;
}

/// Whether the key's entry exists. The save store takes an empty tag for the whole save, so the entry of
/// the empty key is looked for among the save's entries.
bool HasEntry(std::string_view key) {
  if (!key.empty()) return SaveStore::Exists(ProgressStore::kSaveId, EntryOf(key));
  return SaveStore::Exists(ProgressStore::kSaveId) &&
         save::SaveReader(EntryOf(key).CloneWithIdentifier(ProgressStore::kSaveId)).HasTag(key);
}

}  // namespace

void ProgressStore::SetString(std::string key, std::string value) {
  if (key.empty() || value.empty()) return;
  const SaveSettings entry = EntryOf(key);
  // Scripts write the same value every frame; a value the entry already holds leaves the file alone.
  if (!SaveStore::Holds(value, kSaveId, entry)) SaveStore::Save(value, kSaveId, entry);
}

void ProgressStore::SetInt(std::string key, int value) {
  if (key.empty()) return;
  const SaveSettings entry = EntryOf(key);
  if (!SaveStore::Holds(value, kSaveId, entry)) SaveStore::Save(value, kSaveId, entry);
}

std::string ProgressStore::GetString(std::string key) {
  const SaveSettings entry = EntryOf(key);
  if (!HasEntry(key)) SaveStore::Save(std::string(), kSaveId, entry);
  return SaveStore::Load<std::string>(kSaveId, entry);
}

int ProgressStore::GetInt(std::string key) {
  if (key.empty()) return 0;
  const SaveSettings entry = EntryOf(key);
  if (!HasEntry(key)) SaveStore::Save(0, kSaveId, entry);
  return SaveStore::Load<int>(kSaveId, entry);
}

void ProgressStore::Clear() {
  if (SaveStore::Exists(kSaveId)) {
    SaveStore::ClearDefaultLocation();
    Debug::Log("Progress cleared.");
  } else {
    Debug::Log("No progress to clear.");
  }
}

std::string CurrentSceneName(const Ref<ProgressStore>& store) {
  return store->GetString(std::string(names::CurrentScene));
}

Ref<GameObject> SceneRoot(const Ref<ProgressStore>& store) {
  return GameObject::Find(CurrentSceneName(store));
}

}  // namespace state

COMPONENT(state::ProgressStore, OPERATIONS(SetString, SetInt, GetString, GetInt, Clear, Flush));
