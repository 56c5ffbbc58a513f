/*
 * Hands a scene's payload to its manager for writing and reading; asked for a new scene instead,
 * it skips the entry.
 */
#include "save/toolkit/scene_save_serializer.h"

#include "save/format/save_reader.h"

namespace save {

SceneSaveSerializer::SceneSaveSerializer() : SaveObjectSerializer("SceneAutoSave") {}

engine::Ref<SceneAutoSave> SceneSaveSerializer::ReadValue(SaveReader& reader) const {
  const std::int64_t end = reader.current().end;
  // An end that is not ahead of the position gives no bound, so everything left is skipped.
  reader.storage().SetPosition(end > reader.storage().Position() ? end : reader.Length());
  return {};
}

void SceneSaveSerializer::WriteOf(const SceneAutoSave& manager, SaveWriter& writer) const {
  // Writing walks the manager's registry, which a save leaves as it is.
  const_cast<SceneAutoSave&>(manager).WritePayload(writer);
}

void SceneSaveSerializer::ReadIntoOf(SaveReader& reader, SceneAutoSave& manager) const {
  manager.ReadPayload(reader);
}

}  // namespace save
