#pragma once

#include "save/toolkit/scene_save.h"
#include "save/types/object_serializer.h"

namespace save {

/// A whole scene as one value: the payload that its manager writes and reads. A scene cannot be read as
/// a new value, only into its manager.
class SceneSaveSerializer final : public SaveObjectSerializer<SceneAutoSave> {
 public:
  SceneSaveSerializer();
  /// Moves to the end of the entry and gives none.
  engine::Ref<SceneAutoSave> ReadValue(SaveReader& reader) const override;

 protected:
  void WriteOf(const SceneAutoSave& manager, SaveWriter& writer) const override;
  void ReadIntoOf(SaveReader& reader, SceneAutoSave& manager) const override;
};

}  // namespace save
