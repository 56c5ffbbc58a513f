#pragma once
// SaveGlobalSettings: the project defaults that every new SaveSettings starts from, and a component that
// a scene may hold to set them when it starts. No shipped scene holds one, so the defaults stay those of
// SaveProjectDefaults, with the password and web credentials of data/settings.yaml.

#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/document_fwd.h"
#include "save/api/save_settings.h"

namespace save {

class SaveGlobalSettings : public engine::MonoBehaviour {
 public:
  SaveLocation saveLocation = SaveLocation::PlayerPrefs;
  int streamMode = 0;
  std::string windowsFolder;
  std::string macFolder;
  bool encrypt = false;
  std::string encryptionPassword;
  int encryptionType = 0;
  std::string webUsername;
  std::string webPassword;
  int bufferSize = 4098;

  /// Copies these fields into the project defaults.
  void Start();

  /// The project defaults. On first use they take the `save:` section of the running world's settings,
  /// or without a world that of the shipped data/settings.yaml, unless LoadProjectDefaults came first.
  /// The password and the web credentials are settings of the game, never logged.
  static SaveProjectDefaults& Defaults();
  /// Takes the password and web credentials from a `save:` section; a null section leaves them empty.
  static void LoadProjectDefaults(const engine::DataNode& section);
  /// The shipped data/settings.yaml.
  static std::filesystem::path ShippedSettingsFile();

  static SaveLocation GetDefaultSaveLocation();
  static void SetDefaultSaveLocation(SaveLocation location);
};

}  // namespace save
