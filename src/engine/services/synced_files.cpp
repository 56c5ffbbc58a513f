/*
 * Writes through POSIX calls and reports success only after fsync has succeeded. AppendFileSynced
 * syncs the file and, if it was new, its folder as well, since a file's name is stored there.
 * Errors pass through Failed, whose false result callers return directly.
 */
#include "engine/services/synced_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

bool Failed(std::string* error, const std::string& what, const std::filesystem::path& path, int code) {
  if (error) *error = "Cannot " + what + " " + path.string() + ": " + std::strerror(code);
  return false;
}

}  // namespace

bool SyncFolder(const std::filesystem::path& folder, std::string* error) {
  // A bare file name has an empty parent path, which means the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failed(error, "open the folder", folder, errno);
  const bool synced = ::fsync(fd) == 0;
  // Saved because close may overwrite errno.
  const int code = errno;
  ::close(fd);
  return synced || Failed(error, "sync the folder", folder, code);
}

bool AppendFileSynced(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  // Asked before opening, since O_CREAT makes the file exist.
  const bool existed = std::filesystem::exists(file);
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Failed(error, "open", file, errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A signal interrupted the call before anything was written.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = errno;
      ::close(fd);
      return Failed(error, "write to", file, code);
    }
    written += std::size_t(n);
  }
  if (::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    return Failed(error, "sync", file, code);
  }
  if (::close(fd) != 0) return Failed(error, "close", file, errno);
  return existed || SyncFolder(file.parent_path(), error);
}

}  // namespace engine
