#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `file` with `bytes` so that a crash at any moment leaves either the old file or the new one,
/// never a part: writes `<file>.tmp` beside it, syncs it, renames it over `file` and syncs the folder.
/// On failure returns false, removes the temporary file, keeps the old `file` and, when `error` is given,
/// puts there a sentence naming the path and the system's reason, and in `code` the system's error number.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error,
                         int* code = nullptr);

/// A disk that refuses, for tests of what the game does then: while `error` is not 0, every
/// WriteFileAtomically fails as the system would fail it with that error number: a folder that cannot be
/// written (EACCES, EPERM, EROFS) refuses the temporary file, any other error (ENOSPC, EFBIG) its bytes.
/// 0 lets writes through again. The replay tool reaches it as `Files.refusedWrites`.
void RefuseWrites(int error);
int RefusedWrites();

/// Adds `bytes` after the last byte of `file`, creating it when missing. On failure returns false and,
/// when `error` is given, puts there a sentence naming the path and the system's reason.
bool AppendToFile(const std::filesystem::path& file, std::string_view bytes, std::string* error);

/// The whole file, or nullopt when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine
