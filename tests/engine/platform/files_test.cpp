/*
 * Writes files through a temporary neighbour named with .tmp and reads them back, checking what is
 * left on disk after success and after failure. Failures come back as false or an empty optional,
 * with the reason in an optional string.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include "engine/platform/temp_home.h"

namespace engine {
namespace {

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporary) {
  engine_test::TempDir dir;
  const auto file = dir.path() / "store";
  std::string error;
  // The longer text goes first, so that bytes left over from it would show behind the short one.
  ASSERT_TRUE(WriteFileAtomically(file, "a much longer first text", &error)) << error;
  ASSERT_TRUE(WriteFileAtomically(file, "short", &error)) << error;

  EXPECT_EQ(ReadFile(file), "short");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "store.tmp"));
}

TEST(WriteFileAtomically, FailureNamesThePathKeepsWhatWasThereAndCleansUp) {
  engine_test::TempDir dir;
  // A folder cannot be renamed over, so the write fails after its temporary file was complete.
  const auto target = dir.path() / "taken";
  // The inner folder makes the target a folder with content, and shows afterwards that nothing in
  // it was lost.
  std::filesystem::create_directories(target / "inside");
  std::string error;

  EXPECT_FALSE(WriteFileAtomically(target, "bytes", &error));
  EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "taken.tmp"));

  // The parent folder does not exist and is not created. A null error pointer is allowed when the
  // reason is not wanted.
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "missing" / "file", "bytes", nullptr));
}

TEST(ReadFile, MissingFileOrFolderIsNothing) {
  engine_test::TempDir dir;
  EXPECT_EQ(ReadFile(dir.path() / "none"), std::nullopt);
  EXPECT_EQ(ReadFile(dir.path()), std::nullopt);
}

}  // namespace
}  // namespace engine
