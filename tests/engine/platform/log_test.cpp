/*
 * Sends lines through Debug and compares what reaches the log file, the terminal and the
 * listeners. The file gets every line with its frame, while the terminal gets warnings, errors and
 * exceptions unless told to echo all, with repeats folded into a count. That count is held back
 * until a different line or a flush, so the tests flush before they compare. Stream, frame, file
 * limit and error counts are static, so they outlive a single log call and have to be set back
 * between tests.
 */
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
  // The flush comes first, while the stream still points at this test's buffer, so that a
  // held-back repeat count ends up there. The stream must be let go before the buffer is destroyed
  // with the fixture. A frame of -1 stands for no frame, and lines then carry no prefix.
  void TearDown() override {
    Log::Flush();
    Log::SetTerminalStream(nullptr);
    Log::SetTerminalEchoesAll(false);
    Log::SetFrame(-1);
    HomeTest::TearDown();
  }
  // Flushes before reading, which also makes the terminal print a repeat count it was holding
  // back.
  std::string LogFileText() {
    Log::Flush();
    return ReadFile(Home::LogFile()).value_or("<none>");
  }
  std::ostringstream terminal;
};

TEST_F(LogTest, TerminalGetsWarningsAndErrorsWithRepeatsFolded) {
  // The count leaves out the line already shown: five warnings print once and then as repeated 4
  // times.
  for (int i = 0; i < 5; ++i) Debug::LogWarning("the lamp is out");
  Debug::Log("plain lines stay in the file");
  Debug::LogError("the lamp is out");  // same text, other kind: not a repeat
  Debug::LogError("the lamp is out");
  // The second error is not mentioned yet, because its run may still go on. The exception that
  // follows ends it.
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
  // The last 18 characters are exactly one such line with its line break.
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
  // The frame is not part of the comparison, so the warning of frame 42 counts as a repeat of the
  // one of frame 41. The count shows here because LogFileText has flushed.
  EXPECT_EQ(terminal.str(), "[frame 41] warning: odd\n(repeated 1 times)\n");
}

TEST_F(LogTest, TerminalCanEchoEverything) {
  Log::SetTerminalEchoesAll(true);
  Debug::Log("one");
  Debug::Log("one");
  Debug::Log("two");
  // Once plain lines are echoed, they are folded like the others.
  EXPECT_EQ(terminal.str(), "one\n(repeated 1 times)\ntwo\n");
}

TEST_F(LogTest, FileStartsAnewAtItsBoundKeepingOnePreviousAndTheSessionsStartAndWarnings) {
  const std::size_t limit = 2000;  // keeps 250 bytes of first lines and 500 of warnings and errors
  Log::SetFileLimit(limit);
  Debug::Log("Windlass starts");
  Debug::LogWarning("No sound device could be opened");
  // 400 lines of about 31 bytes are some 12,000 bytes, so the file passes its bound of 2000 and
  // starts anew several times.
  for (int frame = 1; frame <= 400; ++frame) {
    Log::SetFrame(frame);
    Debug::Log("Jump boost 0 of 0.5");
    // Frames 50, 150, 250 and 350 log the error, which gives the 4 times and the last frame 350
    // expected below.
    if (frame % 100 == 50) Debug::LogError("the lamp is out");
  }
  const std::string current = LogFileText();
  // The full file is kept under the log's name with .1 added; a later restart replaces it.
  const std::string previous = ReadFile(Home::LogFile().string() + ".1").value_or("<none>");
  EXPECT_LE(current.size(), limit);
  EXPECT_LE(previous.size(), limit);

  // The top: the session's first lines as far as they fit, then each problem once with its count.
  const std::string first =
      "Windlass starts\n"
      "warning: No sound device could be opened\n"
      "[frame 1] Jump boost 0 of 0.5\n";
  EXPECT_EQ(current.substr(0, first.size()), first);
  const std::size_t marker = current.find("--- The log was full and starts anew.");
  ASSERT_NE(marker, std::string::npos) << current;
  const std::size_t goesOn = current.find("--- The session goes on ---\n");
  ASSERT_NE(goesOn, std::string::npos);
  // The section between the two marker lines, which sums up the problems logged so far. Plain
  // lines have no place in it.
  const std::string kept = current.substr(marker, goesOn - marker);
  EXPECT_NE(kept.find("windlass.log.1 ---\n"
                      "warning: No sound device could be opened\n"
                      "[frame 50] error: the lamp is out (4 times, the last in frame 350)\n"),
            std::string::npos)
      << kept;
  EXPECT_EQ(kept.find("Jump boost"), std::string::npos);
  // Then the latest lines, up to the last.
  EXPECT_EQ(current.substr(current.size() - 32), "[frame 400] Jump boost 0 of 0.5\n");
  // After several restarts the previous file is a restarted one too, so it must open with the same
  // first lines.
  EXPECT_EQ(previous.substr(0, first.size()), first);
}

TEST_F(LogTest, ALineLongerThanTheBoundIsCut) {
  Log::SetFileLimit(100);
  Debug::Log(std::string(500, 'x'));  // cut to the bound rather than let the file outgrow it
  // 99 characters and the line break make up the 100 bytes of the bound.
  EXPECT_EQ(LogFileText(), std::string(99, 'x') + "\n");
}

TEST_F(LogTest, NextRunKeepsThePreviousLog) {
  Debug::Log("first run");
  Reopen();
  Debug::Log("second run");
  EXPECT_EQ(LogFileText(), "second run\n");
  // Opening the log again moves the old file aside and does not append to it.
  EXPECT_EQ(ReadFile(Home::LogFile().string() + ".1"), "first run\n");
}

TEST_F(LogTest, ListenersSeeEveryLineAndMayRemoveThemselves) {
  std::vector<std::pair<LogType, std::string>> seen;
  // Declared before the listener because the lambda captures it by reference: the id is known only
  // once AddLogListener has returned, and it is read when the first line arrives.
  int once = 0;
  once = AddLogListener([&](LogType type, std::string_view text) {
    // The text is stored as a string of its own, since the view is not meant to be kept past the
    // call.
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

  // The two entries for "a" come from the two listeners. By "b" the first has removed itself, and
  // by "c" both are gone. The line logged from within a listener is missing here, so it does not
  // set the listeners off again.
  const std::vector<std::pair<LogType, std::string>> expected = {
      {LogType::Log, "a"}, {LogType::Log, "a"}, {LogType::Exception, "b"}};
  EXPECT_EQ(seen, expected);
  EXPECT_NE(LogFileText().find("[frame 3] logged by a listener\n"), std::string::npos);
}

TEST_F(LogTest, ErrorCountCountsErrorsAndExceptions) {
  // The counts are static and may hold errors of earlier tests.
  Log::ResetCounts();
  Debug::Log("fine");
  Debug::LogWarning("hmm");
  EXPECT_EQ(Log::ErrorCount(), 0);
  Debug::LogError("bad");
  // A repeat folded on the terminal still counts as an error.
  Debug::LogError("bad");
  Debug::LogException("worse");
  EXPECT_EQ(Log::ErrorCount(), 3);
  Log::ResetCounts();
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(LogTest, APlainLineEveryFrameAllocatesNothing) {
  // One line is written before the counter is read, so that buffers set up by the first use are
  // not charged to the loop.
  Debug::Log("warm up");
  Log::SetFrame(1);
  const long long before = test_support::Allocations();
  for (int frame = 2; frame < 200; ++frame) {
    Log::SetFrame(frame);
    Debug::Log("the fan turns");
  }
  // The loop logs 198 lines with rising frame numbers, so the frame prefix too must be built
  // without allocating.
  EXPECT_EQ(test_support::Allocations(), before);
}

}  // namespace
}  // namespace engine
