// The store's operations on save data as plain bytes, on entries of any type and on folders.

#include <filesystem>

#include "engine/platform/debug.h"
#include "engine/services/www.h"
#include "save/api/save_store.h"
#include "save/storage/file_system.h"
#include "save/types/serializer.h"

namespace save {

using engine::Debug;

namespace {

// Returns a view over the text's own memory, without a copy, so the text must outlive its use. The
// text overloads below meet this by storing the bytes before they return.
std::span<const std::uint8_t> BytesOfText(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The last piece of a path split at both kinds of separator.
std::string BareName(const std::string& path) {
  // For "saves/slots/a.sav" the last separator is at index 11, which leaves "a.sav". A path
  // without a separator comes back whole, and one that ends with a separator gives an empty name.
  const std::size_t last = path.find_last_of("/\\");
  return last == std::string::npos ? path : path.substr(last + 1);
}

constexpr std::string_view kAllEntries = "*";

}  // namespace

// ---- Raw data -----------------------------------------------------------------------------------------

void SaveStore::StoreRaw(std::span<const std::uint8_t> bytes, SaveSettings settings, int writeMode) {
  // The mode must be set before the settings move into the writer. The callers in this file pass 0
  // to replace the data and 1 to append to it.
  settings.writeMode = writeMode;
  SaveWriter writer(std::move(settings));
  writer.WriteRaw(bytes);
  // Raw bytes carry no tagged entry, so the storage is stored directly instead of through the
  // writer's Save(), which the entry saves use.
  writer.storage().Store();
}

void SaveStore::SaveRaw(std::span<const std::uint8_t> bytes, std::string_view identifier) {
  StoreRaw(bytes, SaveSettings(identifier), 0);
}
void SaveStore::SaveRaw(std::span<const std::uint8_t> bytes, std::string_view identifier,
                        const SaveSettings& settings) {
  // The clone takes the new identifier, so the caller's settings object stays as it was and can
  // serve several calls.
  StoreRaw(bytes, settings.CloneWithIdentifier(identifier), 0);
}
void SaveStore::SaveRaw(std::string_view text, std::string_view identifier) {
  SaveRaw(BytesOfText(text), identifier);
}
void SaveStore::SaveRaw(std::string_view text, std::string_view identifier, const SaveSettings& settings) {
  SaveRaw(BytesOfText(text), identifier, settings);
}

void SaveStore::AppendRaw(std::span<const std::uint8_t> bytes, std::string_view identifier) {
  StoreRaw(bytes, SaveSettings(identifier), 1);
}
void SaveStore::AppendRaw(std::span<const std::uint8_t> bytes, std::string_view identifier,
                          const SaveSettings& settings) {
  StoreRaw(bytes, settings.CloneWithIdentifier(identifier), 1);
}
void SaveStore::AppendRaw(std::string_view text, std::string_view identifier) {
  AppendRaw(BytesOfText(text), identifier);
}
void SaveStore::AppendRaw(std::string_view text, std::string_view identifier, const SaveSettings& settings) {
  AppendRaw(BytesOfText(text), identifier, settings);
}

Bytes SaveStore::LoadRaw(std::string_view identifier) {
  // The braces matter: with parentheses this line would declare a function named reader instead of
  // opening one. The identifier's tag is not used here, as the result is the whole data.
  SaveReader reader{SaveSettings(identifier)};
  return reader.storage().ReadAllBytes();
}
Bytes SaveStore::LoadRaw(std::string_view identifier, const SaveSettings& settings) {
  SaveReader reader(settings.CloneWithIdentifier(identifier));
  return reader.storage().ReadAllBytes();
}

// ---- Pictures and sounds ------------------------------------------------------------------------------

namespace {
std::string LowerExtension(const SaveSettings& settings) {
  std::string extension = settings.pathInfo.extension;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII bytes.
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}
constexpr std::string_view kPngExtension = ".png";
// Kept in lower case with the dot, since they are compared with the result of LowerExtension.
constexpr std::string_view kDesktopLessAudio = ".mp3", kMobileLessAudio = ".ogg";
constexpr std::string_view kFileAddress = "file://";
}  // namespace

void SaveStore::SaveImage(const engine::Ref<engine::Texture2D>& texture, std::string_view identifier) {
  SaveSettings settings(identifier);
  if (LowerExtension(settings) != kPngExtension)
    Debug::LogError("Pictures are saved as PNG files; this identifier names a file of another kind.");
  // The bytes are PNG whatever the identifier says, so "shot.jpg" would also receive PNG data. The
  // texture must not be null.
  const std::vector<std::uint8_t> png = texture->EncodeToPNG();
  StoreRaw(png, std::move(settings), 0);
}

engine::Ref<engine::Texture2D> SaveStore::LoadImage(std::string_view identifier) {
  SaveSettings settings(identifier);
  // This check and the next only log. The read still goes ahead, so a missing file raises from the
  // reader as in the other loads.
  if (SavePlatform::HasNoFiles()) Debug::LogError("Web players cannot load pictures from the save store.");
  if (!settings.IsImageFile())
    Debug::LogError(
        "Only PNG and JPEG files load as pictures; this identifier names a file of another kind.");
  SaveReader reader(std::move(settings));
  return TextureFromBytes(reader.storage().ReadAllBytes());
}

engine::Ref<engine::Texture2D> SaveStore::TextureFromBytes(std::span<const std::uint8_t> bytes) {
  // Starts as a 1 by 1 placeholder that the decoder fills. The caller gets this object even when
  // decoding fails, so a null test does not reveal a bad picture.
  engine::Ref<engine::Texture2D> texture = engine::Texture2D::Create(1, 1);
  if (!texture->LoadImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end())))
    Debug::LogError("The loaded bytes are no picture, so the texture stays empty.");
  return texture;
}

engine::Ref<engine::AudioClip> SaveStore::LoadAudio(std::string_view identifier) {
  const SaveSettings settings(identifier);
  const int platform = SavePlatform::current;
  // The platform and extension checks only log; the request below is made in every case, and its
  // own error decides the result.
  if (SavePlatform::HasNoFiles()) Debug::LogError("Web players cannot load sounds from the save store.");
  const std::string extension = LowerExtension(settings);
  if (extension == kDesktopLessAudio &&
      (platform == SavePlatform::kMacPlayer || platform == SavePlatform::kWindowsPlayer))
    Debug::LogError("MP3 sounds do not load on desktop players.");
  if (extension == kMobileLessAudio &&
      (platform == SavePlatform::kIPhone || platform == SavePlatform::kAndroid))
    Debug::LogError("Ogg sounds do not load on phones and tablets.");
  const engine::WWW download(std::string(kFileAddress) + settings.pathInfo.fullPath);
  // A file address is read at once; the wait only covers a download that is not.
  while (!download.isDone()) continue;
  // A failed request gives an empty reference instead of an exception, so callers must test the
  // clip before using it.
  if (!download.error().empty()) {
    Debug::LogError(download.error());
    return {};
  }
  return download.GetAudioClip();
}

// ---- Entries of any type ------------------------------------------------------------------------------

SaveValue SaveStore::LoadObject(std::string_view identifier) {
  SaveReader reader{SaveSettings(identifier)};
  return reader.ReadObjectByTag(reader.settings().tag());
}
SaveValue SaveStore::LoadObject(std::string_view identifier, const SaveSettings& settings) {
  SaveReader reader(settings.CloneWithIdentifier(identifier));
  return reader.ReadObjectByTag(reader.settings().tag());
}

SaveDataSet SaveStore::LoadAll(std::string_view identifier) {
  // The tag is not passed on: a tag in the identifier does not narrow the result to one entry.
  SaveReader reader{SaveSettings(identifier)};
  return reader.ReadAll();
}
SaveDataSet SaveStore::LoadAll(std::string_view identifier, const SaveSettings& settings) {
  SaveReader reader(settings.CloneWithIdentifier(identifier));
  return reader.ReadAll();
}

std::vector<std::string> SaveStore::GetTags(std::string_view identifier) {
  SaveReader reader{SaveSettings(identifier)};
  return reader.GetTags();
}
std::vector<std::string> SaveStore::GetTags(std::string_view identifier, const SaveSettings& settings) {
  SaveReader reader(settings.CloneWithIdentifier(identifier));
  return reader.GetTags();
}

void SaveStore::BuildTagIndex(std::string_view identifier) {
  SaveReader reader{SaveSettings(identifier)};
  reader.BuildTagIndex();
}

// ---- Folders ------------------------------------------------------------------------------------------

std::vector<std::string> SaveStore::ListAt(const SaveSettings& settings, bool files,
                                           std::string_view pattern) {
  const SavePathInfo& path = settings.pathInfo;
  const char* what = files ? "files" : "folders";
  // This check and the folder check below log and carry on; only an unknown save folder ends the
  // listing early.
  if (settings.saveLocation == SaveLocation::PlayerPrefs || settings.saveLocation == SaveLocation::Resources)
    Debug::LogError(std::string("Only save folders on the disk can list their ") + what +
                    "; this location has none.");
  if (!path.IsFolder())
    Debug::LogError(std::string("To list ") + what +
                    ", name a folder: an identifier that ends with a separator.");
  std::vector<std::string> names;
  // Tested before GetFolderPath is asked for a path. The caller receives an empty list, the same
  // result as for an empty folder.
  if (!path.HasKnownFolder()) {
    Debug::LogError("There is no save folder, so nothing was listed: no home folder is open.");
    return names;
  }
  const std::filesystem::path folder = path.GetFolderPath();
  // The pattern applies to files only; a folder listing ignores it. Names keep the order in which
  // the file system returns them, as nothing is sorted here.
  for (const std::filesystem::path& entry :
       files ? SaveFileSystem::ListFiles(folder, pattern) : SaveFileSystem::ListFolders(folder))
    names.push_back(BareName(entry.string()));
  return names;
}

std::vector<std::string> SaveStore::GetFiles(std::string_view identifier) {
  return ListAt(SaveSettings(identifier), true, kAllEntries);
}
std::vector<std::string> SaveStore::GetFiles(std::string_view identifier, const SaveSettings& settings) {
  return ListAt(settings.CloneWithIdentifier(identifier), true, kAllEntries);
}
std::vector<std::string> SaveStore::GetFiles(std::string_view identifier, std::string_view pattern) {
  return ListAt(SaveSettings(identifier), true, pattern);
}
std::vector<std::string> SaveStore::GetFolders(std::string_view identifier) {
  return ListAt(SaveSettings(identifier), false, kAllEntries);
}
std::vector<std::string> SaveStore::GetFolders(std::string_view identifier, const SaveSettings& settings) {
  return ListAt(settings.CloneWithIdentifier(identifier), false, kAllEntries);
}

// ---- Type descriptions --------------------------------------------------------------------------------

std::uint8_t SaveStore::KindCode(const SaveTypeSerializer* serializer) {
  // The KindCodes overloads all take their codes from here, so each of them accepts a null
  // serializer.
  return serializer ? serializer->legacyCode() : SaveKind::kSingle;
}

std::array<std::uint8_t, 3> SaveStore::KindCodes(const SaveTypeSerializer* serializer) {
  return {SaveKind::kSingle, KindCode(serializer), SaveKind::kSingle};
}

std::array<std::uint8_t, 3> SaveStore::KindCodes(const SaveTypeSerializer* serializer, std::uint8_t kind) {
  return {kind, KindCode(serializer), SaveKind::kSingle};
}

std::array<std::uint8_t, 3> SaveStore::KindCodes(const SaveTypeSerializer* valueSerializer,
                                                 const SaveTypeSerializer* keySerializer, std::uint8_t kind) {
  // The key code comes before the value code, the reverse of the parameters here and of
  // DescribeType. To describe a dictionary from this array, pass element 2 as the value code and
  // element 1 as the key code.
  return {kind, KindCode(keySerializer), KindCode(valueSerializer)};
}

std::string SaveStore::DescribeType(std::uint8_t kind, std::uint8_t valueCode, std::uint8_t keyCode) {
  const SaveTypeSerializer* valueType = nullptr;
  const SaveTypeSerializer* keyType = nullptr;
  // The lookup below needs the registered serializers, and this may be the first call made to the
  // store.
  if (!initialised) Init();
  // The loop runs to the end without stopping at a match, so if two serializers shared a code the
  // later one would win. A code that nobody has leaves its pointer null.
  for (const SaveTypeSerializer* serializer : SaveTypeManager::All()) {
    if (serializer->legacyCode() == valueCode) valueType = serializer;
    if (serializer->legacyCode() == keyCode) keyType = serializer;
  }
  // An unknown value code gives an empty name instead of an error, so an array of an unknown type
  // reads "[]".
  const std::string value = valueType ? valueType->fullName() : std::string();
  if (kind == SaveKind::kSingle) return value;
  // A key code that matches a serializer makes this a dictionary whatever the kind says, so it is
  // tested before the array case. Only the single kind, handled above, ignores the key.
  if (keyType) return "Dictionary<" + keyType->fullName() + ", " + value + ">";
  if (kind == SaveKind::kArray) return value + "[]";
  return std::string(1, char(kind)) + "<" + value + ">";
}

}  // namespace save
