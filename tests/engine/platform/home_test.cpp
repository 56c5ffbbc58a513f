/*
 * Opens and closes the player's folder and checks the paths it hands out, the messages for folders
 * that cannot be used and the choice of the default place. Home is static state shared by the
 * whole process, and preferences and log follow it, so the tests that open one in this process
 * close it again. Open returns nothing on success and a message on failure. The two failures that
 * need changed rights or limits run in a child process, which reports through its exit code.
 */
#include "engine/platform/home.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <cstdlib>

#include <fstream>

#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_home.h"

namespace engine {
namespace {

using engine_test::TempDir;

TEST(Home, OpenLaysOutTheFilesOfAPlayer) {
  TempDir dir;
  // Neither "a" nor the folder in it exists yet, so Open has to create the whole chain.
  const auto root = dir.path() / "a" / "windlass";
  ASSERT_EQ(Home::Open(root), std::nullopt);

  EXPECT_EQ(Home::Root(), root);
  EXPECT_EQ(Home::PersistentDataPath(), root / "saves");
  EXPECT_EQ(Home::DataPath(), root / "data");
  EXPECT_EQ(Home::PrefsFile(), root / "prefs");
  EXPECT_EQ(Home::LogFile(), root / "windlass.log");
  EXPECT_TRUE(std::filesystem::is_directory(root / "saves"));
  EXPECT_TRUE(std::filesystem::is_directory(root / "data"));
  EXPECT_TRUE(std::filesystem::exists(root / "windlass.log"));
  // Open tries out the folder with a file of this name, which must not stay behind.
  EXPECT_FALSE(std::filesystem::exists(root / ".write-probe"));

  Home::Close();
  EXPECT_FALSE(Home::IsOpen());
  // Once closed, the paths are empty and no longer point at the old folder.
  EXPECT_TRUE(Home::PersistentDataPath().empty());
}

TEST(Home, AFileInTheWayGivesAMessageNamingTheFolder) {
  TempDir dir;
  std::ofstream(dir.path() / "blocker") << "x";
  // The file stands first where the folder itself should be, then where its parent should be.
  for (const auto& home : {dir.path() / "blocker", dir.path() / "blocker" / "windlass"}) {
    const std::optional<std::string> message = Home::Open(home);
    ASSERT_TRUE(message) << home;
    EXPECT_NE(message->find(home.string()), std::string::npos) << *message;
    EXPECT_FALSE(Home::IsOpen());
  }
}

TEST(Home, UnwritableFolderGivesAMessageNamingTheFolderAndTheReason) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  // The temporary folder above is opened to 0755 so that the child, running as another user, can
  // still get to this one. The refusal then comes from the locked folder and not from its parent.
  const auto home = dir.path() / "locked";
  // Mode 0555, set next, lets the folder be entered and listed but not written to. In the child,
  // exit code 2 means its rights could not be dropped, 1 that the message was wrong and 0 that it
  // named both folder and reason.
  std::filesystem::create_directories(home);
  ::chmod(home.c_str(), 0555);
  // Root writes anywhere, so the open runs in a child that has given up root's rights.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        const std::optional<std::string> message = Home::Open(home);
        const bool named = message && message->find(home.string()) != std::string::npos &&
                           message->find("Permission denied") != std::string::npos;
        std::_Exit(named ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Home, ALimitOnFileSizesIsNamedAsTheReason) {
  TempDir dir;
  // By default SIGXFSZ ends a process that writes past its limit; ignored, it lets the write fail
  // with an error instead. A short write sets no error, so a reason taken right after it could
  // read "Success", which the child rules out. The limit holds for a whole process, hence the
  // child.
  const auto home = dir.path() / "limited";
  // A limit of one byte cuts the probe's first write short; the reason lies in the next one.
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {};
        limit.rlim_cur = limit.rlim_max = 1;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
        const std::optional<std::string> message = Home::Open(home);
        const bool named = message && message->find(home.string()) != std::string::npos &&
                           message->find("File too large") != std::string::npos &&
                           message->find("Success") == std::string::npos;
        std::_Exit(named ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Home, OpeningAnotherFolderMovesPreferencesAndLog) {
  TempDir dir;
  ASSERT_EQ(Home::Open(dir.path() / "first"), std::nullopt);
  PlayerPrefs::SetInt("Level", 3);
  // Nothing has flushed the preferences, so leaving the first folder must itself save the level
  // that is read back at the end.
  ASSERT_EQ(Home::Open(dir.path() / "second"), std::nullopt);

  // The second folder begins with its own preferences; values held in memory do not move along.
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  EXPECT_EQ(Home::LogFile(), dir.path() / "second" / "windlass.log");
  ASSERT_EQ(Home::Open(dir.path() / "first"), std::nullopt);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
  Home::Close();
}

TEST(Home, DefaultDirFollowsXdgDataHome) {
  // Both values are copied into strings, since the pointers getenv returns may not outlive the
  // setenv calls below.
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::string xdgBefore = savedXdg ? savedXdg : "";
  ::setenv("HOME", "/home/player", 1);

  struct Case {
    const char* xdg;  // nullptr: unset
    const char* dir;
  };
  // An absolute path is used as it is. Unset, empty and relative values all fall back to
  // .local/share under HOME.
  for (const Case& c :
       {Case{"/data/me", "/data/me/windlass"}, Case{nullptr, "/home/player/.local/share/windlass"},
        Case{"", "/home/player/.local/share/windlass"},
        Case{"relative/dir", "/home/player/.local/share/windlass"}}) {
    if (c.xdg) {
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(Home::DefaultDir(), std::filesystem::path(c.dir)) << (c.xdg ? c.xdg : "unset");
  }

  ::setenv("HOME", savedHome.c_str(), 1);
  // The old pointer serves here only to tell whether the variable was set; its text comes from the
  // copy.
  if (savedXdg) {
    ::setenv("XDG_DATA_HOME", xdgBefore.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace engine
