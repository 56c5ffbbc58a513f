#pragma once
// The errors of the save store. Each ends the script handler that called the store, after the store has
// closed what it opened; the save data stays as it was.

#include <cerrno>
#include <string>
#include <string_view>

#include "engine/core/errors.h"

namespace save {

/// Save data that cannot be read: damaged, not save data, or without the entry asked for.
class SaveFormatException : public engine::ScriptError {
 public:
  explicit SaveFormatException(const std::string& message) : ScriptError(message) {}
  /// "Save data is damaged: <problem>."
  static SaveFormatException Damaged(std::string_view problem);
  const char* kind() const noexcept override { return "SaveFormatException"; }
};

/// Save data that ends inside an entry, or a stored count or length larger than the bytes that follow it.
class SaveEndOfDataException : public SaveFormatException {
 public:
  /// `what` names what ran past the end: "a string", "an array".
  explicit SaveEndOfDataException(std::string_view what);
  const char* kind() const noexcept override { return "EndOfStreamException"; }
};

/// A file operation failed; the message names the path and the system's reason.
class SaveIoException : public engine::ScriptError {
 public:
  explicit SaveIoException(const std::string& message, int systemError = 0)
      : ScriptError(message), systemError_(systemError) {}
  const char* kind() const noexcept override { return "IOException"; }
  /// The system's error number (ENOSPC, EACCES, ...); 0 when the store refused on its own.
  int systemError() const noexcept { return systemError_; }

 private:
  int systemError_;
};

class SaveFileNotFoundException : public SaveIoException {
 public:
  explicit SaveFileNotFoundException(const std::string& message) : SaveIoException(message, ENOENT) {}
  const char* kind() const noexcept override { return "FileNotFoundException"; }
};

}  // namespace save
