/*
 * Wraps POSIX calls and std::filesystem and turns their failures into exceptions, while the two
 * existence checks simply answer false. Failures pass through Fail, which puts the action, the
 * path and the system's reason into one message. Moving, replacing, appending and deleting a
 * folder end with SyncFolder on the parent that FolderOf finds, because syncing a file does not
 * make its name in the folder durable. No state is kept between calls: a descriptor lives within
 * one function, which closes it before it throws.
 */
#include "save/storage/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/platform/files.h"
#include "save/format/errors.h"

namespace save {
namespace fs = std::filesystem;
namespace {

// `error` is an errno value. Callers that must clean up first copy errno, since close or unlink
// may overwrite it.
[[noreturn]] void Fail(const char* doing, const fs::path& path, int error) {
  throw SaveIoException(
      "Could not " + std::string(doing) + " " + path.string() + ": " + std::strerror(error) + ".", error);
}

// The number is passed on only from the generic and system categories, where it is an errno value;
// a number from another category would be misread as one, so 0 goes instead.
[[noreturn]] void Fail(const char* doing, const fs::path& path, const std::error_code& error) {
  throw SaveIoException(
      "Could not " + std::string(doing) + " " + path.string() + ": " + error.message() + ".",
      error.category() == std::generic_category() || error.category() == std::system_category()
          ? error.value()
          : 0);
}

/// The folder that holds `path`, which may end in a separator.
fs::path FolderOf(fs::path path) {
  // "saves/slot/" has no file name, so it first becomes "saves/slot" and then gives "saves". A
  // bare "slot.sav" has an empty parent and gives ".", which can be opened.
  if (!path.has_filename()) path = path.parent_path();
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

bool SaveFileSystem::FileExists(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool SaveFileSystem::DirectoryExists(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

void SaveFileSystem::CreateDirectory(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) Fail("create the folder", path, error);
}

void SaveFileSystem::DeleteFile(const fs::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path, errno);
}

void SaveFileSystem::DeleteDirectory(const fs::path& path, bool recursive) {
  std::error_code error;
  if (recursive) {
    fs::remove_all(path, error);
  } else {
    fs::remove(path, error);
  }
  if (error) Fail("delete the folder", path, error);
  SyncFolder(FolderOf(path));
}

namespace {

bool Matches(std::string_view name, std::string_view pattern) {
  // Greedy matching with one point to return to after the last '*'.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  // With "*.sav" and "a.b.sav", the '*' first takes nothing, then "a". The '.' matches, but 'b' is
  // not 's', so the '*' grows to "a." and then "a.b", after which ".sav" matches to the end. Going
  // back to the last '*' is enough, as an earlier one could gain nothing by taking more.
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<fs::path> List(const fs::path& path, bool folders, std::string_view pattern) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    const bool isFolder = it->is_directory(error);
    // A link is judged by its target, and whatever is not a folder counts as a file here.
    if (isFolder == folders && Matches(it->path().filename().string(), pattern)) found.push_back(it->path());
  }
  if (error) Fail("list the folder", path, error);
  // Directory iteration has no defined order, so sorting gives callers a repeatable one.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::vector<fs::path> SaveFileSystem::ListFolders(const fs::path& path) { return List(path, true, "*"); }

std::vector<fs::path> SaveFileSystem::ListFiles(const fs::path& path, std::string_view pattern) {
  return List(path, false, pattern);
}

void SaveFileSystem::Move(const fs::path& from, const fs::path& to) {
  // The flag makes the kernel refuse an existing `to` with EEXIST in the same step as the rename;
  // a plain rename would replace a file there.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EXDEV) Fail("move", from, errno);
    // Another file system: copy, make the copy durable, then remove the original.
    std::error_code error;
    // Copying lacks that refusal: a folder copied onto an existing folder would be merged into it.
    if (fs::exists(to, error)) Fail("move", from, EEXIST);
    fs::copy(from, to, fs::copy_options::recursive, error);
    if (error) Fail("move", from, error);
    SyncFolder(FolderOf(to));
    fs::remove_all(from, error);
    if (error) Fail("remove the moved", from, error);
  }
  SyncFolder(FolderOf(to));
  if (FolderOf(to) != FolderOf(from)) SyncFolder(FolderOf(from));
}

Bytes SaveFileSystem::ReadAllBytes(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT)
      throw SaveFileNotFoundException("Could not find the save file " + path.string() + ".");
    Fail("open", path, errno);
  }
  // Sized once from the file, then read straight into place; a file that grows meanwhile is read on.
  struct stat info {};
  // The extra byte leaves room to see the end without growing: a 100-byte file gets 101, the first
  // read fills 100 and the next returns 0. A reported size of 0 may still have content, so it
  // starts at 16384.
  Bytes bytes(::fstat(fd, &info) == 0 && info.st_size > 0 ? std::size_t(info.st_size) + 1 : 16384);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      Fail("read", path, error);
    }
    if (got == 0) break;
    filled += std::size_t(got);
  }
  ::close(fd);
  bytes.resize(filled);
  return bytes;
}

void SaveFileSystem::WriteAtomically(const fs::path& path, std::string_view bytes) {
  std::string error;
  int code = 0;
  if (!engine::WriteFileAtomically(path, bytes, &error, &code))
    throw SaveIoException("Could not save: " + error + ".", code);
}

void SaveFileSystem::ReplaceWith(const fs::path& temporary, const fs::path& path) {
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved before unlink can change it. The temporary file is removed on failure, so callers need
    // not clean it up.
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail("replace", path, error);
  }
  SyncFolder(FolderOf(path));
}

void SaveFileSystem::Append(const fs::path& path, ByteStream& source, int chunkSize) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) Fail("open", path, errno);
  auto fail = [&](int error) {
    ::close(fd);
    Fail("append to", path, error);
  };
  Bytes chunk(static_cast<std::size_t>(chunkSize > 0 ? chunkSize : 1));
  source.Seek(0);
  for (std::size_t got; (got = source.Read(chunk.data(), chunk.size())) > 0;) {
    // One write may take fewer bytes than asked, so the rest of the chunk is offered again from
    // `done`.
    for (std::size_t done = 0; done < got;) {
      const ssize_t put = ::write(fd, chunk.data() + done, got - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) fail(put < 0 ? errno : EIO);
      done += std::size_t(put);
    }
  }
  if (::fsync(fd) != 0) fail(errno);
  // The descriptor is not closed again when close fails, hence Fail and not the lambda.
  if (::close(fd) != 0) Fail("close", path, errno);
  SyncFolder(FolderOf(path));
}

void SaveFileSystem::SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("open the folder", folder, errno);
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!synced) Fail("sync the folder", folder, error);
}

}  // namespace save
