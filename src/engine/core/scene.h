#pragma once
// Scene: a loaded scene, as a small value that scripts pass around.

#include <string>

#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  /// False for a scene that was never loaded or is gone.
  bool IsValid() const;
  bool isLoaded() const;
  /// The scene's name: its file's name under data/scenes, without ".yaml".
  std::string name() const;
  std::string path() const;
  int buildIndex() const;
  int rootCount() const;
  List<Ref<GameObject>> GetRootGameObjects() const;
  int handle() const { return handle_; }

  bool operator==(const Scene& other) const { return handle_ == other.handle_; }

 private:
  int handle_ = 0;
};

/// Where a load puts the new scene.
enum class LoadSceneMode { Single, Additive };

}  // namespace engine
