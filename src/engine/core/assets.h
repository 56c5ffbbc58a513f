#pragma once
// Asset loaders: how a back-end turns a file under data/ into an asset object (a sound, a picture...).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// Reads `file` (found under data/ as `path`) into an asset; throws std::exception with a reason when it
/// cannot.
using AssetLoader =
    std::function<std::unique_ptr<Object>(const std::filesystem::path& file, std::string_view path)>;

struct AssetLoaderEntry {
  std::type_index type;
  std::vector<std::string> extensions;  ///< Tried in order when a path names none, as Resources.Load does.
  AssetLoader load;
};

/// Registers a loader for assets of `type` when the program starts.
struct AssetLoaderRegistration {
  AssetLoaderRegistration(std::type_index type, std::vector<std::string> extensions, AssetLoader load);
};

const std::vector<AssetLoaderEntry>& AssetLoaders();

/// Finds the part `name` of type `type` in a loaded asset; nullptr when it has none.
using AssetPartFinder =
    std::function<Object*(Object& container, std::string_view name, std::type_index type)>;

struct AssetPartsEntry {
  std::type_index container;
  std::vector<std::type_index> parts;
  AssetPartFinder find;
};

/// Lets data files name a part of an asset as "FILE#NAME" (a mixer's snapshot: `sound/mixer.yaml#Night`):
/// assets of the `parts` types are looked up in the `container` asset that FILE holds.
struct AssetPartsRegistration {
  AssetPartsRegistration(std::type_index container, std::vector<std::type_index> parts, AssetPartFinder find);
};

const std::vector<AssetPartsEntry>& AssetParts();

/// Reads ahead, before a scene is built, files that its loader will ask for one by one: `read` gets the
/// files not loaded yet that the scene and its prefabs name (it may work on several threads, but must
/// make no objects), and `forget` drops what the scene did not ask for after all.
struct AssetPrefetchEntry {
  std::vector<std::string> extensions;
  std::function<void(const std::vector<std::filesystem::path>& files)> read;
  std::function<void()> forget;
};

struct AssetPrefetchRegistration {
  explicit AssetPrefetchRegistration(AssetPrefetchEntry entry);
};

const std::vector<AssetPrefetchEntry>& AssetPrefetchers();

}  // namespace engine
