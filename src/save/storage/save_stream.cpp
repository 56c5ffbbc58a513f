/*
 * Implements the places save data can live: a preferences key, a file, shipped data and plain
 * memory. Create picks the back-end, whose constructor fills or opens stream_; a writer or reader
 * then works on that stream, and Store carries the bytes to their place. Preferences and memory
 * gather them through WorkingBytes, while files go through SaveFileSystem, by way of a temporary
 * file when streaming. The preferences and file back-ends also drop the tag index entry cached for
 * the data once it has changed. Back-ends keep a pointer to the settings, so these are read again
 * at Store.
 */
#include "save/storage/save_stream.h"

#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/platform/debug.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/source_tree.h"
#include "save/format/errors.h"
#include "save/format/tag_index.h"
#include "save/storage/base64.h"
#include "save/storage/file_system.h"

namespace save {
namespace {

using engine::Debug;
using engine::PlayerPrefs;

// A view without a copy, valid while `bytes` lives and is not resized.
std::string_view AsText(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

// ---- SaveStream -------------------------------------------------------------------------------------------

std::unique_ptr<SaveStream> SaveStream::Create(const SaveSettings& settings, bool forWriting) {
  // Checked before the location, so a web address works in memory whatever saveLocation says.
  if (settings.pathInfo.IsWebAddress()) return std::make_unique<MemorySaveStream>(settings);
  switch (settings.saveLocation) {
    case SaveLocation::PlayerPrefs:
      return std::make_unique<PlayerPrefsSaveStream>(settings, forWriting);
    case SaveLocation::File:
      if (SavePlatform::HasNoFiles()) {
        Debug::LogError("This platform keeps no files, so the save goes to the preferences instead.");
        return std::make_unique<PlayerPrefsSaveStream>(settings, forWriting);
      }
      return std::make_unique<FileSaveStream>(settings, forWriting);
    case SaveLocation::Resources:
      return std::make_unique<ResourcesSaveStream>(settings);
    case SaveLocation::Memory:
      return std::make_unique<MemorySaveStream>(settings);
  }
  return nullptr;
}

std::unique_ptr<SaveStream> SaveStream::CreateFromBytes(Bytes bytes) {
  return std::make_unique<MemorySaveStream>(std::move(bytes));
}

Bytes SaveStream::ReadAllBytes() {
  stream_->Seek(0);
  return ReadBytes(stream_->Length());
}

// A negative count reads nothing, and a short read shrinks the result to the bytes that came.
// Reading starts at the current position, which is why ReadAllBytes seeks to 0 first.
Bytes SaveStream::ReadBytes(std::int64_t count) {
  Bytes bytes(std::size_t(count > 0 ? count : 0));
  bytes.resize(stream_->Read(bytes.data(), bytes.size()));
  return bytes;
}

// Goes through the virtual ReadAllBytes, so a back-end that overrides it decides which bytes are
// written; CopyTo reads stream_ directly.
void SaveStream::WriteAllTo(ByteStream& target) {
  const Bytes bytes = ReadAllBytes();
  target.Write(bytes.data(), bytes.size());
}

void SaveStream::CopyTo(ByteStream& target) {
  Bytes chunk(static_cast<std::size_t>(BufferSize()));
  stream_->Seek(0);
  for (std::size_t got; (got = stream_->Read(chunk.data(), chunk.size())) > 0;)
    target.Write(chunk.data(), got);
}

Bytes SaveStream::WorkingBytes() {
  MemoryStream gathered;
  // A back-end made by CreateFromBytes has no settings and takes the one-piece path.
  if (settings_ && settings_->streamMode != 0) {
    CopyTo(gathered);
  } else {
    WriteAllTo(gathered);
  }
  return gathered.TakeBytes();
}

int SaveStream::BufferSize() const {
  const int size = settings_ ? settings_->bufferSize : SaveProjectDefaults{}.bufferSize;
  if (size < 1) throw engine::ArgumentException("A save buffer needs at least one byte.");
  return size;
}

// ---- PlayerPrefsSaveStream
// ----------------------------------------------------------------------------------

PlayerPrefsSaveStream::PlayerPrefsSaveStream(const SaveSettings& settings, bool forWriting)
    : SaveStream(&settings, nullptr) {
  const std::string& key = settings.pathInfo.relativePath;
  // Writing starts empty even when the key exists; Store joins the old data if it is to be kept.
  // Reading a missing key gives an empty stream, not an exception.
  if (!forWriting && PlayerPrefs::HasKey(key)) {
    stream_ = std::make_unique<MemoryStream>(DecodeBase64(PlayerPrefs::GetString(key)));
  } else {
    stream_ = std::make_unique<MemoryStream>();
  }
}

void PlayerPrefsSaveStream::Store() {
  const std::string& key = settings_->pathInfo.relativePath;
  Bytes bytes = WorkingBytes();
  // Base64 texts cannot simply be joined, because padding would land in the middle: "A" is "QQ=="
  // and "B" is "Qg==", but "AB" is "QUI=". The old value is therefore decoded, extended and
  // encoded anew.
  if (settings_->writeMode == 1 && PlayerPrefs::HasKey(key)) {
    Bytes joined = DecodeBase64(PlayerPrefs::GetString(key));
    joined.insert(joined.end(), bytes.begin(), bytes.end());
    bytes = std::move(joined);
  }
  PlayerPrefs::SetString(key, EncodeBase64(bytes));
  // The value's key is the relative path, but the cache entry goes by location and full path. When
  // Create falls back from files to preferences, the location here is still File.
  SaveTagIndexCache::Remove(settings_->saveLocation, settings_->pathInfo.fullPath);
}

bool PlayerPrefsSaveStream::Exists() { return PlayerPrefs::HasKey(settings_->pathInfo.relativePath); }

void PlayerPrefsSaveStream::StoreDirect() {
  // Ignores writeMode: an existing value is replaced even when the settings ask for appending.
  PlayerPrefs::SetString(settings_->pathInfo.relativePath, EncodeBase64(ReadAllBytes()));
  SaveTagIndexCache::Remove(settings_->saveLocation, settings_->pathInfo.fullPath);
}

// ---- FileSaveStream
// -----------------------------------------------------------------------------------------

FileSaveStream::FileSaveStream(const SaveSettings& settings, bool forWriting)
    : SaveStream(&settings, nullptr), fullPath_(settings.pathInfo.fullPath) {
  const SavePathInfo& path = settings.pathInfo;
  if (!path.HasKnownFolder()) throw SaveIoException("There is no save folder: no home folder is open.");
  const bool streamed = settings.streamMode != 0;
  if (forWriting && streamed) {
    const std::string folder = path.GetFolderPath();
    // The temporary file is opened right away, so its folder must exist now. A buffered save
    // touches no folder until Store.
    if (!folder.empty() && !SaveFileSystem::DirectoryExists(folder)) SaveFileSystem::CreateDirectory(folder);
    stream_ = std::make_unique<FileStream>(TemporaryPath(), FileStream::Mode::Create, settings.bufferSize);
    temporaryOpen_ = true;
  } else if (forWriting) {
    stream_ = std::make_unique<MemoryStream>();
  } else if (streamed) {
    stream_ = std::make_unique<FileStream>(fullPath_, FileStream::Mode::OpenRead, settings.bufferSize);
  } else {
    stream_ = std::make_unique<MemoryStream>(SaveFileSystem::ReadAllBytes(fullPath_));
  }
}

FileSaveStream::~FileSaveStream() {
  if (!temporaryOpen_) return;
  // A save that never reached its store leaves no temporary file behind.
  stream_.reset();
  // The overload with an error code is used because an exception must not leave a destructor.
  std::error_code ignored;
  std::filesystem::remove(TemporaryPath(), ignored);
}

std::filesystem::path FileSaveStream::TemporaryPath() const {
  std::filesystem::path temporary = fullPath_;
  // Appends to the name without a separator: "slot.sav" becomes "slot.sav.tmp". Staying in the
  // same folder lets ReplaceWith rename it into place.
  temporary += kTemporarySuffix;
  return temporary;
}

void FileSaveStream::Store() {
  const std::string folder = settings_->pathInfo.GetFolderPath();
  if (!folder.empty() && !SaveFileSystem::DirectoryExists(folder)) SaveFileSystem::CreateDirectory(folder);
  // Null for a buffered save, whose stream is a MemoryStream; this tells the two ways of saving
  // apart below.
  auto* temporary = dynamic_cast<FileStream*>(stream_.get());
  if (settings_->writeMode == 1) {
    if (temporary) {
      SaveFileSystem::Append(fullPath_, *temporary, BufferSize());
      temporary->Close();
      SaveFileSystem::DeleteFile(TemporaryPath());
      // Cleared only after the append and the deletion, so if either throws, the destructor still
      // removes the temporary file.
      temporaryOpen_ = false;
    } else {
      SaveFileSystem::Append(fullPath_, *stream_, BufferSize());
    }
  } else if (temporary) {
    // Sync and Close come before the rename, so the new name cannot point to data that is not yet
    // on the disk. If either throws, temporaryOpen_ is still set and the destructor cleans up.
    temporary->Sync();
    temporary->Close();
    // From here ReplaceWith is responsible for the temporary file and removes it if the rename
    // fails.
    temporaryOpen_ = false;
    SaveFileSystem::ReplaceWith(TemporaryPath(), fullPath_);
  } else {
    // The cast relies on the constructor, which makes a MemoryStream in both buffered cases.
    SaveFileSystem::WriteAtomically(fullPath_, AsText(static_cast<MemoryStream&>(*stream_).bytes()));
  }
  SaveTagIndexCache::Remove(settings_->saveLocation, settings_->pathInfo.fullPath);
}

bool FileSaveStream::Exists() { return SaveFileSystem::FileExists(fullPath_); }

// ---- ResourcesSaveStream
// ------------------------------------------------------------------------------------

ResourcesSaveStream::ResourcesSaveStream(const SaveSettings& settings) : SaveStream(&settings, nullptr) {
  // A wrong extension is only logged; loading goes on, and Load adds ".bytes" itself.
  CheckExtension(settings);
  const std::string resource = settings.pathInfo.GetResourcePath();
  std::optional<Bytes> bytes = Load(resource);
  if (!bytes) {
    Debug::LogError("No shipped save data is named \"" + resource + "\".");
    throw SaveFileNotFoundException("Could not find the shipped save data " + resource + ".");
  }
  stream_ = std::make_unique<MemoryStream>(std::move(*bytes));
}

void ResourcesSaveStream::CheckExtension(const SaveSettings& settings) {
  if (settings.pathInfo.extension != kExtension)
    Debug::LogError(
        "Shipped save data is read from .bytes files; this identifier names another kind of file.");
}

void ResourcesSaveStream::Store() { Debug::LogError("Shipped save data is read only; nothing was saved."); }

bool ResourcesSaveStream::Exists() {
  Debug::LogError("Shipped save data is read only; nothing was saved.");
  return false;
}

std::optional<Bytes> ResourcesSaveStream::Load(const std::string& resourcePath) {
  // "levels/intro" becomes "resources/levels/intro.bytes".
  const std::string relative = "resources/" + resourcePath + std::string(kExtension);
  std::filesystem::path file;
  // With a world, its answer is final: an empty path means nullopt, and the shipped folder is not
  // tried.
  if (const engine::World* world = engine::World::currentOrNull()) {
    file = world->FindData(relative);
  } else if (std::filesystem::path shipped = engine::SourceTree() / "data" / relative;
             SaveFileSystem::FileExists(shipped)) {
    file = shipped;
  }
  if (file.empty()) return std::nullopt;
  return SaveFileSystem::ReadAllBytes(file);
}

// ---- MemorySaveStream
// ---------------------------------------------------------------------------------------

MemorySaveStream::MemorySaveStream(const SaveSettings& settings)
    : SaveStream(&settings, std::make_unique<MemoryStream>()) {}

MemorySaveStream::MemorySaveStream(Bytes bytes)
    : SaveStream(nullptr, std::make_unique<MemoryStream>(std::move(bytes))) {}

// Keeps a copy apart from stream_, so later changes to the stream leave the stored bytes as they
// are.
void MemorySaveStream::Store() { storedBytes_ = WorkingBytes(); }

// Gives the working bytes until Store has run and the stored ones from then on, even if these are
// empty.
Bytes MemorySaveStream::ReadAllBytes() { return storedBytes_ ? *storedBytes_ : SaveStream::ReadAllBytes(); }

}  // namespace save
