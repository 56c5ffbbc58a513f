/*
 * Maps each tag to a record of its start, body start and end, and keeps such indexes in one
 * program-wide map under location and full path. A caller takes an index from the cache and adds,
 * moves, renames or removes records in it. The cache neither fills an index nor compares it with
 * the data, so whoever changes the data must update or drop the index too.
 */
#include "save/format/tag_index.h"

namespace save {

void SaveTagIndex::Add(SaveEntryInfo record) {
  // Copied, not moved, because the map key and the stored record each keep the tag.
  std::string tag = record.tag;
  entries_.insert_or_assign(std::move(tag), std::move(record));
}

void SaveTagIndex::Add(std::string_view tag, std::int64_t start, std::int64_t bodyStart, std::int64_t end) {
  Add(SaveEntryInfo{std::string(tag), start, bodyStart, end, false});
}

SaveEntryInfo SaveTagIndex::Update(std::string_view tag, std::int64_t start, std::int64_t bodyStart,
                                   std::int64_t end) {
  auto it = entries_.find(tag);
  if (it == entries_.end()) {
    Add(tag, start, bodyStart, end);
    return *Find(tag);
  }
  it->second.start = start;
  it->second.bodyStart = bodyStart;
  it->second.end = end;
  return it->second;
}

SaveEntryInfo SaveTagIndex::Get(std::string_view tag) const {
  if (const SaveEntryInfo* record = Find(tag)) return *record;
  return SaveEntryInfo{{}, 0, 0, 0, true};
}

// The pointer lasts until the tag is removed or renamed; adding other tags does not move map
// nodes.
const SaveEntryInfo* SaveTagIndex::Find(std::string_view tag) const {
  auto it = entries_.find(tag);
  return it == entries_.end() ? nullptr : &it->second;
}

bool SaveTagIndex::Remove(std::string_view tag) {
  auto it = entries_.find(tag);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

void SaveTagIndex::Rename(std::string_view oldTag, std::string_view newTag) {
  auto it = entries_.find(oldTag);
  if (it == entries_.end()) return;
  // Taken out before the erase destroys it. Erasing before adding also lets a rename to the same
  // tag work; a record already under the new tag is replaced.
  SaveEntryInfo record = std::move(it->second);
  entries_.erase(it);
  record.tag = newTag;
  Add(std::move(record));
}

std::string SaveTagIndex::ToString() const {
  std::string text;
  for (const auto& [tag, record] : entries_) {
    text += "  entry " + tag + ": start " + std::to_string(record.start) + ", body " +
            std::to_string(record.bodyStart) + ", end " + std::to_string(record.end) + "\n";
  }
  return text;
}

std::map<SaveTagIndexCache::Key, std::shared_ptr<SaveTagIndex>, std::less<>>& SaveTagIndexCache::Files() {
  static std::map<Key, std::shared_ptr<SaveTagIndex>, std::less<>> files;
  return files;
}

std::shared_ptr<SaveTagIndex> SaveTagIndexCache::Create(SaveLocation location, std::string_view fullPath) {
  auto index = std::make_shared<SaveTagIndex>();
  // Replaces an index already held for the key. Holders of the old one keep it alive, but lookups
  // no longer return it.
  Files().insert_or_assign(Key(location, std::string(fullPath)), index);
  return index;
}

std::shared_ptr<SaveTagIndex> SaveTagIndexCache::GetOrCreate(SaveLocation location,
                                                             std::string_view fullPath) {
  if (auto index = TryGet(location, fullPath)) return index;
  return Create(location, fullPath);
}

std::shared_ptr<SaveTagIndex> SaveTagIndexCache::TryGet(SaveLocation location, std::string_view fullPath) {
  auto& files = Files();
  if (files.empty()) return nullptr;  // the common case, without building a key
  auto it = files.find(Key(location, std::string(fullPath)));
  return it == files.end() ? nullptr : it->second;
}

void SaveTagIndexCache::Remove(SaveLocation location, std::string_view fullPath) {
  auto& files = Files();
  if (!files.empty()) files.erase(Key(location, std::string(fullPath)));
}

void SaveTagIndexCache::RemoveBeneath(std::string_view folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
  std::erase_if(Files(), [&](const auto& file) {
    std::string_view path = file.first.second;
    if (!path.starts_with(folder)) return false;
    // The length test comes first, so that the index after it stays in range. "/saves" matches
    // "/saves" and "/saves/a" but not "/saves2/a". The last test serves the root "/", which keeps
    // its slash above: in "/a" the character after it is no separator.
    return path.size() == folder.size() || path[folder.size()] == '/' || path[folder.size()] == '\\' ||
           folder.back() == '/';
  });
}

void SaveTagIndexCache::RemoveAll(SaveLocation location) {
  std::erase_if(Files(), [&](const auto& file) { return file.first.first == location; });
}

std::string SaveTagIndexCache::Describe() {
  std::string text;
  for (const auto& [key, index] : Files())
    text += "Tag index of " + key.second + ":\n" + index->ToString() + "end of index\n";
  return text;
}

}  // namespace save
