#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/platform/debug.h"
#include "engine/platform/files.h"
#include "engine/platform/temp_home.h"
#include "support/allocations.h"

namespace engine {
namespace {

/// Catches what the terminal gets.
class LogTest : public engine_test::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    Log::SetTerminalStream(&terminal);
  }
  void TearDown() override {
    Log::Flush();
    Log::SetTerminalStream(nullptr);
    Log::SetTerminalEchoesAll(false);
    Log::SetFrame(-1);
    HomeTest::TearDown();
  }
  std::string LogFileText() {
    Log::Flush();
    return ReadFile(Home::LogFile()).value_or("<none>");
  }
  std::ostringstream terminal;
};

TEST_F(LogTest, TerminalGetsWarningsAndErrorsWithRepeatsFolded) {
  for (int i = 0; i < 5; ++i) Debug::LogWarning("the lamp is out");
  Debug::Log("plain lines stay in the file");
  Debug::LogError("the lamp is out");  // same text, other kind: not a repeat
  Debug::LogError("the lamp is out");
  EXPECT_EQ(terminal.str(),
            "warning: the lamp is out\n"
            "(repeated 4 times)\n"
            "error: the lamp is out\n");
  Debug::LogException("thrown");
  Debug::LogException("thrown");
  Debug::LogException("thrown");
  Log::Flush();
  EXPECT_EQ(terminal.str(),
            "warning: the lamp is out\n"
            "(repeated 4 times)\n"
            "error: the lamp is out\n"
            "(repeated 1 times)\n"
            "exception: thrown\n"
            "(repeated 2 times)\n");

  // After a flush the same line shows again.
  Debug::LogException("thrown");
  EXPECT_EQ(terminal.str().substr(terminal.str().size() - 18), "exception: thrown\n");
}

TEST_F(LogTest, EveryLineReachesTheFileWithItsFrame) {
  Debug::Log("before any frame");
  Log::SetFrame(41);
  Debug::Log("step");
  Debug::LogWarning("odd");
  Log::SetFrame(42);
  Debug::LogWarning("odd");  // folded on the terminal, written in the file
  EXPECT_EQ(LogFileText(),
            "before any frame\n"
            "[frame 41] step\n"
            "[frame 41] warning: odd\n"
            "[frame 42] warning: odd\n");
  EXPECT_EQ(terminal.str(), "[frame 41] warning: odd\n(repeated 1 times)\n");
}

TEST_F(LogTest, TerminalCanEchoEverything) {
  Log::SetTerminalEchoesAll(true);
  Debug::Log("one");
  Debug::Log("one");
  Debug::Log("two");
  EXPECT_EQ(terminal.str(), "one\n(repeated 1 times)\ntwo\n");
}

TEST_F(LogTest, FileStartsAnewAtItsBoundKeepingOnePrevious) {
  const std::size_t limit = 100;
  Log::SetFileLimit(limit);
  for (int i = 10; i < 40; ++i) Debug::Log("line " + std::to_string(i));  // 8 bytes each
  const std::string current = LogFileText();
  const std::string previous = ReadFile(Home::LogFile().string() + ".1").value_or("<none>");

  EXPECT_LE(current.size(), limit);
  EXPECT_LE(previous.size(), limit);
  EXPECT_EQ(previous.size(), 96u);  // 12 whole lines
  EXPECT_EQ(previous.substr(0, 8), "line 22\n");
  EXPECT_EQ(current, "line 34\nline 35\nline 36\nline 37\nline 38\nline 39\n");

  Debug::Log(std::string(500, 'x'));  // cut to the bound rather than let the file outgrow it
  EXPECT_EQ(LogFileText(), std::string(99, 'x') + "\n");
}

TEST_F(LogTest, NextRunKeepsThePreviousLog) {
  Debug::Log("first run");
  Reopen();
  Debug::Log("second run");
  EXPECT_EQ(LogFileText(), "second run\n");
  EXPECT_EQ(ReadFile(Home::LogFile().string() + ".1"), "first run\n");
}

TEST_F(LogTest, ListenersSeeEveryLineAndMayRemoveThemselves) {
  std::vector<std::pair<LogType, std::string>> seen;
  int once = 0;
  once = AddLogListener([&](LogType type, std::string_view text) {
    seen.emplace_back(type, text);
    RemoveLogListener(once);
    Debug::Log("logged by a listener");  // reaches the file, not the listeners again
  });
  const int all = AddLogListener([&](LogType type, std::string_view text) { seen.emplace_back(type, text); });
  Log::SetFrame(3);
  Debug::Log("a");
  Debug::LogException("b");
  RemoveLogListener(all);
  Debug::Log("c");

  const std::vector<std::pair<LogType, std::string>> expected = {
      {LogType::Log, "a"}, {LogType::Log, "a"}, {LogType::Exception, "b"}};
  EXPECT_EQ(seen, expected);
  EXPECT_NE(LogFileText().find("[frame 3] logged by a listener\n"), std::string::npos);
}

TEST_F(LogTest, ErrorCountCountsErrorsAndExceptions) {
  Log::ResetCounts();
  Debug::Log("fine");
  Debug::LogWarning("hmm");
  EXPECT_EQ(Log::ErrorCount(), 0);
  Debug::LogError("bad");
  Debug::LogError("bad");
  Debug::LogException("worse");
  EXPECT_EQ(Log::ErrorCount(), 3);
  Log::ResetCounts();
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(LogTest, APlainLineEveryFrameAllocatesNothing) {
  Debug::Log("warm up");
  Log::SetFrame(1);
  const long long before = test_support::Allocations();
  for (int frame = 2; frame < 200; ++frame) {
    Log::SetFrame(frame);
    Debug::Log("the fan turns");
  }
  EXPECT_EQ(test_support::Allocations(), before);
}

}  // namespace
}  // namespace engine
