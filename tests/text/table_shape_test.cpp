// The compiled text table's shape: how many entries and lines it holds, how long they are, where the
// blank lines stand, and how a level object's option entries fit its conversation. Scenes and the text
// box index lines by number, so an edit of data/text/ that moves a line or a blank breaks them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_data.h"

namespace {

using text::data::EntryNames;
using text::data::kLanguageCount;
using text::data::Lines;
using text::data::LineStarts;

constexpr int kEntries = 388;
constexpr int kLinesPerLanguage = 1632;
/// The entry whose first line only the first language fills.
constexpr int kFirstLanguageOnly = 298;

int Count(int entry) { return LineStarts()[size_t(entry) + 1] - LineStarts()[size_t(entry)]; }

std::string_view Line(int language, int entry, int line) {
  return Lines(language)[size_t(LineStarts()[size_t(entry)] + line)];
}

/// The indices of an entry's lines that hold text.
std::vector<int> TextLines(int language, int entry) {
  std::vector<int> found;
  for (int line = 0; line < Count(entry); ++line)
    if (!Line(language, entry, line).empty()) found.push_back(line);
  return found;
}

int EntryNumber(std::string_view name) {
  const auto names = EntryNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  return -1;
}

TEST(TextTableShape, HoldsEveryEntryAndLineInEveryLanguage) {
  ASSERT_EQ(kLanguageCount, 7);
  ASSERT_EQ(int(EntryNames().size()), kEntries);
  ASSERT_EQ(int(LineStarts().size()), kEntries + 1);
  EXPECT_EQ(LineStarts().back(), kLinesPerLanguage);
  for (int language = 0; language < kLanguageCount; ++language)
    EXPECT_EQ(int(Lines(language).size()), kLinesPerLanguage) << "language " << language;
}

TEST(TextTableShape, EntriesAreAsLongAsTheTableAsksFor) {
  const std::map<int, int> wanted = {{1, 97}, {2, 57},  {3, 55}, {4, 51}, {5, 35}, {6, 19}, {7, 15}, {8, 15},
                                     {9, 6},  {10, 21}, {11, 4}, {12, 1}, {13, 2}, {14, 2}, {18, 3}, {22, 5}};
  std::map<int, int> found;
  for (int entry = 0; entry < kEntries; ++entry) ++found[Count(entry)];
  EXPECT_EQ(found, wanted);
}

TEST(TextTableShape, BlankLinesStandWhereTheReadersExpectThem) {
  int blankEntries = 0, mixedEntries = 0, fullEntries = 0;
  for (int entry = 0; entry < kEntries; ++entry) {
    const size_t texts = TextLines(0, entry).size();
    if (texts == 0)
      ++blankEntries;
    else if (int(texts) < Count(entry))
      ++mixedEntries;
    else
      ++fullEntries;
  }
  EXPECT_EQ(blankEntries, 64);
  EXPECT_EQ(mixedEntries, 135);
  EXPECT_EQ(fullEntries, 189);

  for (int language = 0; language < kLanguageCount; ++language) {
    int blanks = 0;
    for (std::string_view line : Lines(language)) blanks += line.empty();
    EXPECT_EQ(blanks, language == 0 ? 729 : 730) << "language " << language;
  }

  // A blank line is blank in every language, and a text line is text in every language, save the one
  // line that only the first language fills.
  for (int language = 1; language < kLanguageCount; ++language)
    for (int entry = 0; entry < kEntries; ++entry) {
      if (entry == kFirstLanguageOnly) continue;
      EXPECT_EQ(TextLines(language, entry), TextLines(0, entry))
          << EntryNames()[size_t(entry)] << " in language " << language;
    }
}

TEST(TextTableShape, EveryOtherLanguageHasItsOwnTexts) {
  // A language file that still holds the first language's lines builds, since the shapes agree; only a
  // few short answers ("No.") may read the same in two languages.
  for (int language = 1; language < kLanguageCount; ++language) {
    int same = 0;
    for (int line = 0; line < kLinesPerLanguage; ++line) {
      const std::string_view text = Lines(0)[size_t(line)];
      same += !text.empty() && Lines(language)[size_t(line)] == text;
    }
    EXPECT_LE(same, 10) << "language " << language;
  }
}

TEST(TextTableShape, TheTellingEntriesHaveTheirShapes) {
  struct Case {
    int entry;
    int count;
    std::vector<int> texts;  ///< in the first language
  };
  const Case cases[] = {
      {0, 1, {0}},    {kFirstLanguageOnly, 7, {0}}, {303, 22, {8}}, {304, 22, {0, 8}}, {353, 22, {5}},
      {354, 22, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Count(c.entry), c.count);
    EXPECT_EQ(TextLines(0, c.entry), c.texts);
  }
  for (int language = 1; language < kLanguageCount; ++language)
    EXPECT_TRUE(TextLines(language, kFirstLanguageOnly).empty()) << "language " << language;

  // The quay's passers-by: one line each, every third entry from 226 blank.
  for (int entry = 225; entry <= 242; ++entry) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(Count(entry), 1);
    EXPECT_EQ(TextLines(0, entry).size(), (entry - 226) % 3 == 0 ? 0u : 1u);
  }
}

TEST(TextTableShape, OptionsAreOfferedOnlyOnPagesOfTheirConversation) {
  int levelObjects = 0;
  for (int entry = 0; entry < kEntries; ++entry) {
    const std::string name(EntryNames()[size_t(entry)]);
    const int first = EntryNumber(name + "FirstLinesSuffix");
    const int second = EntryNumber(name + "SecondLinesSuffix");
    if (first < 0 && second < 0) continue;
    SCOPED_TRACE(name);
    ++levelObjects;
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // The text box reads an option at the page it shows, so an option entry is never shorter.
    EXPECT_GE(Count(first), Count(entry));
    EXPECT_GE(Count(second), Count(entry));
    for (int option : {first, second})
      for (int line : TextLines(0, option))
        EXPECT_TRUE(line < Count(entry) && !Line(0, entry, line).empty())
            << "an option on blank or missing page " << line;
  }
  EXPECT_GE(levelObjects, 6);
}

}  // namespace
