/*
 * Supplies the lookup and failure paths that the getters share. Held logs a missing tag and
 * returns nullptr, which the getters turn into a default value, whereas ThrowWrongShape ends the
 * call when the tag exists but its value has another shape.
 */
#include "save/format/save_data_set.h"

#include "engine/core/errors.h"
#include "engine/platform/debug.h"

namespace save {

std::vector<std::string> SaveDataSet::GetTags() const {
  std::vector<std::string> tags;
  tags.reserve(entries_.size());
  for (const auto& [tag, value] : entries_) tags.push_back(tag);
  return tags;
}

const SaveValue* SaveDataSet::Held(std::string_view tag) const {
  if (const SaveValue* held = entries_.Find(std::string(tag))) return held;
  engine::Debug::LogError("The loaded save holds no entry with the tag \"" + std::string(tag) + "\".");
  return nullptr;
}

void SaveDataSet::ThrowWrongShape(std::string_view tag) {
  throw engine::NullReferenceException("The loaded save entry \"" + std::string(tag) +
                                       "\" holds another kind of value than the one asked for.");
}

}  // namespace save
