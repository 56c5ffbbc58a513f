/*
 * Keeps a grid of optional text cells that grows as cells are set, and writes it out as
 * comma-separated text. Saving walks the rows in order, encodes one cell at a time and passes the
 * bytes raw to a `SaveWriter`, then stores the result once at the end. An unwritten cell and an
 * empty text differ in memory, where reading gives none or "", but look the same in the output.
 */
#include "save/toolkit/save_spreadsheet.h"

#include <charconv>

#include "engine/core/errors.h"
#include "save/format/save_writer.h"

namespace save {
namespace {

constexpr std::string_view kQuote = "\"";
constexpr std::string_view kEscapedQuote = "\"\"";
constexpr std::string_view kNullRow = "null";
constexpr std::string_view kDumpOpen = "[", kDumpClose = "]";

// Checks before converting, since a negative int cast to `size_t` would become a huge index and a
// huge resize.
std::size_t CheckedIndex(int index) {
  if (index < 0) throw engine::IndexOutOfRangeException("A spreadsheet cell index cannot be negative.");
  return std::size_t(index);
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// ---- Rows -----------------------------------------------------------------------------------------------

void SaveSpreadsheetRow::SetCell(int column, std::string text) {
  const std::size_t at = CheckedIndex(column);
  // Setting column 3 of an empty row makes four cells, the first three of them none.
  if (at >= cells_.size()) cells_.resize(at + 1);
  cells_[at] = std::move(text);
}

std::optional<std::string> SaveSpreadsheetRow::GetCell(int column) const {
  const std::size_t at = CheckedIndex(column);
  return at < cells_.size() ? cells_[at] : std::nullopt;
}

Bytes SaveSpreadsheetRow::GetCellBytes(int column) const { return EncodeCell(GetCell(column)); }

// For example, the text 5" pipe becomes "5"" pipe", while a text with no special character goes
// out unchanged.
Bytes SaveSpreadsheetRow::EncodeCell(const std::optional<std::string>& text) {
  if (!text || text->empty()) return {};
  std::string cell;
  bool quoted = false;
  for (char c : *text) {
    if (c == kQuote[0]) {
      cell += kEscapedQuote;
      quoted = true;
    } else {
      cell += c;
    }
  }
  // A quote or a carriage return left bare would make a spreadsheet program read other text.
  const bool wrap = quoted || cell.find(kSeparator) != std::string::npos ||
                    cell.find(kRowEnd) != std::string::npos || cell.find('\r') != std::string::npos;
  if (wrap) cell = std::string(kQuote) + cell + std::string(kQuote);
  return Bytes(cell.begin(), cell.end());
}

// For reading only: inner quotes are not doubled, and an unwritten cell shows as "" just like an
// empty one.
std::string SaveSpreadsheetRow::ToString() const {
  std::string dump(kDumpOpen);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (i > 0) dump += kSeparator;
    dump += std::string(kQuote) + cells_[i].value_or("") + std::string(kQuote);
  }
  return dump + std::string(kDumpClose);
}

// ---- The sheet ----------------------------------------------------------------------------------------

void SaveSpreadsheet::SetCellText(int column, int row, std::string text) {
  const std::size_t at = CheckedIndex(row);
  if (at >= rows_.size()) rows_.resize(at + 1);
  // Growing the list leaves the new rows as none, so the target row has to be created before a
  // cell can go into it.
  if (!rows_[at]) rows_[at].emplace();
  rows_[at]->SetCell(column, std::move(text));
}

std::optional<std::string> SaveSpreadsheet::GetCell(int column, int row) const {
  const std::size_t at = CheckedIndex(row);
  if (at >= rows_.size() || !rows_[at]) return std::nullopt;
  return rows_[at]->GetCell(column);
}

std::string SaveSpreadsheet::ShortestText(double value) {
  // The shortest form that reads back as the same double takes at most 24 characters, so the
  // buffer suffices and the result's error code needs no check.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void SaveSpreadsheet::Save(std::string_view identifier) const { Save(identifier, SaveSettings()); }

void SaveSpreadsheet::Save(std::string_view identifier, const SaveSettings& settings) const {
  SaveSettings copy = settings.CloneWithIdentifier(identifier);
  // Set on the clone, so `append` does not alter the caller's settings.
  if (append) copy.writeMode = 1;
  SaveWriter writer(std::move(copy));
  for (const std::optional<SaveSpreadsheetRow>& row : rows_) {
    if (row) {
      // Rows are not padded to a common width: one with cells 0 and 2 set gives a,,c whatever the
      // length of the others.
      for (int column = 0; column < row->Count(); ++column) {
        if (column > 0) writer.WriteRaw(BytesOf(SaveSpreadsheetRow::kSeparator));
        writer.WriteRaw(row->GetCellBytes(column));
      }
    }
    // Outside the test for a written row, so a gap still takes up a line and later rows keep their
    // line numbers.
    writer.WriteRaw(BytesOf(SaveSpreadsheetRow::kRowEnd));
  }
  writer.storage().Store();
}

std::string SaveSpreadsheet::ToString() const {
  std::string dump;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (i > 0) dump += SaveSpreadsheetRow::kRowEnd;
    dump += rows_[i] ? rows_[i]->ToString() : std::string(kNullRow);
  }
  return dump + std::string(kDumpClose);
}

}  // namespace save
