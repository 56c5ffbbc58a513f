#pragma once
// The file operations of the save store. Every failure raises SaveIoException with the path and the
// system's reason; nothing here fails silently.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "save/storage/byte_stream.h"

namespace save {

struct SaveFileSystem {
  static bool FileExists(const std::filesystem::path& path);
  static bool DirectoryExists(const std::filesystem::path& path);
  /// Creates the folder and its missing parents.
  static void CreateDirectory(const std::filesystem::path& path);
  /// Deleting a file that does not exist is no error.
  static void DeleteFile(const std::filesystem::path& path);
  /// Deletes the folder with everything in it; links inside are removed, never followed. Not
  /// `recursive`, only an empty folder can go.
  static void DeleteDirectory(const std::filesystem::path& path, bool recursive = true);
  /// The folders in a folder, sorted.
  static std::vector<std::filesystem::path> ListFolders(const std::filesystem::path& path);
  /// The files in a folder whose names match `pattern`, in which '*' stands for any run of characters and
  /// '?' for any one; sorted.
  static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& path,
                                                      std::string_view pattern);
  /// Moves a file or a folder; fails when something already lies at `to`.
  static void Move(const std::filesystem::path& from, const std::filesystem::path& to);
  /// The whole file; a missing one raises SaveFileNotFoundException.
  static Bytes ReadAllBytes(const std::filesystem::path& path);

  /// Replaces `path` with `bytes` so that a crash at any moment leaves the old file or the new one whole.
  static void WriteAtomically(const std::filesystem::path& path, std::string_view bytes);
  /// Puts a completed, synced and closed `temporary` file in place of `path` and makes that durable.
  static void ReplaceWith(const std::filesystem::path& temporary, const std::filesystem::path& path);
  /// Appends the whole of `source` to `path` in chunks of `chunkSize` bytes and syncs it.
  static void Append(const std::filesystem::path& path, ByteStream& source, int chunkSize);
  /// Makes the entries of the folder durable, after a file in it was created, renamed or removed.
  static void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace save
