#include "state/progress_store.h"

#include "names/keys.h"
#include "save/api/save_store.h"

namespace state {

namespace {
std::string Id(std::string_view key) { return std::string(ProgressStore::kIdPrefix) + std::string(key); }
}  // namespace

void ProgressStore::SetString(std::string key, std::string value) {
  if (key.empty() || value.empty()) return;
  const std::string id = Id(key);
  // Scripts write the same value every frame; a value the entry already holds leaves the file alone.
  if (!save::SaveStore::Holds(value, id)) save::SaveStore::Save(value, id);
}

void ProgressStore::SetInt(std::string key, int value) {
  if (key.empty()) return;
  const std::string id = Id(key);
  if (!save::SaveStore::Holds(value, id)) save::SaveStore::Save(value, id);
}

std::string ProgressStore::GetString(std::string key) {
  const std::string id = Id(key);
  if (!save::SaveStore::Exists(id)) save::SaveStore::Save(std::string(), id);
  return save::SaveStore::Load<std::string>(id);
}

int ProgressStore::GetInt(std::string key) {
  if (key.empty()) return 0;
  const std::string id = Id(key);
  if (!save::SaveStore::Exists(id)) save::SaveStore::Save(0, id);
  return save::SaveStore::Load<int>(id);
}

void ProgressStore::Clear() {
  if (save::SaveStore::Exists(kSaveId)) {
    save::SaveStore::ClearDefaultLocation();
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
