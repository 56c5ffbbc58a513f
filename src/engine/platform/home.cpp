#include "engine/platform/home.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/platform/files.h"
#include "engine/platform/internal.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"

namespace engine {
namespace {

/// What a player can do about a folder the game cannot write in, by the system's error.
std::string_view Cure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "Free some space";
    case EFBIG:
      return "Lift the limit on the size of files (ulimit -f)";
    default:
      return "Make the folder writable";
  }
}

std::string Unusable(const std::filesystem::path& home, const std::string& what, int error) {
  return "Windlass cannot keep its files in " + home.string() + ": " + what + " (" + std::strerror(error) +
         "). " + std::string(Cure(error)) + ", then start again.";
}

/// 0 when a file can be written in `folder`; otherwise the system's error number.
int ProbeWrite(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".write-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  // A write cut short is retried, so that its cause (a full disk, a limit on file sizes) is the one
  // the next write reports.
  std::string_view bytes = "ok";
  int error = 0;
  while (!bytes.empty() && error == 0) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0)
      bytes.remove_prefix(size_t(written));
    else if (written == 0)
      error = EIO;
    else if (errno != EINTR)
      error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  ::unlink(probe.c_str());
  return error;
}

std::filesystem::path UserHome() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

}  // namespace

std::optional<std::string> Home::Open(const std::filesystem::path& dir) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::absolute(dir, error).lexically_normal();
  if (error) return Unusable(dir, "cannot find the folder", error.value());
  const std::filesystem::path saves = root / "saves";
  const std::filesystem::path data = root / "data";

  for (const std::filesystem::path& folder : {root, saves, data}) {
    std::filesystem::create_directories(folder, error);
    if (error) return Unusable(root, "cannot create " + folder.string(), error.value());
    if (const int refused = ProbeWrite(folder); refused != 0)
      return Unusable(root, "cannot write in " + folder.string(), refused);
  }

  RefuseWrites(0);  // a new home is a new disk
  Close();
  root_ = root;
  saves_ = saves;
  data_ = data;
  prefs_ = root / "prefs";
  log_ = root / "windlass.log";
  platform_internal::OpenLogFile(log_);
  platform_internal::OpenPrefsFile(prefs_);
  return std::nullopt;
}

std::filesystem::path Home::DefaultDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rule: a relative value is ignored.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "windlass";
  return UserHome() / ".local" / "share" / "windlass";
}

void Home::Close() {
  if (!IsOpen()) return;
  platform_internal::ClosePrefsFile();
  Log::Flush();
  platform_internal::CloseLogFile();
  root_.clear();
  saves_.clear();
  data_.clear();
  prefs_.clear();
  log_.clear();
}

}  // namespace engine
