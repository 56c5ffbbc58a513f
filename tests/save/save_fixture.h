/*
 * Gives save tests a temporary home folder, cleared preferences and a record of what was logged,
 * plus helpers for building raw bytes. SetUp opens the home before a test saves anything, and
 * TearDown closes it before deleting the folder. In between, a listener collects all but plain log
 * messages; Logged searches that record and leaves it as it is, while TakeErrors empties it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/home.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "save/api/save_settings.h"
#include "save/storage/byte_stream.h"
#include "save/storage/file_system.h"

namespace save_test {

/// Each test gets a home folder of its own, so its save folder starts empty, and sees the errors logged.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "windlass-save-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    ASSERT_EQ(engine::Home::Open(dir_ / "home"), std::nullopt);
    engine::PlayerPrefs::DeleteAll();
    save::SavePlatform::current = save::SavePlatform::kLinuxPlayer;
    // The lambda holds a pointer to this fixture, so it must be removed before the fixture goes;
    // TearDown does that first.
    listener_ = engine::AddLogListener([this](engine::LogType type, std::string_view text) {
      if (type != engine::LogType::Log) errors_.emplace_back(text);
    });
  }
  void TearDown() override {
    engine::RemoveLogListener(listener_);
    save::SavePlatform::current = save::SavePlatform::kLinuxPlayer;
    engine::Home::Close();
    std::error_code ignored;
    // With an error code passed in, a failed removal is ignored instead of throwing out of
    // TearDown.
    std::filesystem::remove_all(dir_, ignored);
  }

  /// The save folder.
  static std::filesystem::path Saves() { return engine::Home::PersistentDataPath(); }
  static save::Bytes FileBytes(const std::string& name) {
    return save::SaveFileSystem::ReadAllBytes(Saves() / name);
  }
  static void WriteFile(const std::string& name, const save::Bytes& bytes) {
    // A name may contain folders, which have to exist before the file is written.
    std::filesystem::create_directories((Saves() / name).parent_path());
    save::SaveFileSystem::WriteAtomically(
        Saves() / name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  const std::filesystem::path& dir() const { return dir_; }

  /// Errors and warnings logged since the test began, and then forgotten.
  std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }
  bool Logged(std::string_view part) const {
    for (const std::string& error : errors_)
      if (error.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::filesystem::path dir_;
  int listener_ = 0;
  std::vector<std::string> errors_;
};

inline save::Bytes BytesOf(std::initializer_list<int> values) {
  save::Bytes bytes;
  for (int v : values) bytes.push_back(std::uint8_t(v));
  return bytes;
}

/// Little-endian bytes of an int32, for building expected data.
inline void AppendInt32(save::Bytes& bytes, std::int32_t value) {
  // Converting to unsigned first makes the shifts plain bit moves for negative values: 300 becomes
  // 44, 1, 0, 0 and -1 becomes four bytes of 255.
  for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(std::uint32_t(value) >> (8 * i)));
}

}  // namespace save_test
