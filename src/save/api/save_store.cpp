/*
 * Answers whether saved data exists, and deletes, renames, clears and compares it across the
 * storage locations. The public calls turn an identifier into settings, and the At methods then
 * branch on the tag, the kind of path and the location. A tag narrows the work to one entry,
 * reached through a reader or writer; without one the whole file, folder or preferences key is
 * meant. The tag index cache is shared by these operations, so they drop the entries of data they
 * delete or move.
 */
#include "save/api/save_store.h"

#include <filesystem>

#include "engine/platform/debug.h"
#include "engine/platform/player_prefs.h"
#include "save/api/save_global_settings.h"
#include "save/format/tag_index.h"
#include "save/storage/file_system.h"
#include "save/storage/save_stream.h"
#include "save/types/save_type_registry.h"

namespace save {

using engine::Debug;
using engine::PlayerPrefs;

namespace {

constexpr const char* kCannotDeleteResources = "Shipped save data is read only and cannot be deleted.";
constexpr const char* kCannotRenameResources = "Shipped save data is read only and cannot be renamed.";

/// Whether the file back-end really stands behind these settings: web players keep files in the preferences.
bool UsesFiles(const SaveSettings& settings) {
  return settings.saveLocation == SaveLocation::File && !SavePlatform::HasNoFiles();
}

/// Whether a file operation may go ahead; logs when the save folder is unknown.
bool CanReachFiles(const SavePathInfo& path) {
  // With no save folder, "lamp.sav" would have the full path "/lamp.sav", so callers must ask this
  // before they touch files.
  if (path.HasKnownFolder()) return true;
  Debug::LogError("There is no save folder, so nothing was changed: no home folder is open.");
  return false;
}

// Works on the text of the path alone: "/saves/.." normalises to "/" and counts as a root. An
// empty path does too, as it equals its own empty root path.
bool IsRoot(const std::filesystem::path& folder) {
  const std::filesystem::path normal = folder.lexically_normal();
  return normal == normal.root_path() || (normal.has_root_path() && normal.relative_path().empty());
}

}  // namespace

// SaveSettings calls this while `initialised` is false, so building settings is enough to have the
// types registered.
void SaveStore::Init() { SaveTypeRegistry::RegisterAll(); }

// ---- Exists -------------------------------------------------------------------------------------------

bool SaveStore::Exists(std::string_view identifier) { return ExistsAt(SaveSettings(identifier)); }

// The given settings supply the location and tag unless the identifier overrides them.
bool SaveStore::Exists(std::string_view identifier, const SaveSettings& settings) {
  return ExistsAt(settings.CloneWithIdentifier(identifier));
}

// Takes the settings by value because a reader may take them over.
bool SaveStore::ExistsAt(SaveSettings settings) {
  const SavePathInfo& path = settings.pathInfo;
  switch (settings.saveLocation) {
    case SaveLocation::PlayerPrefs: {
      if (!PlayerPrefs::HasKey(path.relativePath)) return false;
      if (!path.HasTag()) return true;
      // `path` refers into `settings`, which the next line moves away, so the tag is copied first.
      const std::string tag = path.tag;
      return SaveReader(std::move(settings)).HasTag(tag);
    }
    case SaveLocation::Resources: {
      ResourcesSaveStream::CheckExtension(settings);
      std::optional<Bytes> bytes = ResourcesSaveStream::Load(path.GetResourcePath());
      if (!bytes) return false;
      if (!path.HasTag()) return true;
      // The bytes are already loaded, so the reader gets fresh in-memory settings. The caller's
      // settings are not moved here, and path.tag stays valid.
      return SaveReader(std::move(*bytes), SaveSettings(SaveLocation::Memory)).HasTag(path.tag);
    }
    default:
      break;
  }
  // Web addresses are not looked up, so the answer for them is false.
  if (path.IsWebAddress() || !path.HasKnownFolder()) return false;
  if (path.HasTag()) {
    // The file must exist before a reader is opened on it to look for the tag.
    if (!SaveFileSystem::FileExists(path.fullPath)) return false;
    const std::string tag = path.tag;
    return SaveReader(std::move(settings)).HasTag(tag);
  }
  if (path.IsFolder()) return SaveFileSystem::DirectoryExists(path.GetFolderPath());
  return SaveFileSystem::FileExists(path.fullPath);
}

// ---- Delete -------------------------------------------------------------------------------------------

void SaveStore::Delete(std::string_view identifier) { DeleteAt(SaveSettings(identifier)); }

// A tag already in `settings` survives the clone: with tag "Lamp" there, deleting "a.sav" removes
// that entry and not the file.
void SaveStore::Delete(std::string_view identifier, const SaveSettings& settings) {
  DeleteAt(settings.CloneWithIdentifier(identifier));
}

void SaveStore::DeleteAt(SaveSettings settings) {
  // Its tag was not read, so deleting would take the whole file instead of one entry.
  if (settings.pathInfo.hasExtraQuestionMarks) return;
  if (settings.saveLocation == SaveLocation::Resources) Debug::LogError(kCannotDeleteResources);
  // A copy, not a reference, because the tagged branch moves the settings into the writer and
  // still needs the tag.
  const SavePathInfo path = settings.pathInfo;
  if (path.HasTag()) {
    SaveWriter writer(std::move(settings));
    // The tag is marked as written though nothing is written for it, and the writer is then saved;
    // this is how a single entry is removed.
    writer.MarkWritten(path.tag);
    writer.Save();
    return;
  }
  // The index goes before the data, so it cannot go on describing data that is gone. A folder
  // takes along the indexes of everything beneath it.
  if (path.IsFolder()) {
    SaveTagIndexCache::RemoveBeneath(path.fullPath);
  } else {
    SaveTagIndexCache::Remove(settings.saveLocation, path.fullPath);
  }
  // For a web address only the cached index is dropped; nothing remote is touched.
  if (path.IsWebAddress()) return;
  if (settings.saveLocation == SaveLocation::File) {
    if (!CanReachFiles(path)) return;
    if (path.IsFile() && SaveFileSystem::FileExists(path.fullPath)) {
      SaveFileSystem::DeleteFile(path.fullPath);
      // Comes after the deletion because it is the parent folder's listing that has changed.
      SaveFileSystem::SyncFolder(std::filesystem::path(path.fullPath).parent_path());
    } else if (path.IsFolder() && SaveFileSystem::DirectoryExists(path.fullPath)) {
      SaveFileSystem::DeleteDirectory(path.fullPath);
    }
  } else if (settings.saveLocation == SaveLocation::PlayerPrefs) {
    if (path.IsFolder()) {
      Debug::LogError("The preferences hold no folders, so there is no folder to delete.");
    } else {
      PlayerPrefs::DeleteKey(path.relativePath);
    }
  }
}

// ---- Rename -------------------------------------------------------------------------------------------

void SaveStore::Rename(std::string_view identifier, std::string_view newIdentifier) {
  RenameAt(SaveSettings(identifier), SaveSettings(newIdentifier));
}

void SaveStore::Rename(std::string_view identifier, std::string_view newIdentifier,
                       const SaveSettings& settings) {
  RenameAt(settings.CloneWithIdentifier(identifier), settings.CloneWithIdentifier(newIdentifier));
}

void SaveStore::RenameAt(SaveSettings from, SaveSettings to) {
  if (from.pathInfo.hasExtraQuestionMarks || to.pathInfo.hasExtraQuestionMarks) return;
  if (from.saveLocation == SaveLocation::Resources) Debug::LogError(kCannotRenameResources);
  // The source is copied since `from` may be moved into the writer; `to` is never moved, so a
  // reference is enough for the target.
  const SavePathInfo source = from.pathInfo;
  const SavePathInfo& target = to.pathInfo;
  // A tagged rename stays inside the source: only the tag of the target is used, not its path.
  // "a.sav?tag=Lamp" to "b.sav?tag=Door" renames the entry within a.sav. Nothing is stored when
  // RenameTag returns false.
  if (source.HasTag()) {
    SaveWriter writer(std::move(from));
    if (writer.RenameTag(source.tag, target.tag)) writer.storage().Store();
    return;
  }
  if (source.IsWebAddress()) return;
  // The location of the source decides the branch for both sides.
  if (from.saveLocation == SaveLocation::File) {
    // Both ends are checked before anything is created or moved.
    if (!CanReachFiles(source) || !CanReachFiles(target)) return;
    if (source.IsFile() && SaveFileSystem::FileExists(source.fullPath)) {
      // The target's folder is created first, as a file cannot be moved into a folder that does
      // not exist.
      const std::string folder = target.GetFolderPath();
      if (!folder.empty() && !SaveFileSystem::DirectoryExists(folder))
        SaveFileSystem::CreateDirectory(folder);
      SaveTagIndexCache::Remove(from.saveLocation, source.fullPath);
      // An index kept for the target would describe the data it held before the move.
      SaveTagIndexCache::Remove(to.saveLocation, target.fullPath);
      SaveFileSystem::Move(source.fullPath, target.fullPath);
    } else if (source.IsFolder() && SaveFileSystem::DirectoryExists(source.fullPath)) {
      // GetFolderPath is used for both ends because it leaves off the trailing separator that a
      // folder's fullPath carries.
      SaveTagIndexCache::RemoveBeneath(source.GetFolderPath());
      SaveTagIndexCache::RemoveBeneath(target.GetFolderPath());
      SaveFileSystem::Move(source.GetFolderPath(), target.GetFolderPath());
    }
  } else if (from.saveLocation == SaveLocation::PlayerPrefs) {
    if (source.IsFolder()) {
      Debug::LogError("The preferences hold no folders, so there is no folder to rename.");
    } else if (PlayerPrefs::HasKey(source.relativePath)) {
      // Read, delete, then set, in this order: when both identifiers name the same key, setting
      // before deleting would lose the text.
      const std::string text = PlayerPrefs::GetString(source.relativePath);
      PlayerPrefs::DeleteKey(source.relativePath);
      PlayerPrefs::SetString(target.relativePath, text);
      SaveTagIndexCache::Remove(from.saveLocation, source.fullPath);
      SaveTagIndexCache::Remove(to.saveLocation, target.fullPath);
    }
  }
}

// ---- Clearing the default location ---------------------------------------------------------------------

void SaveStore::ClearDefaultLocation() {
  // Acts on the project's default location, whatever settings other calls have used.
  switch (SaveGlobalSettings::GetDefaultSaveLocation()) {
    case SaveLocation::PlayerPrefs:
      PlayerPrefs::DeleteAll();
      SaveTagIndexCache::RemoveAll(SaveLocation::PlayerPrefs);
      return;
    case SaveLocation::File: {
      // The save folder as a plain path: never re-read as an identifier, whose '?' would cut it.
      const std::filesystem::path folder = SavePathInfo::GetBaseFolder();
      // Everything under the folder is about to be deleted, so an unknown folder or a file system
      // root must stop here.
      if (folder.empty() || IsRoot(folder)) {
        Debug::LogError("The save folder is not known, so nothing was deleted.");
        return;
      }
      SaveTagIndexCache::RemoveBeneath(folder.string());
      if (SaveFileSystem::DirectoryExists(folder)) SaveFileSystem::DeleteDirectory(folder);
      return;
    }
    case SaveLocation::Resources:
      Debug::LogError(kCannotDeleteResources);
      return;
    case SaveLocation::Memory:
      return;
  }
}

// ---- Holds --------------------------------------------------------------------------------------------

bool SaveStore::DataExists(const SaveSettings& settings) {
  const SavePathInfo& path = settings.pathInfo;
  if (path.IsWebAddress()) return false;
  // On web players the File location falls through to the preferences, where the relative path is
  // the key. The tag plays no part: this asks about the whole save.
  if (UsesFiles(settings)) return path.HasKnownFolder() && SaveFileSystem::FileExists(path.fullPath);
  if (settings.saveLocation == SaveLocation::PlayerPrefs || settings.saveLocation == SaveLocation::File)
    return PlayerPrefs::HasKey(path.relativePath);
  // Shipped resources and in-memory data are reported as not existing here.
  return false;
}

bool SaveStore::StoredEntryEquals(SaveSettings settings, std::span<const std::uint8_t> entry) {
  // Copied before the settings move into the reader.
  const std::string tag = settings.tag();
  SaveReader reader(std::move(settings));
  // FindTag has to succeed first, since the comparison works on the reader's current entry. A
  // missing tag therefore gives false.
  return reader.FindTag(tag) && reader.CurrentEntryEquals(entry);
}

}  // namespace save
