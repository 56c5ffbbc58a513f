#include "engine/platform/log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/internal.h"

namespace engine {
namespace {

struct Listener {
  int id;
  LogListener call;
  bool removed = false;
};

struct LogState {
  std::recursive_mutex mutex;

  std::FILE* file = nullptr;
  std::filesystem::path filePath;
  std::filesystem::path previousPath;
  std::size_t fileBytes = 0;
  std::size_t fileLimit = Log::kDefaultFileLimit;
  bool fileUnflushed = false;

  std::ostream* terminal = nullptr;  // standard error when null
  bool terminalEchoesAll = false;
  bool haveLast = false;
  LogType lastType = LogType::Log;
  std::string lastText;
  int repeats = 0;

  int frame = -1;
  int errors = 0;

  std::vector<Listener> listeners;
  std::vector<Listener> added;  // while listeners run
  int dispatching = 0;
  int nextId = 1;
};

/// Never destroyed, so that a line logged from a static destructor still has somewhere to go; the C
/// library flushes the file at exit.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

std::string_view Label(LogType type) {
  switch (type) {
    case LogType::Log:
      return "";
    case LogType::Warning:
      return "warning: ";
    case LogType::Error:
      return "error: ";
    case LogType::Exception:
      return "exception: ";
  }
  return "";
}

/// "[frame N] " in `buffer`, or nothing while no frame is set.
std::string_view FramePrefix(int frame, char (&buffer)[32]) {
  if (frame < 0) return {};
  constexpr std::string_view head = "[frame ";
  char* at = std::copy(head.begin(), head.end(), buffer);
  at = std::to_chars(at, buffer + sizeof buffer - 2, frame).ptr;
  *at++ = ']';
  *at++ = ' ';
  return {buffer, static_cast<std::size_t>(at - buffer)};
}

void StartFile(LogState& s) {
  s.file = std::fopen(s.filePath.c_str(), "w");
  s.fileBytes = 0;
  s.fileUnflushed = false;
}

void RotateFile(LogState& s) {
  if (s.file) std::fclose(s.file);
  std::error_code ignored;
  std::filesystem::rename(s.filePath, s.previousPath, ignored);
  StartFile(s);
}

void WriteFileLine(LogState& s, std::string_view prefix, std::string_view label, std::string_view text) {
  // A line longer than the whole bound is cut, so that the file never outgrows it.
  const std::size_t head = prefix.size() + label.size() + 1;
  if (head >= s.fileLimit) return;
  if (head + text.size() > s.fileLimit) text = text.substr(0, s.fileLimit - head);
  const std::size_t size = head + text.size();
  if (s.fileBytes > 0 && s.fileBytes + size > s.fileLimit) RotateFile(s);
  if (!s.file) return;
  for (const std::string_view part : {prefix, label, text}) {
    if (!part.empty()) std::fwrite(part.data(), 1, part.size(), s.file);
  }
  std::fputc('\n', s.file);
  s.fileBytes += size;
  s.fileUnflushed = true;
}

std::ostream& Terminal(LogState& s) { return s.terminal ? *s.terminal : std::cerr; }

void EndFold(LogState& s) {
  if (s.repeats > 0) Terminal(s) << "(repeated " << s.repeats << " times)\n";
  s.repeats = 0;
}

void WriteTerminalLine(LogState& s, LogType type, std::string_view prefix, std::string_view text) {
  if (s.haveLast && type == s.lastType && text == s.lastText) {
    ++s.repeats;
    return;
  }
  EndFold(s);
  const std::string_view label = Label(type);
  std::ostream& out = Terminal(s);
  out.write(prefix.data(), static_cast<std::streamsize>(prefix.size()));
  out.write(label.data(), static_cast<std::streamsize>(label.size()));
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.put('\n');
  s.haveLast = true;
  s.lastType = type;
  s.lastText.assign(text);
}

void Dispatch(LogState& s, LogType type, std::string_view text) {
  if (s.dispatching > 0 || s.listeners.empty()) return;
  struct Scope {
    LogState& s;
    explicit Scope(LogState& state) : s(state) { ++s.dispatching; }
    ~Scope() {
      --s.dispatching;
      std::erase_if(s.listeners, [](const Listener& l) { return l.removed; });
      for (Listener& l : s.added) s.listeners.push_back(std::move(l));
      s.added.clear();
    }
  } scope(s);
  for (const Listener& listener : s.listeners) {
    if (!listener.removed) listener.call(type, text);
  }
}

}  // namespace

void Log::Write(LogType type, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const bool serious = type != LogType::Log;
  if (type == LogType::Error || type == LogType::Exception) ++s.errors;

  char buffer[32];
  const std::string_view prefix = FramePrefix(s.frame, buffer);
  if (s.file) {
    WriteFileLine(s, prefix, Label(type), text);
    if (serious && s.file) {
      std::fflush(s.file);
      s.fileUnflushed = false;
    }
  }
  if (serious || s.terminalEchoesAll) WriteTerminalLine(s, type, prefix, text);
  Dispatch(s, type, text);
}

int Log::ErrorCount() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.errors;
}

void Log::ResetCounts() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.errors = 0;
}

void Log::SetFrame(int frame) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file && s.fileUnflushed) {
    std::fflush(s.file);
    s.fileUnflushed = false;
  }
  s.frame = frame < 0 ? -1 : frame;
}

void Log::SetTerminalEchoesAll(bool all) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.terminalEchoesAll = all;
}

void Log::SetTerminalStream(std::ostream* stream) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  EndFold(s);
  s.haveLast = false;
  s.terminal = stream;
}

void Log::SetFileLimit(std::size_t bytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.fileLimit = bytes;
}

void Log::Flush() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  EndFold(s);
  s.haveLast = false;
  Terminal(s).flush();
  if (s.file) std::fflush(s.file);
  s.fileUnflushed = false;
}

int AddLogListener(LogListener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextId++;
  (s.dispatching > 0 ? s.added : s.listeners).push_back({id, std::move(listener)});
  return id;
}

void RemoveLogListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.added, [id](const Listener& l) { return l.id == id; });
  for (Listener& l : s.listeners) {
    if (l.id == id) l.removed = true;
  }
  if (s.dispatching == 0) std::erase_if(s.listeners, [](const Listener& l) { return l.removed; });
}

namespace platform_internal {

void OpenLogFile(const std::filesystem::path& file) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.filePath = file;
  s.previousPath = file;
  s.previousPath += ".1";
  std::error_code ignored;
  if (std::filesystem::exists(file, ignored)) std::filesystem::rename(file, s.previousPath, ignored);
  StartFile(s);
}

void CloseLogFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.fileBytes = 0;
  s.fileUnflushed = false;
}

}  // namespace platform_internal
}  // namespace engine
