#include "engine/platform/home.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/files.h"
#include "engine/platform/internal.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"

namespace engine {
namespace {

std::string Unusable(const std::filesystem::path& home, const std::string& what, const std::string& reason) {
  return "Windlass cannot keep its files in " + home.string() + ": " + what + " (" + reason +
         "). Make the folder writable or free some space, then start again.";
}

/// Empty when a file can be written in `folder`; otherwise the system's reason.
std::string ProbeWrite(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".write-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  const bool written = ::write(fd, "ok", 2) == 2;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  ::unlink(probe.c_str());
  if (!written) return std::strerror(writeError);
  if (!closed) return std::strerror(closeError);
  return {};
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
  if (error) return Unusable(dir, "cannot find the folder", error.message());
  const std::filesystem::path saves = root / "saves";
  const std::filesystem::path data = root / "data";

  for (const std::filesystem::path& folder : {root, saves, data}) {
    std::filesystem::create_directories(folder, error);
    if (error) return Unusable(root, "cannot create " + folder.string(), error.message());
    if (const std::string reason = ProbeWrite(folder); !reason.empty()) {
      return Unusable(root, "cannot write in " + folder.string(), reason);
    }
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
