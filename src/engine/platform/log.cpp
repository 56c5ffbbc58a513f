#include "engine/platform/log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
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

  // What the file keeps at its top whenever it starts anew within a session, so that a busy session
  // never pushes out how it began or what went wrong.
  std::string head;      // the session's first lines, up to headLimit()
  bool headOpen = true;  // until the first line that does not fit
  struct Problem {
    std::string line;  // as first written, frame and label included
    int count = 1;
    int lastFrame = -1;
  };
  std::vector<Problem> problems;  // each warning, error and exception text once, in order of first sight
  std::unordered_map<std::string, std::size_t> problemIndex;  // label and text to its place in problems
  std::size_t problemBytes = 0;
  int problemsLeftOut = 0;    // distinct texts past problemLimit()
  std::size_t keptBytes = 0;  // of the current file, the kept part at its top

  std::size_t headLimit() const { return fileLimit / 8; }
  std::size_t problemLimit() const { return fileLimit / 4; }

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
  s.keptBytes = 0;
  s.fileUnflushed = false;
}

void WriteRaw(LogState& s, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), s.file);
  s.fileBytes += text.size();
}

/// The top of a file started anew within the session: the session's first lines, then each warning
/// and error so far once, with how often it came.
void WriteKept(LogState& s) {
  if (!s.file || (s.head.empty() && s.problems.empty())) return;
  WriteRaw(s, s.head);
  WriteRaw(s,
           "--- The log was full and starts anew. Above: the session's first lines. Below: its warnings and "
           "errors so far, each once; the lines just before are in ");
  WriteRaw(s, s.previousPath.filename().string());
  WriteRaw(s, " ---\n");
  for (const LogState::Problem& problem : s.problems) {
    WriteRaw(s, problem.line);
    if (problem.count > 1) {
      WriteRaw(s, " (" + std::to_string(problem.count) + " times");
      if (problem.lastFrame >= 0) WriteRaw(s, ", the last in frame " + std::to_string(problem.lastFrame));
      WriteRaw(s, ")");
    }
    WriteRaw(s, "\n");
  }
  if (s.problemsLeftOut > 0)
    WriteRaw(s, "(and " + std::to_string(s.problemsLeftOut) + " more of other texts, too many to keep)\n");
  WriteRaw(s, "--- The session goes on ---\n");
  s.keptBytes = s.fileBytes;
}

void RotateFile(LogState& s) {
  if (s.file) std::fclose(s.file);
  std::error_code ignored;
  std::filesystem::rename(s.filePath, s.previousPath, ignored);
  StartFile(s);
  WriteKept(s);
}

/// Keeps a line for the top of later files: the first lines of the session, and every warning and
/// error, repeats folded into a count.
void KeepLine(LogState& s, LogType type, std::string_view prefix, std::string_view label,
              std::string_view text) {
  const std::size_t size = prefix.size() + label.size() + text.size() + 1;
  if (s.headOpen && s.head.size() + size <= s.headLimit())
    s.head.append(prefix).append(label).append(text).push_back('\n');
  else
    s.headOpen = false;
  if (type == LogType::Log) return;
  std::string key;
  key.reserve(label.size() + text.size());
  key.append(label).append(text);
  if (auto found = s.problemIndex.find(key); found != s.problemIndex.end()) {
    LogState::Problem& problem = s.problems[found->second];
    ++problem.count;
    problem.lastFrame = s.frame;
    return;
  }
  if (s.problemBytes + size > s.problemLimit()) {
    ++s.problemsLeftOut;
    return;
  }
  s.problemBytes += size;
  s.problemIndex.emplace(std::move(key), s.problems.size());
  s.problems.push_back({std::string(prefix).append(label).append(text), 1, s.frame});
}

void WriteFileLine(LogState& s, std::string_view prefix, std::string_view label, std::string_view text) {
  // A line longer than the whole bound is cut, so that the file never outgrows it.
  const std::size_t head = prefix.size() + label.size() + 1;
  if (head >= s.fileLimit) return;
  if (head + text.size() > s.fileLimit) text = text.substr(0, s.fileLimit - head);
  const std::size_t size = head + text.size();
  if (s.fileBytes > s.keptBytes && s.fileBytes + size > s.fileLimit) RotateFile(s);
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
    KeepLine(s, type, prefix, Label(type), text);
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
  s.head.clear();
  s.head.reserve(s.headLimit());
  s.headOpen = true;
  s.problems.clear();
  s.problemIndex.clear();
  s.problemBytes = 0;
  s.problemsLeftOut = 0;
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
