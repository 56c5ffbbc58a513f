// Spreadsheets written as comma-separated text through the save store.

#include <gtest/gtest.h>

#include "save/api/save_store.h"
#include "save/toolkit/save_spreadsheet.h"
#include "save_fixture.h"

namespace save_test {
namespace {

using namespace save;

using SpreadsheetTest = SaveTest;

// Goes through the real file, so the text returned is what the store wrote. Saving again replaces
// the earlier content, which lets a test call this repeatedly on one sheet.
std::string Saved(const SaveSpreadsheet& sheet) {
  sheet.Save("sheet.csv");
  const Bytes bytes = SaveStore::LoadRaw("sheet.csv");
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(SpreadsheetTest, RowsBecomeLinesAndUnwrittenOnesEmptyLines) {
  EXPECT_EQ(Saved(SaveSpreadsheet()), "");
  SaveSpreadsheet sheet;
  // The column comes first, then the row: column 1 of row 2 gives two empty lines, then an empty
  // cell before the comma.
  sheet.SetCell(1, 2, std::string("lamp"));
  EXPECT_EQ(Saved(sheet), "\n\n,lamp\n");
  sheet.SetCell(0, 0, 3);
  sheet.SetCell(2, 0, 2.5f);
  sheet.SetCell(1, 0, true);
  EXPECT_EQ(Saved(sheet), "3,True,2.5\n\n,lamp\n");
  EXPECT_EQ(sheet.GetCell(1, 2), "lamp");
  // A cell skipped within a row and a row past the last one both read as no value.
  EXPECT_EQ(sheet.GetCell(0, 2), std::nullopt);
  EXPECT_EQ(sheet.GetCell(1, 3), std::nullopt);
  EXPECT_EQ(sheet.ToString(), "[\"3\",\"True\",\"2.5\"]\nnull\n[\"\",\"lamp\"]]");
  EXPECT_THROW(sheet.SetCell(-1, 0, 1), engine::IndexOutOfRangeException);
}

// Commas, quotes and line breaks cause wrapping. A lone quote becomes four characters: two for the
// doubled quote and two for the wrapping.
TEST_F(SpreadsheetTest, CellsThatASpreadsheetProgramWouldMisreadAreQuoted) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"a,b\nc", "\"a,b\nc\""},  // wrapped once for both
      {"\"", "\"\"\"\""},        // a quote is doubled, and the cell wrapped
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"line\rend", "\"line\rend\""},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) {
    const Bytes bytes = SaveSpreadsheetRow::EncodeCell(text);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), encoded) << text;
  }
  // A missing cell and an empty one encode alike, as no bytes.
  EXPECT_TRUE(SaveSpreadsheetRow::EncodeCell(std::nullopt).empty());
}

TEST_F(SpreadsheetTest, AppendingAddsRowsAndLeavesTheCallersSettingsAlone) {
  SaveStore::SaveRaw(std::string_view("old\n"), "log.csv");
  SaveSpreadsheet sheet;
  sheet.SetCell(0, 0, std::string("new"));
  sheet.append = true;
  const SaveSettings settings("log.csv");
  sheet.Save("log.csv", settings);
  // Appending is asked for on the sheet, so the settings passed in must keep their write mode; the
  // later save with the same settings therefore replaces the file.
  EXPECT_EQ(settings.writeMode, 0);
  const Bytes appended = SaveStore::LoadRaw("log.csv");
  EXPECT_EQ(std::string(appended.begin(), appended.end()), "old\nnew\n");
  sheet.append = false;
  sheet.Save("log.csv", settings);
  const Bytes replaced = SaveStore::LoadRaw("log.csv");
  EXPECT_EQ(std::string(replaced.begin(), replaced.end()), "new\n");
}

}  // namespace
}  // namespace save_test
