/*
 * Sets, reads and deletes preferences and checks what of them survives in the home's prefs file.
 * Values live in memory; a change marks them for writing, and Tick or Flush brings them to disk.
 * Opening a home loads its file, which is how the tests imitate a new run: they flush where
 * needed, reopen and read again. A damaged file is moved aside with one warning and its readable
 * entries stay. Store, log and listeners are static, so streams and listeners that point at a
 * test's locals are taken off before it ends.
 */
#include "engine/platform/player_prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/temp_home.h"
#include "support/allocations.h"

namespace engine {
namespace {

class PlayerPrefsTest : public engine_test::HomeTest {
 protected:
  std::string FileText() const { return ReadFile(Home::PrefsFile()).value_or("<none>"); }
};

// Compares floats by their bits: -0.0 and 0.0 are equal as numbers but differ here.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST_F(PlayerPrefsTest, ValuesSurviveTheNextRunExactly) {
  // Chosen to be easily lost in text: 0.1 has no exact binary form, 1e-45 is the smallest float
  // above zero, and 16777217 is one more than 2^24, so the float already holds 16777216.
  const std::vector<float> floats = {
      0.1f,        -0.0f, 1e-45f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
      16777217.0f, 2.75f};
  for (std::size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  // Spaces, line breaks and backslashes have a meaning in the file, so a key with all of them must
  // be escaped and come back unchanged.
  const std::string awkward = "a key\\with\nall\tsorts \x01 of \xc3\xa9 bytes";
  // The lowest int is written as a difference because 2147483648, before the minus is applied,
  // does not fit an int.
  PlayerPrefs::SetInt(awkward, -2147483647 - 1);
  PlayerPrefs::SetString("Language", " en\\s \r\n");
  PlayerPrefs::SetString("", "");
  PlayerPrefs::Flush();

  Reopen();
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // The default of 99 is none of the stored values, so a lost key cannot pass unnoticed.
    EXPECT_EQ(Bits(PlayerPrefs::GetFloat("f" + std::to_string(i), 99)), Bits(floats[i])) << floats[i];
  }
  EXPECT_EQ(PlayerPrefs::GetInt(awkward), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetString("Language"), " en\\s \r\n");
  EXPECT_TRUE(PlayerPrefs::HasKey(""));
}

TEST_F(PlayerPrefsTest, OneKeyHoldsOneValueOfOneType) {
  PlayerPrefs::SetInt("Whole", 7);
  PlayerPrefs::SetFloat("Part", 2.5f);
  PlayerPrefs::SetString("Text", "12");
  PlayerPrefs::SetString("Swapped", "text");
  // Setting a key with another type replaces the old value; the string is gone and reads as its
  // default.
  PlayerPrefs::SetInt("Swapped", 4);

  // One key and what the three getters must give for it.
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Defaults: -1, -1.5, "none". An int reads as a float; nothing else crosses types.
  for (const Case& c :
       {Case{"Whole", 7, 7.0f, "none"}, Case{"Part", -1, 2.5f, "none"}, Case{"Text", -1, -1.5f, "12"},
        Case{"Swapped", 4, 4.0f, "none"}, Case{"Missing", -1, -1.5f, "none"}}) {
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.5f), c.asFloat) << c.key;
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "none"), c.asString) << c.key;
  }

  PlayerPrefs::DeleteKey("Whole");
  EXPECT_FALSE(PlayerPrefs::HasKey("Whole"));
  PlayerPrefs::Flush();
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("Swapped"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("Whole"));
  // Deletions have to reach the disk like other changes, or the old entries would return with the
  // next run.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Flush();
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("Part"));
}

TEST_F(PlayerPrefsTest, WritingTheHeldValueAllocatesAndChangesNothing) {
  PlayerPrefs::SetInt("Options/QualityLevel", 2);
  PlayerPrefs::SetFloat("Statistics/PlayTime", 10.5f);
  // Longer than the space a std::string holds within itself, so making a copy of it would show up
  // in the allocation count.
  PlayerPrefs::SetString("Language", "a language name longer than any short string buffer");
  PlayerPrefs::Flush();
  // Were anything marked dirty, the next flush would write the file again.
  std::filesystem::remove(Home::PrefsFile());

  const long long before = test_support::Allocations();
  // 100 frames of 1/60 s are about 1.7 s, longer than the pause between writes, so a change
  // wrongly noted would also be written during the loop.
  for (int frame = 0; frame < 100; ++frame) {
    PlayerPrefs::SetInt("Options/QualityLevel", 2);
    PlayerPrefs::SetFloat("Statistics/PlayTime", 10.5f);
    PlayerPrefs::SetString("Language", "a language name longer than any short string buffer");
    PlayerPrefs::Tick(1.0 / 60);
  }
  EXPECT_EQ(test_support::Allocations(), before);
  PlayerPrefs::Flush();
  // The file removed above has not come back, so neither the ticks nor the flush found anything to
  // write.
  EXPECT_FALSE(std::filesystem::exists(Home::PrefsFile()));
}

TEST_F(PlayerPrefsTest, ChangesReachTheDiskAtMostOnceASecond) {
  PlayerPrefs::SetInt("Checkpoint", 1);
  PlayerPrefs::Tick(0.016);  // the first change after a quiet second goes out at once
  EXPECT_NE(FileText().find("i Checkpoint 1\n"), std::string::npos) << FileText();

  PlayerPrefs::SetInt("Checkpoint", 2);
  // Half a second is too short a wait since the last write, so the old value stays on disk. The
  // second half completes the second and lets the change out.
  PlayerPrefs::Tick(0.5);
  EXPECT_NE(FileText().find("i Checkpoint 1\n"), std::string::npos) << FileText();
  PlayerPrefs::Tick(0.5);
  EXPECT_NE(FileText().find("i Checkpoint 2\n"), std::string::npos) << FileText();

  PlayerPrefs::SetInt("Checkpoint", 3);
  // Flush writes at once, without waiting for the second to pass.
  PlayerPrefs::Flush();
  EXPECT_NE(FileText().find("i Checkpoint 3\n"), std::string::npos) << FileText();
  EXPECT_FALSE(std::filesystem::exists(Home::PrefsFile().string() + ".tmp"));
}

TEST_F(PlayerPrefsTest, AFailedWriteIsReportedOnceAndRetried) {
  std::ostringstream terminal;
  Log::SetTerminalStream(&terminal);
  Log::ResetCounts();
  // A folder with something in it takes the place of the file, so the finished temporary file
  // cannot be renamed over it.
  std::filesystem::create_directories(Home::PrefsFile() / "in the way");

  int warnings = 0;
  const int listener =
      AddLogListener([&](LogType type, std::string_view) { warnings += type == LogType::Warning; });
  PlayerPrefs::SetInt("Coins", 5);
  PlayerPrefs::Flush();
  // Enough time passes for another try, which fails as well but must not warn again.
  PlayerPrefs::Tick(1.5);
  RemoveLogListener(listener);
  EXPECT_EQ(warnings, 1);  // a full disk or a locked folder is the player's to mend: a warning, once
  EXPECT_EQ(Log::ErrorCount(), 0);
  EXPECT_NE(terminal.str().find(Home::PrefsFile().string()), std::string::npos) << terminal.str();

  std::filesystem::remove_all(Home::PrefsFile());
  // The value was not set a second time, so it is written only because the failed write left it
  // marked as changed.
  PlayerPrefs::Tick(1.5);
  EXPECT_NE(FileText().find("i Coins 5\n"), std::string::npos) << FileText();
  // The stream is a local of this test and must be let go before it is destroyed.
  Log::SetTerminalStream(nullptr);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsSetAsideWithItsTrueReasonAndItsGoodEntriesKept) {
  // The format is a header line, then one entry a line as a type letter, key and value, and a
  // closing "end". That line is missing here, so this text alone counts as cut short; the cases
  // below add their fault and, where needed, the end.
  const std::string good = "windlass-prefs 1\ni Kept 1\n";
  struct Damage {
    // A file text with one fault, what the warning must say about it and whether the good entry
    // outlives it.
    const char* name;
    std::string text;
    const char* reason;  ///< what the warning says is wrong
    bool kept;           ///< whether "Kept" survives
  };
  // Reasons quote the faulty line in escaped form, so a space appears as \s and a backslash is
  // doubled. A key given twice keeps its first value. Without the right header nothing is read,
  // even if entries follow it. The random bytes hold a zero byte, so their length has to be given.
  const std::vector<Damage> damages = {
      {"cut short", good, "the file is cut short", true},
      {"cut in a line", good + "i Lost 12", "line 3 \"i\\sLost\\s12\": cut short", true},
      {"cut in the end", good + "end", "line 3 \"end\": cut short", true},
      {"bad escape", good + "s Key bad\\q\nend\n", "line 3 \"s\\sKey\\sbad\\\\q\": bad escape", true},
      {"bad hex escape", good + "s Key \\x4\nend\n", "line 3", true},
      {"unknown type", good + "b Key 1\nend\n", "line 3 \"b\\sKey\\s1\": unknown type", true},
      {"no value", good + "i Key\nend\n", "not an entry", true},
      {"bad integer", good + "i Key 1.5\nend\n", "bad integer", true},
      {"integer out of range", good + "i Key 99999999999\nend\n", "bad integer", true},
      {"bad float", good + "f Key 1,5\nend\n", "bad float", true},
      {"key twice", "windlass-prefs 1\ni Kept 1\ni Kept 2\nend\n", "line 3 \"i\\sKept\\s2\": key given twice",
       true},
      {"one bad line among good ones", good + "i Key x\ni Also 3\nend\n",
       "line 3 \"i\\sKey\\sx\": bad integer", true},
      {"other header", "something else\ni Kept 1\nend\n", "line 1: not a preferences file of this game",
       false},
      {"random bytes", std::string("\x93\x07q\xff\x00z\x1b", 7), "line 1: not a preferences file", false},
      {"empty", "", "the file is cut short", false},
      {"after the end", good + "end\ni More 2\n", "line 4: text after the end", true},
  };
  std::ostringstream terminal;
  Log::SetTerminalStream(&terminal);
  std::vector<std::string> warnings;
  const int listener = AddLogListener([&](LogType type, std::string_view text) {
    if (type == LogType::Warning) warnings.emplace_back(text);
  });

  // Earlier files set aside are not overwritten: the first is named .damaged, the next .damaged.1,
  // then .damaged.2 and so on.
  int damagedSoFar = 0;
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::filesystem::remove(Home::PrefsFile());
    // The round before ended with its store written out, so reopening has no change of its own to
    // put over this text.
    ASSERT_TRUE(WriteFileAtomically(Home::PrefsFile(), damage.text, nullptr));
    warnings.clear();
    Reopen();

    EXPECT_EQ(PlayerPrefs::HasKey("Kept"), damage.kept);
    if (damage.kept) {
      EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 1);
    }
    // A faulty line must leave no entry behind, not even one with a default value, and text after
    // the end is not read.
    EXPECT_FALSE(PlayerPrefs::HasKey("Key"));
    EXPECT_FALSE(PlayerPrefs::HasKey("More"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Lost"));
    // One case has a good line after the bad one, which shows that reading goes on past a fault.
    EXPECT_EQ(PlayerPrefs::GetInt("Also"),
              std::string_view(damage.name) == "one bad line among good ones" ? 3 : 0);
    const std::string aside = Home::PrefsFile().string() + ".damaged" +
                              (damagedSoFar ? "." + std::to_string(damagedSoFar) : std::string());
    ++damagedSoFar;
    // The file set aside holds the damaged bytes in full, good entries included.
    EXPECT_EQ(ReadFile(aside), damage.text);
    ASSERT_EQ(warnings.size(), 1u);
    // The space after the path matters: without it the longer name ending in .damaged would match
    // as well. The same holds for .damaged and .damaged.1 in the next check.
    EXPECT_NE(warnings[0].find(Home::PrefsFile().string() + " "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside + " "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(damage.reason), std::string::npos) << warnings[0];
    // What was kept goes back to disk whole.
    PlayerPrefs::Flush();
    // Flush writes a new file when entries were kept. With none there is nothing to save, and no
    // file appears.
    EXPECT_EQ(std::filesystem::exists(Home::PrefsFile()), damage.kept);
    if (damage.kept) {
      warnings.clear();
      Reopen();
      // The rewritten file has its header and its end again, so the next run reads it without a
      // warning.
      EXPECT_TRUE(warnings.empty());
      EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 1);
    }
  }
  RemoveLogListener(listener);
  Log::SetTerminalStream(nullptr);
}

TEST_F(PlayerPrefsTest, MissingFileIsEmptyWithoutAWord) {
  ASSERT_FALSE(std::filesystem::exists(Home::PrefsFile()));
  Log::ResetCounts();
  int lines = 0;
  // Counts lines of any kind: a first run without a file is normal and not worth even a plain
  // line.
  const int listener = AddLogListener([&](LogType, std::string_view) { ++lines; });
  Reopen();
  RemoveLogListener(listener);
  EXPECT_EQ(lines, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("Anything"));
}

// A plain test without the fixture, because the fixture would give it a home.
TEST(PlayerPrefs, WithoutAHomeTheyLiveInMemory) {
  engine_test::TempDir dir;
  // An earlier test may have left a home open.
  Home::Close();
  PlayerPrefs::SetFloat("Height", 3.5f);
  // Five seconds would be enough for a write to fall due. With no home there is nowhere to write,
  // and the value must stay in memory.
  PlayerPrefs::Tick(5);
  PlayerPrefs::Flush();
  EXPECT_EQ(PlayerPrefs::GetFloat("Height"), 3.5f);

  // Opening a home replaces them with the home's own.
  ASSERT_EQ(Home::Open(dir.path()), std::nullopt);
  EXPECT_FALSE(PlayerPrefs::HasKey("Height"));
  Home::Close();
}

}  // namespace
}  // namespace engine
