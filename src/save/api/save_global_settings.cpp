/*
 * Keeps one set of save defaults for the whole process. The first call to Defaults fills it from
 * the current world's settings or, without a world, from the shipped settings file; Start then
 * copies a scene component's fields over it. Readers of the save location get PlayerPrefs wherever
 * the platform has no files.
 */
#include "save/api/save_global_settings.h"

#include <string>

#include "engine/core/binding.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/platform/debug.h"
#include "engine/platform/document.h"
#include "engine/platform/source_tree.h"

namespace save {

using engine::Debug;

namespace {
struct DefaultsState {
  SaveProjectDefaults values;
  bool loaded = false;
};
DefaultsState& State() {
  static DefaultsState state;
  return state;
}
}  // namespace

void SaveGlobalSettings::Start() {
  // This call already goes through Defaults, so the settings are loaded before the fields below
  // replace them, passwords and user name included.
  SetDefaultSaveLocation(SavePlatform::HasNoFiles() ? SaveLocation::PlayerPrefs : saveLocation);
  SaveProjectDefaults& defaults = Defaults();
  defaults.streamMode = streamMode;
  defaults.windowsFolder = windowsFolder;
  defaults.macFolder = macFolder;
  defaults.encrypt = encrypt;
  defaults.encryptionPassword = encryptionPassword;
  defaults.encryptionType = encryptionType;
  defaults.webUsername = webUsername;
  defaults.webPassword = webPassword;
  defaults.bufferSize = bufferSize;
}

std::filesystem::path SaveGlobalSettings::ShippedSettingsFile() {
  return engine::SourceTree() / "data" / "settings.yaml";
}

SaveProjectDefaults& SaveGlobalSettings::Defaults() {
  DefaultsState& state = State();
  if (!state.loaded) {
    // Set before the attempt, so a failed load is logged once and not tried again; the values then
    // keep whatever was read before the error.
    state.loaded = true;
    try {
      if (const engine::World* world = engine::World::currentOrNull()) {
        LoadProjectDefaults(world->settings().save);
      } else {
        const engine::DataNode root = engine::ParseDataFile(ShippedSettingsFile(), "settings.yaml");
        if (const engine::DataNode* section = root.Find("save")) LoadProjectDefaults(*section);
      }
    } catch (const engine::DataError& error) {
      Debug::LogError(std::string("The save store's settings could not be read, so saves have no default "
                                  "password: ") +
                      error.what());
    }
  }
  return state.values;
}

void SaveGlobalSettings::LoadProjectDefaults(const engine::DataNode& section) {
  DefaultsState& state = State();
  // Marks a direct call as the load too, or the next Defaults would read the settings again over
  // these values.
  state.loaded = true;
  // An empty section is valid and changes nothing.
  if (section.IsNull()) return;
  if (section.kind != engine::DataNode::Kind::Map) throw section.Error("the save section must be a map");
  for (const auto& [key, value] : section.entries) {
    if (key == "encryptionPassword") {
      state.values.encryptionPassword = value.AsString();
    } else if (key == "webUsername") {
      state.values.webUsername = value.AsString();
    } else if (key == "webPassword") {
      state.values.webPassword = value.AsString();
    } else {
      // Entries visited before the unknown key have already been stored when this throws.
      throw value.Error("unknown save setting \"" + key + "\"");
    }
  }
}

SaveLocation SaveGlobalSettings::GetDefaultSaveLocation() {
  // The platform is checked on every read, so even after SetDefaultSaveLocation(File) a platform
  // without files still answers PlayerPrefs.
  return SavePlatform::HasNoFiles() ? SaveLocation::PlayerPrefs : Defaults().saveLocation;
}

void SaveGlobalSettings::SetDefaultSaveLocation(SaveLocation location) { Defaults().saveLocation = location; }

}  // namespace save

ENUM(save::SaveLocation, PlayerPrefs, File, Resources, Memory);
COMPONENT(save::SaveGlobalSettings,
          FIELDS(saveLocation, streamMode, windowsFolder, macFolder, encrypt, encryptionPassword,
                 encryptionType, webUsername, webPassword, bufferSize));
