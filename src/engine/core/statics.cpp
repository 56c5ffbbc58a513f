// The engine's static facades: Time, Application, Screen, SceneManager, Resources and print.

#include <cmath>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/object_api.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/home.h"
#include "engine/platform/log.h"

namespace engine {

// The clocks are static and outlive any one World, so they need an explicit return to their
// starting values. maximumDeltaTime_ is left alone.
void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = smoothDeltaTime_ = 0;
  time_ = unscaledTime_ = fixedTime_ = levelLoadTime_ = 0;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1;
  frameCount_ = 0;
  inFixedStep_ = false;
}

void Time::SetTimeScale(float scale) {
  // Zero is accepted and stops scaled time. The isfinite test is needed for NaN, which would pass
  // the comparison with 0.
  if (!std::isfinite(scale) || scale < 0) {
    Log::Write(LogType::Error, "Time scale must be a finite number of at least 0");
    return;
  }
  timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
  // The negated comparison catches NaN as well as zero and negatives; infinity needs the second
  // test.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::Write(LogType::Error, "The fixed step must be above 0");
    return;
  }
  fixedDeltaTime_ = seconds;
}

std::string Application::persistentDataPath() { return Home::PersistentDataPath().string(); }
std::string Application::dataPath() { return Home::DataPath().string(); }
std::string Application::temporaryCachePath() { return (Home::Root() / "cache").string(); }
SystemLanguage Application::systemLanguage() {
  const char* lang = std::getenv("LANG");
  // Only the first two letters count, so "de_DE.UTF-8" gives German. An unset variable or a code
  // not listed below ends as English.
  std::string code = lang ? std::string(lang).substr(0, 2) : "en";
  if (code == "de") return SystemLanguage::German;
  if (code == "fr") return SystemLanguage::French;
  if (code == "es") return SystemLanguage::Spanish;
  if (code == "it") return SystemLanguage::Italian;
  if (code == "ja") return SystemLanguage::Japanese;
  if (code == "zh") return SystemLanguage::Chinese;
  if (code == "ru") return SystemLanguage::Russian;
  return SystemLanguage::English;
}
void Application::Quit() { World::current().RequestQuit(); }

// Going full screen takes the size from currentResolution(); leaving it goes back to the stored
// width_ and height_.
void Screen::SetFullScreen(bool full) {
  const Resolution size = full ? currentResolution() : Resolution{width_, height_};
  SetResolution(size.width, size.height, full);
}
// Sizes of zero or less are ignored without a log entry.
void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) return;
  // With a window attached the stored size does not change here; the wish is only recorded, and a
  // later call overwrites one still waiting. Without a window the values take effect at once.
  if (windowAttached_) {
    windowRequest_ = WindowRequest{width, height, fullScreen};
    return;
  }
  width_ = width, height_ = height;
  fullScreen_ = fullScreen;
}

// Only queues the load, so code after this call still runs with the old scene in place.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  World::current().QueueLoad(name, mode);
}
void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const auto& scenes = World::current().settings().scenes;
  // The negative test must come before the cast to size_t, which would turn -1 into a huge number.
  // With three scenes listed, 0 to 2 are accepted.
  if (buildIndex < 0 || size_t(buildIndex) >= scenes.size()) {
    Log::Write(LogType::Error,
               "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return;
  }
  LoadScene(scenes[size_t(buildIndex)], mode);
}
AsyncOperation* SceneManager::UnloadSceneAsync(std::string_view name) {
  return World::current().QueueUnload(name);
}
AsyncOperation* SceneManager::UnloadSceneAsync(Scene scene) { return UnloadSceneAsync(scene.name()); }
Scene SceneManager::GetActiveScene() { return World::current().activeScene(); }
bool SceneManager::SetActiveScene(Scene scene) { return World::current().SetActiveScene(scene); }
Scene SceneManager::GetSceneByName(std::string_view name) { return World::current().sceneByName(name); }
Scene SceneManager::GetSceneAt(int index) { return World::current().loadedSceneAt(index); }
int SceneManager::sceneCount() { return World::current().loadedSceneCount(); }

// A Scene is just a handle, looked up anew on each query. currentOrNull lets the question be asked
// when no World exists; the answer is then false.
bool Scene::IsValid() const {
  World* world = World::currentOrNull();
  return world && world->scene(handle_);
}
// Narrower than IsValid: a scene can have a record whose loaded flag is still false.
bool Scene::isLoaded() const {
  World* world = World::currentOrNull();
  const auto* record = world ? world->scene(handle_) : nullptr;
  return record && record->loaded;
}
std::string Scene::name() const {
  World* world = World::currentOrNull();
  // The kept scene is answered before any record lookup, so its name is available even without a
  // World.
  if (handle_ == World::kKeptScene) return "DontDestroyOnLoad";
  const auto* record = world ? world->scene(handle_) : nullptr;
  return record ? record->name : std::string();
}
std::string Scene::path() const {
  World* world = World::currentOrNull();
  const auto* record = world ? world->scene(handle_) : nullptr;
  return record ? record->path : std::string();
}
// Gives -1 when the handle has no record.
int Scene::buildIndex() const {
  World* world = World::currentOrNull();
  const auto* record = world ? world->scene(handle_) : nullptr;
  return record ? record->buildIndex : -1;
}
// Builds the whole list to count it, so the result agrees with GetRootGameObjects but costs a pass
// over the roots.
int Scene::rootCount() const { return GetRootGameObjects().Count(); }
List<Ref<GameObject>> Scene::GetRootGameObjects() const {
  List<Ref<GameObject>> roots;
  World* world = World::currentOrNull();
  const auto* record = world ? world->scene(handle_) : nullptr;
  // Destroyed objects can still sit in the record's roots, so they are filtered out here. A handle
  // without a record yields an empty list.
  if (record)
    for (GameObject* object : record->roots)
      if (!object->destroyed()) roots.Add(Ref<GameObject>(object));
  return roots;
}

// A failed load is logged as a warning and returned as null, not thrown, so callers must check the
// result.
Object* Resources::LoadAny(std::string_view path, std::type_index type) {
  std::string error;
  Object* asset = World::current().LoadAsset(path, type, &error);
  if (!asset) Log::Write(LogType::Warning, "Resources.Load: " + error);
  return asset;
}

void print(const Value& message) { Log::Write(LogType::Log, message.ToString()); }

}  // namespace engine
