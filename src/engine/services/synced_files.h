#pragma once
// Files that reach the disk before the call returns, for data that must survive a crash. Replacing a
// file whole is WriteFileAtomically (engine/platform/files.h).

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Appends `bytes` to `file`, creating it when missing, and syncs it (and, for a new file, its folder).
/// On failure returns false and, when `error` is given, puts there a sentence naming the path and the
/// system's reason.
bool AppendFileSynced(const std::filesystem::path& file, std::string_view bytes, std::string* error);

/// Makes the entries of a folder durable, after a file in it was created, renamed or removed.
bool SyncFolder(const std::filesystem::path& folder, std::string* error);

}  // namespace engine
