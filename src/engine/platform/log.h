#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

/// The engine's one log. Every line goes to `windlass.log` in the home folder, which is cut at a bound
/// and keeps one previous file (`windlass.log.1`). The terminal gets only warnings, errors and exceptions,
/// and a line repeated back to back prints once, followed by "(repeated N times)" for the N copies held
/// back, when a different line comes or on `Flush`. Lines carry the frame number once one is set.
///
/// Writing a line allocates nothing unless a listener does, or the terminal meets a longer line than
/// ever before; the file is written in blocks, and reaches the disk at each warning, each new frame
/// and on `Flush`.
struct Log {
  static void Write(LogType type, std::string_view text);

  /// Errors and exceptions since the start or the last `ResetCounts`.
  static int ErrorCount();
  static void ResetCounts();

  /// Prefixes later lines with "[frame N]"; a negative number stops the prefix.
  static void SetFrame(int frame);

  /// Sends plain lines to the terminal too (the replay tool's whole log goes to standard error).
  static void SetTerminalEchoesAll(bool all);

  /// Where terminal lines go; nullptr restores standard error.
  static void SetTerminalStream(std::ostream* stream);

  /// Size in bytes at which the log file starts anew, the old one kept as the previous file.
  static void SetFileLimit(std::size_t bytes);
  static constexpr std::size_t kDefaultFileLimit = 2u << 20;

  /// Ends a pending fold on the terminal and pushes the file to the disk.
  static void Flush();
};

using LogListener = std::function<void(LogType, std::string_view)>;

/// Listeners see every line, without the frame prefix, as it is written. Returns an id for removal.
/// A listener may add or remove listeners; a line it logs itself reaches the file and terminal only.
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);

}  // namespace engine
