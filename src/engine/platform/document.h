#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A fault in a data file; what() reads "FILE:LINE: message" ("FILE: message" when no line applies).
struct DataError : std::runtime_error {
  DataError(std::string file, int line, std::string_view message);
  std::string file;
  int line;  ///< 1-based; 0 when the fault is the file's as a whole
};

/// One node of a data file (scenes, prefabs, settings): the YAML we use, without anchors, aliases or tags.
struct DataNode {
  enum class Kind { Null, Scalar, Sequence, Map };

  Kind kind = Kind::Null;
  std::string text;             ///< a scalar's text
  bool quoted = false;          ///< quoted or a block: text even if it reads as a number
  std::vector<DataNode> items;  ///< a sequence's
  std::vector<std::pair<std::string, DataNode>> entries;  ///< a map's, in file order
  int line = 0;                                           ///< 1-based
  int column = 0;                                         ///< 1-based
  std::shared_ptr<const std::string> file;                ///< the display name errors carry

  bool IsNull() const { return kind == Kind::Null; }
  /// The value under `key` of a map, or nullptr when there is none or this is no map.
  const DataNode* Find(std::string_view key) const;

  /// Typed readers, which throw a DataError at this node on a mismatch. A number or a truth value is
  /// never quoted; numbers are read the same in any locale.
  const std::string& AsString() const;
  float AsFloat() const;
  int AsInt() const;
  bool AsBool() const;

  /// An error at this node, for the readers above data files to throw.
  DataError Error(std::string_view message) const;
};

/// Reads a data file; `displayName` is what errors call it (its path under data/, say).
DataNode ParseDataFile(const std::filesystem::path& path, std::string_view displayName);
DataNode ParseDataText(std::string_view text, std::string_view displayName);

}  // namespace engine
