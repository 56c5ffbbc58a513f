#pragma once
// The tag index: where each entry of one save file lies, so that reads can seek to an entry instead of
// walking to it. Built on request, and dropped whenever the data it describes is stored, moved or
// deleted, so that it never sends a read to a stale offset.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "save/api/save_settings.h"
#include "save/format/entry.h"

namespace save {

class SaveTagIndex {
 public:
  void Add(SaveEntryInfo record);
  void Add(std::string_view tag, std::int64_t start, std::int64_t bodyStart, std::int64_t end);
  /// Moves an indexed tag's record to new positions, keeping its isNull; indexes a new tag.
  SaveEntryInfo Update(std::string_view tag, std::int64_t start, std::int64_t bodyStart, std::int64_t end);
  /// The tag's record, or one with isNull set for a tag not indexed.
  SaveEntryInfo Get(std::string_view tag) const;
  /// The tag's record in place, or nullptr.
  const SaveEntryInfo* Find(std::string_view tag) const;
  bool Remove(std::string_view tag);
  /// Moves the old tag's record under the new tag; an old tag not indexed changes nothing.
  void Rename(std::string_view oldTag, std::string_view newTag);
  std::size_t size() const { return entries_.size(); }
  std::string ToString() const;

 private:
  std::map<std::string, SaveEntryInfo, std::less<>> entries_;
};

/// The indexes of the program, one at most for each piece of data, named by its location and full path.
class SaveTagIndexCache {
 public:
  static std::shared_ptr<SaveTagIndex> Create(SaveLocation location, std::string_view fullPath);
  static std::shared_ptr<SaveTagIndex> GetOrCreate(SaveLocation location, std::string_view fullPath);
  static std::shared_ptr<SaveTagIndex> TryGet(SaveLocation location, std::string_view fullPath);
  static void Remove(SaveLocation location, std::string_view fullPath);
  /// Drops the index of the folder's path and of every path beneath it, at every location.
  static void RemoveBeneath(std::string_view folder);
  static void RemoveAll(SaveLocation location);
  static std::string Describe();

 private:
  using Key = std::pair<SaveLocation, std::string>;
  static std::map<Key, std::shared_ptr<SaveTagIndex>, std::less<>>& Files();
};

}  // namespace save
