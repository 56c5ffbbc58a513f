#pragma once
// SceneManager: loading scenes by name. Loads queue and apply before the next frame's handlers.

#include <string_view>

#include "engine/core/scene.h"

namespace engine {

class AsyncOperation;

class SceneManager {
 public:
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Starts unloading a loaded scene; it is gone a frame later. Null when no such scene is loaded.
  static AsyncOperation* UnloadSceneAsync(std::string_view name);
  static AsyncOperation* UnloadSceneAsync(Scene scene);
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByName(std::string_view name);
  static Scene GetSceneAt(int index);
  static int sceneCount();
};

}  // namespace engine
