/*
 * Takes save identifiers apart into a path, a tag and setting overrides, and builds the settings
 * that a store call works with. A SaveSettings is filled from the project defaults first; then the
 * identifier is parsed and its parameters are written over those values. The parser gets the
 * settings by reference because it reads the earlier tag from them and also changes them. The path
 * is worked out before the parameters are read, so no parameter can move it. The rest derives
 * storage paths from the parsed pieces and turns mesh flags into payload bytes and back.
 */
#include "save/api/save_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "engine/core/errors.h"
#include "engine/platform/debug.h"
#include "engine/platform/home.h"
#include "save/api/save_global_settings.h"
#include "save/api/save_store.h"

namespace save {
namespace {

using engine::Debug;

// Matched exactly, since parameter values are not lowered: "True" is refused.
constexpr std::string_view kTrue = "true", kFalse = "false";

// What a parameter name resolves to. Several names may share one value, so ApplyParameter handles
// a setting once however it was spelled.
enum class Parameter {
  Tag,
  Encrypt,
  EncryptionType,
  Location,
  EncryptionPassword,
  WebUsername,
  WebPassword,
  WebFilename,
  SaveNormals,
  SaveUV,
  SaveUV2,
  SaveTangents,
  Ignored,
};

/// Parameter names, lower case; where a setting has several, their order matters to the web client.
constexpr std::pair<std::string_view, Parameter> kParameters[] = {
    {SaveParameterNames::kTag, Parameter::Tag},
    {"encrypt", Parameter::Encrypt},
    {"encryptiontype", Parameter::EncryptionType},
    {"encryption", Parameter::EncryptionType},
    {"location", Parameter::Location},
    {"encryptionpassword", Parameter::EncryptionPassword},
    {SaveParameterNames::kPassword, Parameter::EncryptionPassword},
    {"webusername", Parameter::WebUsername},
    {"username", Parameter::WebUsername},
    {"webpassword", Parameter::WebPassword},
    {"webpass", Parameter::WebPassword},
    {SaveParameterNames::kWebFilename, Parameter::WebFilename},
    {"webfilename", Parameter::WebFilename},
    {"webfile", Parameter::WebFilename},
    {"savenormals", Parameter::SaveNormals},
    {"saveuv", Parameter::SaveUV},
    {"saveuv2", Parameter::SaveUV2},
    {"savetangents", Parameter::SaveTangents},
    {"comment", Parameter::Ignored},
};
// Stops the build when a name is added or removed without a look at the count, as the table's
// order is relied on elsewhere.
static_assert(std::size(kParameters) == 19);

// The digits are the numeric values of SaveLocation, so "location=1" and "location=file" both
// select File.
constexpr std::pair<std::string_view, SaveLocation> kLocations[] = {
    {"playerprefs", SaveLocation::PlayerPrefs},
    {"prefs", SaveLocation::PlayerPrefs},
    {"0", SaveLocation::PlayerPrefs},
    {"file", SaveLocation::File},
    {"1", SaveLocation::File},
    {"resources", SaveLocation::Resources},
    {"2", SaveLocation::Resources},
    {"memory", SaveLocation::Memory},
    {"3", SaveLocation::Memory},
};

constexpr std::pair<std::string_view, int> kEncryptionTypes[] = {{"aes", 0}, {"0", 0}, {"xor", 1}, {"1", 1}};

// Linear search that returns the first match, or nullopt for an unknown key. The comparison is
// case sensitive, so callers lower the key themselves where case should not matter.
template <class Table>
auto Lookup(const Table& table, std::string_view key) -> std::optional<decltype(table[0].second)> {
  for (const auto& [name, value] : table)
    if (name == key) return value;
  return std::nullopt;
}

// Any other value, the empty one included, is logged and leaves the field as it was.
void SetBool(bool& field, std::string_view name, std::string_view value) {
  if (value == kTrue) {
    field = true;
  } else if (value == kFalse) {
    field = false;
  } else {
    Debug::LogError("The save identifier parameter '" + std::string(name) + "' takes true or false, not '" +
                    std::string(value) + "'.");
  }
}

/// `name` is already lower case. The tag goes to the path being parsed, everything else to the settings.
void ApplyParameter(SaveSettings& settings, SavePathInfo& info, std::string_view name,
                    std::string_view value) {
  const std::optional<Parameter> parameter = Lookup(kParameters, name);
  // An unknown name costs only its own pair: the caller's loop goes on with the next one.
  if (!parameter) {
    Debug::LogError("Unknown save identifier parameter '" + std::string(name) + "'.");
    return;
  }
  switch (*parameter) {
    case Parameter::Tag:
      // Replaces the tag taken over from the settings. "tag=" gives an empty value, which clears
      // it, so HasTag turns false.
      info.tag = value;
      break;
    case Parameter::Encrypt:
      SetBool(settings.encrypt, name, value);
      break;
    case Parameter::EncryptionType:
      // Names are lowered but values are not: "aes" is found, while "AES" is logged and the
      // earlier type stays.
      if (auto type = Lookup(kEncryptionTypes, value)) {
        settings.encryptionType = *type;
      } else {
        Debug::LogError("The save identifier parameter '" + std::string(name) + "' takes aes or xor.");
      }
      break;
    case Parameter::Location:
      if (auto location = Lookup(kLocations, value)) {
        settings.saveLocation = *location;
      } else {
        Debug::LogError("The save identifier parameter '" + std::string(name) +
                        "' names no save location: '" + std::string(value) + "'.");
      }
      break;
    case Parameter::EncryptionPassword:
      // Sets the password alone. Whether data is encrypted still depends on the encrypt field,
      // from its own parameter or the defaults.
      settings.encryptionPassword = value;
      break;
    case Parameter::WebUsername:
      settings.webUsername = value;
      break;
    case Parameter::WebPassword:
      settings.webPassword = value;
      break;
    case Parameter::WebFilename:
      settings.webFilename = value;
      break;
    case Parameter::SaveNormals:
      SetBool(settings.saveNormals, name, value);
      break;
    case Parameter::SaveUV:
      SetBool(settings.saveUV, name, value);
      break;
    case Parameter::SaveUV2:
      SetBool(settings.saveUV2, name, value);
      break;
    case Parameter::SaveTangents:
      SetBool(settings.saveTangents, name, value);
      break;
    case Parameter::Ignored:
      break;
  }
}

// Both slashes count on every platform, so identifiers split the same way wherever they were
// written.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Ignores case in `path` only; `letters` must already be lower case. The size test keeps the loop
// inside a short path.
bool StartsWithLetters(std::string_view path, std::string_view letters) {
  if (path.size() < letters.size()) return false;
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(path[i])) != letters[i]) return false;
  return true;
}

/// The directory part of a path: everything before its last separator, less trailing separators, except
/// that a root stays itself.
std::string_view DirectoryName(std::string_view path) {
  // For "a/b//c.sav" the last separator is at 4, which leaves "a/b/" and, once trimmed, "a/b". For
  // "/c.sav" nothing is left before the separator, so the "/" itself is returned.
  const std::size_t last = path.find_last_of("/\\");
  if (last == std::string_view::npos) return {};
  std::string_view directory = path.substr(0, last);
  while (directory.size() > 1 && IsSeparator(directory.back())) directory.remove_suffix(1);
  return directory.empty() ? path.substr(0, 1) : directory;
}

// Empty for a path that ends in a separator, such as "levels/".
std::string_view FileNameOf(std::string_view path) {
  const std::size_t last = path.find_last_of("/\\");
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

// Cuts at any one character of `separators` and keeps empty pieces, so the result has one piece
// more than there are separators and is never empty. "tag=Lamp&encrypt=true" cut at "=&" gives
// four pieces. They are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find_first_of(separators, from);
    pieces.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return pieces;
    from = at + 1;
  }
}

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return lower;
}

/// The settings that a new object takes from the project defaults and that applying them takes again.
void CopyProjectDefaults(SaveSettings& settings) {
  // The buffer size, write mode and mesh flags are not taken here, so applying the defaults again
  // leaves them alone.
  const SaveProjectDefaults& defaults = SaveGlobalSettings::Defaults();
  settings.saveLocation = SaveGlobalSettings::GetDefaultSaveLocation();
  settings.streamMode = defaults.streamMode;
  settings.encrypt = defaults.encrypt;
  settings.encryptionPassword = defaults.encryptionPassword;
  settings.encryptionType = defaults.encryptionType;
  settings.webUsername = defaults.webUsername;
  settings.webPassword = defaults.webPassword;
  settings.webFilename = defaults.webFilename;
}

}  // namespace

// ---- SavePathInfo -------------------------------------------------------------------------------------

SavePathInfo::SavePathInfo(std::string_view id, SaveSettings& settings, bool applyParameters) {
  // The save folder stands as the result until a path replaces it; an empty identifier returns
  // with just that.
  baseFolder = GetBaseFolder();
  relativePath = fullPath = baseFolder;
  pathType = PathType::Folder;
  if (id.empty()) return;  // the save folder itself

  isAbsolute = IsAbsolutePath(id);
  identifier = id;
  // An absolute path is never joined to the save folder. GetFolderPath and HasKnownFolder rely on
  // isAbsolute for this case.
  if (isAbsolute) baseFolder.clear();

  const std::vector<std::string_view> pieces = Split(id, "?");
  const std::string_view path = pieces[0];
  // Reached by an identifier such as "?tag=Lamp". GetPathType looks at the last character, so it
  // must not get an empty path.
  if (path.empty()) throw engine::IndexOutOfRangeException("A save identifier needs a path before its '?'.");

  pathType = GetPathType(path);
  folder = DirectoryName(path);
  const std::string_view name = FileNameOf(path);
  const std::size_t dot = name.rfind('.');
  // Without a dot, rfind gives npos and substr keeps the whole name. A folder path leaves fileName
  // empty.
  if (pathType != PathType::Folder) fileName = name.substr(0, dot);
  // "lamp.sav" gives ".sav" and "a.b.sav" also ".sav", as the last dot counts. A lone trailing dot
  // gives no extension and is dropped from the rebuilt paths.
  extension = dot == std::string_view::npos || dot + 1 == name.size() ? std::string_view() : name.substr(dot);

  // Tested first, so on these platforms even an absolute path shrinks to its bare file name; web
  // addresses are exempt.
  if (pathType != PathType::WebAddress && SavePlatform::HasNoBaseFolder()) {
    fullPath = fileName + extension;
  } else if (isAbsolute || pathType == PathType::WebAddress) {
    fullPath = path;
  } else if (!folder.empty()) {
    // With base "/home/saves", "levels/lamp.sav" becomes "/home/saves/levels/lamp.sav". The folder
    // "levels/" has no name or extension and becomes "/home/saves/levels/", keeping its final
    // separator.
    fullPath = Joined({baseFolder, kSeparator, folder, kSeparator, fileName, extension});
  } else {
    fullPath = Joined({baseFolder, kSeparator, fileName, extension});
  }
  relativePath = folder.empty() ? fileName + extension : Joined({folder, kSeparator, fileName, extension});
  // Must come before the parameters, whose tag replaces this one. When settings are cloned, they
  // still hold the old path info here, which is how the old tag carries over.
  tag = settings.tag();

  if (pieces.size() == 1) return;
  if (pieces.size() > 2) {
    hasExtraQuestionMarks = true;
    // The identifier itself is not logged: its parameters may carry a password.
    Debug::LogError(
        "A save identifier holds more than one '?', so its parameters, its tag among them, are ignored.");
    return;
  }
  // Names and values end up alternating: even positions are names, odd ones values. Since '=' and
  // '&' both cut, a value can hold neither.
  const std::vector<std::string_view> items = Split(pieces[1], "=&");
  if (items.size() % 2 != 0)
    Debug::LogError("The parameters of a save identifier do not come in name=value pairs.");
  if (!applyParameters) return;
  for (std::size_t i = 0; i < items.size(); i += 2) {
    // Earlier pairs have already been applied when this throws: "a.sav?tag=Lamp&encrypt" sets the
    // tag, then fails on "encrypt". A bare "a.sav?" fails too, as its one piece is an empty name.
    if (i + 1 == items.size())
      throw engine::IndexOutOfRangeException("The last parameter of a save identifier has no value.");
    ApplyParameter(settings, *this, Lowered(items[i]), items[i + 1]);
  }
}

// Has no trailing separator after a named folder, unlike the fullPath of a folder identifier.
std::string SavePathInfo::GetFolderPath() const {
  if (isAbsolute) return folder;
  return folder.empty() ? baseFolder : Joined({baseFolder, kSeparator, folder});
}

std::string SavePathInfo::GetResourcePath() const {
  if (folder.empty()) return fileName;
  std::string path = Joined({folder, kSeparator, fileName});
  // "/levels/one.bytes" has the folder "/levels", so the joined "/levels/one" becomes
  // "levels/one".
  path.erase(0, path.find_first_not_of('/'));
  return path;
}

// `location` is a plain int, and numbers other than those of PlayerPrefs and File give an empty
// path. A web address wins over any location.
std::string SavePathInfo::GetLocationPath(int location) const {
  if (IsWebAddress()) return fullPath;
  if (location == int(SaveLocation::PlayerPrefs)) return relativePath;
  if (location == int(SaveLocation::File)) return fullPath;
  return {};
}

std::string SavePathInfo::GetBaseFolder() {
  if (SavePlatform::HasNoBaseFolder()) return {};
  const SaveProjectDefaults& defaults = SaveGlobalSettings::Defaults();
  const int platform = SavePlatform::current;
  // A configured folder counts only on its own platform, player or editor; elsewhere the home's
  // data path is used.
  if (!defaults.windowsFolder.empty() &&
      (platform == SavePlatform::kWindowsPlayer || platform == SavePlatform::kWindowsEditor))
    return defaults.windowsFolder;
  if (!defaults.macFolder.empty() &&
      (platform == SavePlatform::kMacPlayer || platform == SavePlatform::kMacEditor))
    return defaults.macFolder;
  // Read every time, not cached: the home folder may be opened again elsewhere.
  return engine::Home::PersistentDataPath().string();
}

PathType SavePathInfo::GetPathType(std::string_view path) {
  // Checked before the separator, so an address ending in '/' is still a web address and not a
  // folder.
  if (IsWebAddress(path)) return PathType::WebAddress;
  return EndsWithSeparator(path) ? PathType::Folder : PathType::File;
}

bool SavePathInfo::IsWebAddress(std::string_view path) {
  // At least one character must follow the colon: "http:" alone is a path, "HTTP:x" an address.
  return (path.size() > 5 && StartsWithLetters(path, "http") && path[4] == ':') ||
         (path.size() > 6 && StartsWithLetters(path, "https") && path[5] == ':');
}

bool SavePathInfo::IsAbsolutePath(std::string_view path) {
  // Accepts a leading separator or a drive form such as "C:/saves". "C:" and "C:lamp.sav" count as
  // relative.
  if (!path.empty() && IsSeparator(path[0])) return true;
  return path.size() > 2 && path[1] == ':' && IsSeparator(path[2]);
}

bool SavePathInfo::EndsWithSeparator(std::string_view path) {
  if (path.empty()) throw engine::IndexOutOfRangeException("An empty path has no last character.");
  return IsSeparator(path.back());
}

// ---- SaveSettings ---------------------------------------------------------------------------------------

SaveSettings::SaveSettings() {
  CopyProjectDefaults(*this);
  bufferSize = SaveGlobalSettings::Defaults().bufferSize;
  ApplyProjectDefaults();
}

// The delegated constructor has to finish first, so that identifier parameters land on top of the
// defaults.
SaveSettings::SaveSettings(std::string_view identifier) : SaveSettings() {
  pathInfo = SavePathInfo(identifier, *this);
}

SaveSettings::SaveSettings(SaveLocation location) : SaveSettings() { saveLocation = location; }

SaveSettings SaveSettings::CloneWithIdentifier(std::string_view identifier) const {
  SaveSettings copy = *this;
  // Parsed against the copy, so parameters change the copy and this object stays as it is.
  copy.pathInfo = SavePathInfo(identifier, copy);
  return copy;
}

// Call it before an identifier is parsed, not after: it overwrites the location, encryption and
// web fields that parameters may have set.
void SaveSettings::ApplyProjectDefaults() {
  if (!SaveStore::initialised) SaveStore::Init();
  CopyProjectDefaults(*this);
}

bool SaveSettings::IsImageFile() const {
  const std::string lower = Lowered(pathInfo.extension);
  return lower == ".png" || lower == ".jpg" || lower == ".jpeg";
}

// The order after the count must match the one SetMeshFlags reads: normals, UV, UV2, tangents,
// submeshes, skinning, colors.
std::array<std::uint8_t, 8> SaveSettings::GetMeshFlagBytes() const {
  return {meshFlagCount,
          std::uint8_t(saveNormals),
          std::uint8_t(saveUV),
          std::uint8_t(saveUV2),
          std::uint8_t(saveTangents),
          std::uint8_t(saveSubmeshes),
          std::uint8_t(saveSkinning),
          std::uint8_t(saveColors)};
}

// Takes the flags without the leading count byte. Fewer than four change nothing; with four to
// six, the flags that are absent keep their present values. Five flags, for example, set
// everything up to submeshes and leave skinning and colors.
void SaveSettings::SetMeshFlags(std::span<const bool> flags) {
  const std::size_t count = flags.size();
  if (count < 4) return;
  saveNormals = flags[0];
  saveUV = flags[1];
  saveUV2 = flags[2];
  saveTangents = flags[3];
  if (count >= 5) saveSubmeshes = flags[4];
  if (count >= 6) saveSkinning = flags[5];
  if (count == 7) saveColors = flags[6];
  if (count > 7)
    Debug::LogError("A mesh payload holds " + std::to_string(count) +
                    " flags, more than the seven a mesh has.");
}

}  // namespace save
