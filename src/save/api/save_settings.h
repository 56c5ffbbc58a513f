#pragma once
// Save identifiers and the per-call settings of the save store. An identifier is a path (relative to the
// save folder, absolute, or a web address), optionally followed by '?' and name=value parameters joined
// by '&', which can name the entry tag and override settings: "progress.sav?tag=Lamp".

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace save {

enum class SaveLocation : int {
  PlayerPrefs = 0,  ///< one preferences key per save, holding the Base64 text of its bytes
  File = 1,         ///< a file under the save folder
  Resources = 2,    ///< a read-only data file shipped with the game
  Memory = 3,       ///< bytes kept by the back-end itself
};

enum class PathType : int { File = 0, Folder = 1, WebAddress = 2 };

/// Identifier parameter names that others speak too: the web client sends its form fields under them.
struct SaveParameterNames {
  static constexpr std::string_view kTag = "tag";
  static constexpr std::string_view kPassword = "password";     ///< the second name of the password
  static constexpr std::string_view kWebFilename = "filename";  ///< the first name of the web file name
};

/// The engine's numbers of the platforms the store treats apart. This build runs as a desktop player;
/// tests may pretend otherwise.
struct SavePlatform {
  static constexpr int kMacEditor = 0, kMacPlayer = 1, kWindowsPlayer = 2, kWebPlayerMac = 3,
                       kWebPlayerWindows = 5, kWindowsEditor = 7, kIPhone = 8, kAndroid = 11,
                       kLinuxPlayer = 13, kBrowser = 17, kStoreX86 = 18, kStoreArm = 20, kPhoneStore = 21;
  static inline int current = kLinuxPlayer;

  /// Web players: the preferences stand in for the file system.
  static bool HasNoFiles() {
    return current == kWebPlayerMac || current == kWebPlayerWindows || current == kBrowser;
  }
  /// Store apps: no base folder, full paths are bare file names.
  static bool HasNoBaseFolder() { return current >= kStoreX86 && current <= kPhoneStore; }
};

struct SaveSettings;

/// An identifier taken apart.
struct SavePathInfo {
  static constexpr std::string_view kSeparator = "/";

  std::string identifier;    ///< the whole identifier, unchanged
  std::string baseFolder;    ///< what relative paths are joined to; empty for absolute identifiers
  std::string folder;        ///< the directory part of the path
  std::string fileName;      ///< without extension; empty for folders
  std::string extension;     ///< with its dot, or empty
  std::string tag;           ///< the entry tag
  std::string relativePath;  ///< folder, separator, file name and extension: the key in the preferences
  std::string fullPath;      ///< the path of the file back-end
  PathType pathType = PathType::File;
  bool isAbsolute = false;
  /// The identifier had more than one '?': its parameters, the tag among them, were not read.
  bool hasExtraQuestionMarks = false;

  /// Unset, as in settings that have no identifier yet.
  SavePathInfo() = default;
  /// Parses `identifier`; its parameters change `settings`, except the tag, which lands here. The tag
  /// of `settings` stands when the identifier names none.
  SavePathInfo(std::string_view identifier, SaveSettings& settings, bool applyParameters = true);

  bool HasTag() const { return !tag.empty(); }
  bool IsFile() const { return pathType == PathType::File; }
  bool IsFolder() const { return pathType == PathType::Folder; }
  bool IsWebAddress() const { return pathType == PathType::WebAddress; }
  /// Whether the path can be used on the file system: false for a relative path while the save folder
  /// is unknown (no home is open), whose full path would otherwise hang from the root.
  bool HasKnownFolder() const {
    return isAbsolute || IsWebAddress() || !baseFolder.empty() || SavePlatform::HasNoBaseFolder();
  }

  std::string GetFolderPath() const;
  /// Folder and file name without extension, no leading '/': the name of a shipped data file.
  std::string GetResourcePath() const;
  /// Where the data of `location` lives: the preferences key, the file path, or nothing.
  std::string GetLocationPath(int location) const;

  static std::string GetBaseFolder();
  static PathType GetPathType(std::string_view path);
  static bool IsWebAddress(std::string_view path);
  static bool IsAbsolutePath(std::string_view path);
  static bool EndsWithSeparator(std::string_view path);
};

/// Everything one save store call needs. Built fresh for each call from the project defaults and the
/// identifier; a caller's settings are copied, never changed.
struct SaveSettings {
  SaveSettings();
  explicit SaveSettings(std::string_view identifier);
  explicit SaveSettings(SaveLocation location);

  SaveSettings Clone() const { return *this; }
  /// A copy whose path is parsed afresh from `identifier`, keeping this tag unless the identifier names one.
  SaveSettings CloneWithIdentifier(std::string_view identifier) const;
  /// Fills the store's registry when it is empty, then takes the location, stream mode, encryption and
  /// web fields from the project defaults again.
  void ApplyProjectDefaults();

  const std::string& tag() const { return pathInfo.tag; }
  void set_tag(std::string_view tag) { pathInfo.tag = tag; }
  bool IsImageFile() const;
  /// `meshFlagCount`, then the seven mesh flags as 0 or 1: the head of a mesh payload.
  std::array<std::uint8_t, 8> GetMeshFlagBytes() const;
  void SetMeshFlags(std::span<const bool> flags);

  SavePathInfo pathInfo;
  SaveLocation saveLocation;
  int streamMode;  ///< 0: the whole data passes through memory; 1: through a temporary file
  bool encrypt;
  std::string encryptionPassword;
  int encryptionType;  ///< 0: AES; any other value: the XOR scheme
  std::string webUsername;
  std::string webPassword;
  std::string webFilename;
  bool saveNormals = true, saveUV = true, saveUV2 = true, saveTangents = true, saveSubmeshes = true,
       saveSkinning = true, saveColors = true;
  std::uint8_t meshFlagCount = 7;
  int writeMode = 0;  ///< 0: replace the data; 1: append to it
  int bufferSize;     ///< bytes
};

/// The project defaults that every new SaveSettings starts from.
struct SaveProjectDefaults {
  SaveLocation saveLocation = SaveLocation::File;
  int streamMode = 0;
  std::string windowsFolder;
  std::string macFolder;
  bool encrypt = false;
  std::string encryptionPassword;  ///< from data/settings.yaml
  int encryptionType = 0;
  std::string webUsername;  ///< from data/settings.yaml
  std::string webPassword;  ///< from data/settings.yaml
  std::string webFilename = "windlass.sav";
  int bufferSize = 4098;  ///< 4098, not 4096
};

}  // namespace save
