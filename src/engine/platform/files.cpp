/*
 * Reads, appends to and replaces whole files through POSIX descriptors, each owned by a Descriptor
 * so that early returns do not leak it. Failures come back as return values, with Fail filling in
 * the message and error number for the two writers. The shared variable refused lets a test make
 * WriteFileAtomically fail on demand; reading and appending do not consult it.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/static_properties.h"

namespace engine {
namespace {

/// Closes a descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  // A copy would close the same descriptor twice, and by then the number might belong to another
  // file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  /// Closes now and reports the result: a delayed write error can surface only here.
  bool Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the descriptor again even when this
    // close fails.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

/// The error number that RefuseWrites imposes; 0 for none.
int refused = 0;

// Returns false every time, so a caller can report and leave in one statement. The error number is
// passed by value because building the message may change errno.
bool Fail(std::string* error, int* code, std::string_view doing, const std::filesystem::path& path, int err) {
  if (code) *code = err;
  if (error) {
    *error = std::string(doing);
    *error += ' ';
    *error += path.string();
    *error += ": ";
    *error += std::strerror(err);
  }
  return false;
}

// write may take fewer bytes than asked: if it takes 4 of 10, the loop goes on with the other 6. A
// call interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

/// The errors a test may impose by name, as the system names them.
constexpr std::pair<const char*, int> kRefusals[] = {{"ENOSPC", ENOSPC}, {"EFBIG", EFBIG},
                                                     {"EDQUOT", EDQUOT}, {"EIO", EIO},
                                                     {"EACCES", EACCES}, {"EROFS", EROFS}};

// Reading gives the table's name, "none" for 0, or the bare number for an error outside the table,
// such as EPERM. Setting a name that is not in the table, "none" included, imposes 0.
const StaticPropertyRegistration refusedWrites("Files.refusedWrites",
                                               {[] {
                                                  for (const auto& [name, number] : kRefusals)
                                                    if (number == refused) return Value(std::string(name));
                                                  return Value(refused == 0 ? std::string("none")
                                                                            : std::to_string(refused));
                                                },
                                                [](const Value& v) {
                                                  const std::string name = v.ToString();
                                                  int number = 0;
                                                  for (const auto& [known, code] : kRefusals)
                                                    if (name == known) number = code;
                                                  RefuseWrites(number);
                                                }});

}  // namespace

void RefuseWrites(int error) { refused = error; }
int RefusedWrites() { return refused; }

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error,
                         int* code) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";

  const bool folderRefuses = refused == EACCES || refused == EPERM || refused == EROFS;
  if (folderRefuses) return Fail(error, code, "cannot create", temporary, refused);
  // O_TRUNC clears whatever an earlier interrupted run left under the temporary name.
  Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!out.valid()) return Fail(error, code, "cannot create", temporary, errno);
  // The order matters: the bytes must be on disk before the rename, or a crash could leave the
  // final name on an incomplete file. An imposed error stops the chain first, so the temporary
  // file is created but gets no bytes.
  if (refused != 0 || !WriteAll(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.Close()) {
    // Kept before unlink, which may overwrite errno.
    const int err = refused != 0 ? refused : errno;
    ::unlink(temporary.c_str());
    return Fail(error, code, "cannot write", temporary, err);
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    return Fail(error, code, "cannot replace", file, err);
  }

  // The rename is durable only once the folder's entry reaches the disk.
  std::filesystem::path folder = file.parent_path();
  // A bare name such as "prefs" has an empty parent path, which open would reject.
  if (folder.empty()) folder = ".";
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.valid() || ::fsync(directory.get()) != 0)
    return Fail(error, code, "cannot sync", folder, errno);
  return true;
}

// Unlike WriteFileAtomically this works on the file in place and does not sync it, so a failure
// midway can leave the first part of the bytes behind.
bool AppendToFile(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  Descriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (!out.valid()) return Fail(error, nullptr, "cannot open", file, errno);
  if (!WriteAll(out.get(), bytes) || !out.Close()) return Fail(error, nullptr, "cannot write", file, errno);
  return true;
}

// An empty file gives an empty string, not nullopt. A read error midway discards what was
// gathered, so a caller does not get a partial file.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return std::nullopt;
  std::string bytes;
  char chunk[16384];
  for (;;) {
    const ssize_t got = ::read(in.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace engine
