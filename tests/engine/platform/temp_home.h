#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/home.h"
#include "engine/platform/log.h"

namespace engine_test {

/// A fresh folder for each test, removed after it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "windlass-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// A test with its own home folder open, closed again after it.
class HomeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(engine::Home::Open(home()), std::nullopt); }
  void TearDown() override {
    engine::Home::Close();
    engine::Log::SetFileLimit(engine::Log::kDefaultFileLimit);
  }
  /// Closes the home and opens it again, as the next run of the game would.
  void Reopen() {
    engine::Home::Close();
    ASSERT_EQ(engine::Home::Open(home()), std::nullopt);
  }
  std::filesystem::path home() const { return dir_.path() / "home"; }

 private:
  TempDir dir_;
};

}  // namespace engine_test
