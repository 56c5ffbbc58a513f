#pragma once
// SaveSpreadsheet: a small table of text cells that a script fills and writes as comma-separated text,
// one line a row, to any location of the save store. The output is plain text, not save entries.
//
//   SaveSpreadsheet sheet;
//   sheet.SetCell(0, 0, "Lamp");
//   sheet.SetCell(1, 0, 3);
//   sheet.Save("scores.csv");

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/format.h"
#include "save/api/save_settings.h"
#include "save/storage/byte_stream.h"

namespace save {

/// One row: cells that were never written are none.
class SaveSpreadsheetRow {
 public:
  static constexpr std::string_view kSeparator = ",";
  static constexpr std::string_view kRowEnd = "\n";

  /// Cells, none among them included.
  int Count() const { return int(cells_.size()); }
  /// Grows the row with cells of none up to `column`.
  void SetCell(int column, std::string text);
  /// None beyond the last cell.
  std::optional<std::string> GetCell(int column) const;
  Bytes GetCellBytes(int column) const;
  /// A cell as the file holds it: quotes doubled, and the whole wrapped in quotes when it holds the
  /// separator, a line break, a carriage return or a quote. An empty or unwritten cell is no bytes.
  static Bytes EncodeCell(const std::optional<std::string>& text);
  std::string ToString() const;

 private:
  std::vector<std::optional<std::string>> cells_;
};

class SaveSpreadsheet {
 public:
  /// When set, a save adds its rows after the data already stored.
  bool append = false;

  /// Stores the value's text: texts as they are, numbers in their shortest form, bools as True or False.
  /// Indices start at 0; a negative one raises IndexOutOfRangeException.
  template <class T>
  void SetCell(int column, int row, const T& value) {
    SetCellText(column, row, TextOf(value));
  }
  /// None when the row or the cell was never written.
  std::optional<std::string> GetCell(int column, int row) const;
  int RowCount() const { return int(rows_.size()); }

  /// Writes every row, unwritten ones as empty lines, each ending in a line feed.
  void Save(std::string_view identifier) const;
  /// The same with a copy of `settings`; the caller's settings stay as they are.
  void Save(std::string_view identifier, const SaveSettings& settings) const;
  std::string ToString() const;

 private:
  void SetCellText(int column, int row, std::string text);
  static std::string ShortestText(double value);
  template <class T>
  static std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::FormatFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      return ShortestText(double(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
      return std::to_string(value);
    } else {
      return std::string(value);
    }
  }

  std::vector<std::optional<SaveSpreadsheetRow>> rows_;
};

}  // namespace save
