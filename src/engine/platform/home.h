#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The one folder that holds a player's files:
///
///   saves/         persistentDataPath, which a wipe deletes whole
///   data/          the writable dataPath
///   prefs          the preferences
///   windlass.log   the log, and windlass.log.1 before it
class Home {
 public:
  /// Makes `dir` the home folder, creating it and its subfolders, and proves it writable by writing a
  /// file in each. On failure returns a message for the player naming the folder and the system's
  /// reason, and keeps the home that was open. On success a home open before is closed first, and the
  /// log and the preferences move to the new one.
  static std::optional<std::string> Open(const std::filesystem::path& dir);

  /// `$XDG_DATA_HOME/windlass`, or `~/.local/share/windlass` when that is unset or not absolute.
  static std::filesystem::path DefaultDir();

  /// Writes pending preferences and the log and detaches them: from here on preferences live in memory
  /// and the log reaches the terminal only.
  static void Close();

  static bool IsOpen() { return !root_.empty(); }
  /// Empty while no home is open, like the paths below.
  static const std::filesystem::path& Root() { return root_; }
  static const std::filesystem::path& PersistentDataPath() { return saves_; }
  static const std::filesystem::path& DataPath() { return data_; }
  static const std::filesystem::path& PrefsFile() { return prefs_; }
  static const std::filesystem::path& LogFile() { return log_; }

 private:
  static inline std::filesystem::path root_, saves_, data_, prefs_, log_;
};

}  // namespace engine
