#pragma once

// How the home folder hands its files to the services that keep them; not for scripts.

#include <filesystem>

namespace engine::platform_internal {

/// Starts the log file anew at `file`, keeping the previous run's as the previous file.
void OpenLogFile(const std::filesystem::path& file);
void CloseLogFile();

/// Replaces the preferences in memory with those of `file`, which later writes go to.
void OpenPrefsFile(const std::filesystem::path& file);
/// Writes pending preferences and keeps later ones in memory only.
void ClosePrefsFile();

}  // namespace engine::platform_internal
