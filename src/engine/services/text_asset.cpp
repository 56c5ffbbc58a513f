/*
 * Registers a loader that reads a file whole into a TextAsset, keeping the bytes as stored; a
 * byte-order mark is removed only in the copy handed out as text.
 */
#include "engine/services/text_asset.h"

#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/platform/files.h"

namespace engine {

std::string TextAsset::text() const {
  // Searching backwards from position 0 can match only at the start, so the rest is not scanned.
  return contents_.rfind("\xEF\xBB\xBF", 0) == 0 ? contents_.substr(3) : contents_;
}

const TypeInfo* TextAsset::type() const { return TypeOf<TextAsset>(); }

namespace {

const AssetLoaderRegistration loader(typeid(TextAsset), {".txt", ".bytes", ".json", ".csv", ".xml"},
                                     [](const std::filesystem::path& file, std::string_view) {
                                       std::optional<std::string> contents = ReadFile(file);
                                       if (!contents) throw std::runtime_error("the file cannot be read");
                                       return std::unique_ptr<Object>(new TextAsset(std::move(*contents)));
                                     });

}  // namespace
}  // namespace engine

COMPONENT(engine::TextAsset, PROPERTIES((text, text)));
