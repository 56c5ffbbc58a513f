#pragma once
// World: every object, scene and running coroutine, and the frame that moves them. The game has one;
// each test makes its own, and nothing of one world survives into the next.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/type_info.h"

namespace engine {

class EngineSystem;
namespace detail {
void StartReturnedCoroutine(Object* self, Coroutine&& coroutine);
}
class Settings;
struct CoroutineState;
class SceneBuilder;

/// What a world is made with.
struct WorldOptions {
  /// Folders searched for data, in order; the shipped data/ is always searched last.
  std::vector<std::filesystem::path> dataFolders;
  /// The player's home folder; empty keeps preferences and saves in a fresh temporary folder.
  std::filesystem::path home;
  int width = 1280, height = 720;
  uint32_t seed = 1;
  /// False for the replay tool and tests: nothing is drawn unless asked for.
  bool display = false;
  /// Web requests to a host and port go to another, as "HOST:PORT:TO-HOST:TO-PORT": a test server on a
  /// free port stands in for the web storage that a scene names. The request itself is unchanged.
  std::vector<std::string> webRoutes;
  /// Each frame waits for the answers of the web requests running in it, so that a run on a fixed clock
  /// sees them at the same frame every time (the replay tool); otherwise they take the time they take.
  bool webAnswersWithinFrame = false;
};

/// The phases of a frame, in order. Destroys take effect at the end of each.
enum class Phase {
  Loads,
  Start,
  FixedStep,
  Input,
  UiEvents,
  Update,
  Coroutines,
  Animation,
  LateUpdate,
  Cameras,
  Gui,
  Draw
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world that is running; scripts reach it through the engine's static calls.
  static World& current();
  static World* currentOrNull();

  const WorldOptions& options() const { return options_; }
  const Settings& settings() const { return *settings_; }

  // ---- The frame -----------------------------------------------------------------------------------
  /// Runs one frame whose real length was `realSeconds` (capped at 1/3 s of game time).
  void RunFrame(double realSeconds);
  /// Runs frames of 1/fps seconds until `seconds` of real time have passed.
  void RunFor(double seconds, int fps = 60);
  int64_t frameCount() const { return frame_; }
  Phase phase() const { return phase_; }
  /// Runs the handlers that must come before any phase: pending loads' activation and Starts.
  void RunPendingStarts();
  /// Tells scripts that the application lost or regained focus.
  void SetPaused(bool paused);
  /// OnApplicationQuit, then every object's OnDisable and OnDestroy.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // ---- Objects -------------------------------------------------------------------------------------
  GameObject* NewGameObject(std::string_view name, int sceneHandle);
  Component* AddComponent(GameObject* object, const TypeInfo* type);
  void Destroy(Object* object, float delay = 0);
  void DestroyImmediate(Object* object);
  /// Clones `original` (an object, a prefab or a component's object) with its hierarchy.
  Object* Instantiate(Object* original, const Vector3* position, const Quaternion* rotation,
                      Transform* parent, bool worldPositionStays = true);
  void DontDestroyOnLoad(Object* object);
  void SetActive(GameObject* object, bool active);
  void SetEnabled(Behaviour* behaviour, bool enabled);
  void SetParent(Transform* child, Transform* parent, bool worldPositionStays);
  void Rename(GameObject* object, std::string_view name);
  void Retag(GameObject* object, std::string_view tag);

  GameObject* Find(std::string_view nameOrPath, bool includeInactive) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  /// Every live object of the loaded scenes and the kept ones, oldest first.
  template <class Visit>
  void ForEachObject(Visit&& visit) const {
    for (GameObject* object : objects_)
      if (object && !object->isPrefabAsset() && !object->destroyed()) visit(object);
  }
  template <class T>
  List<Ref<T>> FindObjectsOfType(bool includeInactive = false) const {
    List<Ref<T>> found;
    ForEachObject([&](GameObject* object) {
      if (!includeInactive && !object->activeInHierarchy()) return;
      if constexpr (std::is_same_v<T, GameObject>) {
        found.Add(Ref<T>(object));
      } else {
        for (Component* component : object->components())
          if (auto* match = dynamic_cast<T*>(component)) found.Add(Ref<T>(match));
      }
    });
    return found;
  }

  // ---- Handlers ------------------------------------------------------------------------------------
  /// Calls one handler on one component, if its type has it, catching and logging script errors.
  void Call(Component* component, Handler handler, const void* argument = nullptr);
  /// Calls a handler on every script of an object (as contacts and mouse events do).
  void CallOnObject(GameObject* object, Handler handler, const void* argument = nullptr);
  /// Runs `body` as the handler `what` of `component`: a script error ends it and is logged.
  template <class Body>
  bool Guarded(const Component* component, const char* what, Body&& body);
  /// Logs a script error with the object, component and handler it ended.
  void ReportError(const Component* component, const char* what, const std::exception& error);
  /// Calls an operation by name on every script of `object` that has it; false when none has.
  bool SendMessage(GameObject* object, std::string_view method, const Value* argument);

  // ---- Coroutines ----------------------------------------------------------------------------------
  CoroutineHandle StartCoroutine(MonoBehaviour* owner, Coroutine coroutine, std::string_view name = {});
  void StopCoroutine(CoroutineHandle handle);
  void StopCoroutines(MonoBehaviour* owner, std::string_view name = {});
  bool CoroutineRunning(CoroutineHandle handle) const;
  /// Arms the wait of the coroutine that is suspending.
  void Suspend(CoroutineState* state, CoroutineWait wait);
  CoroutineState* runningCoroutine() const { return runningCoroutine_; }
  void ScheduleInvoke(MonoBehaviour* owner, std::string_view method, float delay, float rate);
  void CancelInvokes(MonoBehaviour* owner, std::string_view method);
  bool IsInvoking(const MonoBehaviour* owner, std::string_view method) const;

  // ---- Scenes --------------------------------------------------------------------------------------
  void QueueLoad(std::string_view name, LoadSceneMode mode);
  /// Loads now (tests and the replay tool); false, with an error logged, when the scene cannot load.
  bool LoadSceneNow(std::string_view name, LoadSceneMode mode);
  /// Starts unloading; the scene is gone a frame later.
  class AsyncOperation* QueueUnload(std::string_view name);
  Scene activeScene() const { return Scene(activeScene_); }
  bool SetActiveScene(Scene scene);
  int loadedSceneCount() const;
  Scene loadedSceneAt(int index) const;
  Scene sceneByName(std::string_view name) const;
  struct SceneRecord {
    int handle = 0;
    std::string name, path;
    int buildIndex = -1;
    bool loaded = false;
    bool unloading = false;
    std::vector<GameObject*> roots;
  };
  const SceneRecord* scene(int handle) const;
  /// The objects kept across loads live in this scene.
  static constexpr int kKeptScene = -1;
  /// Objects being built by a load or a clone, not yet part of any scene.
  static constexpr int kStagingScene = -3;
  /// Draws the last frame again (for a screenshot); runs no handler.
  void Draw();
  /// True during the OnGUI pass that draws.
  bool guiDrawing() const { return guiDrawing_; }
  /// Loads (once) and returns the stored root of a prefab, by its path under data/.
  GameObject* LoadPrefab(std::string_view path, std::string* error);
  /// Finds a file of the data folders, by its path under data/.
  std::filesystem::path FindData(std::string_view path) const;
  /// Lets the asset prefetchers read ahead what a scene file and its prefabs name.
  void PrefetchAssets(const std::filesystem::path& sceneFile);

  // ---- Assets --------------------------------------------------------------------------------------
  /// Loads an asset of `type` once by its path under data/; null, with `error` set, when it cannot.
  Object* LoadAsset(std::string_view path, std::type_index type, std::string* error);
  /// Makes `object` owned by the world and keeps it for the world's life.
  Object* Adopt(std::unique_ptr<Object> object);
  /// Releases the assets read from data/ that nothing alive still reaches: no field of a live object or
  /// of a stored prefab, no asset so reached, and no asset read as part of one. A later load reads them
  /// again. Runs by itself after each single-scene load; returns how many were released.
  int ReleaseUnusedAssets();

  // ---- Back-ends -----------------------------------------------------------------------------------
  template <class T>
  T* system() const {
    for (const auto& s : systems_)
      if (auto* match = dynamic_cast<T*>(s.get())) return match;
    return nullptr;
  }

 private:
  friend class SceneBuilder;
  friend class MonoBehaviour;
  struct HandlerList;
  struct Invocation;
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
  };

  void RunPhase(Phase phase);
  Object* ReadAsset(std::string_view path, std::type_index type, std::string* error);
  void RunHandlerList(Handler handler);
  void CompactHandlerLists(bool all);
  void RunCoroutines(CoroutineWait::Kind pass);
  void Resume(CoroutineState* state);
  void StopState(CoroutineState* state);
  void SweepCoroutines();
  void RunInvokes();
  void ApplyLoads();
  void FinishUnloads();
  void UnloadScenes(const std::vector<int>& handles);
  void FlushDestroys();
  void DestroyNow(std::vector<Object*> batch);
  void FreeGraveyard();
  void Activate(GameObject* object, bool parentActive);
  /// Marks an object and its active descendants as findable ahead of their activation, or clears it.
  static void MarkActivating(GameObject* object, bool activating);
  void UpdateLiveness(Component* component);
  void QueueStart(Component* component);
  void Register(Component* component);
  void SetSceneOfHierarchy(GameObject* object, int handle);
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  GameObject* RootOf(GameObject* object) const;
  bool Findable(const GameObject* object, bool includeInactive) const;
  void IndexName(GameObject* object);
  void UnindexName(GameObject* object);
  void IndexTag(GameObject* object);
  void UnindexTag(GameObject* object);
  GameObject* FindPath(std::string_view path, bool includeInactive) const;
  GameObject* CloneHierarchy(GameObject* original, RefRemap& remap, int sceneHandle,
                             std::vector<std::pair<Component*, Component*>>& pairs);
  void CopyFields(const std::vector<std::pair<Component*, Component*>>& pairs, const RefRemap& remap);
  SceneRecord* sceneRecord(int handle);
  const SceneRecord* sceneRecord(int handle) const;
  void DiscardStaged(const std::vector<GameObject*>& objects, const std::vector<Component*>& components);

  WorldOptions options_;
  std::unique_ptr<Settings> settings_;
  std::filesystem::path temporaryHome_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  World* previous_ = nullptr;

  int64_t frame_ = 0;
  int64_t sequence_ = 0;
  int64_t fixedSteps_ = 0;
  double fixedAccumulator_ = 0;
  bool guiDrawing_ = false;
  bool inEndOfFrame_ = false;
  Phase phase_ = Phase::Loads;
  bool quitRequested_ = false;
  bool paused_ = false;

  std::vector<GameObject*> objects_;  // owned, oldest first; null where one was freed
  std::vector<std::unique_ptr<Object>> assets_;
  std::unordered_map<std::string, std::vector<GameObject*>> byName_;
  std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
  std::unordered_map<std::string, Object*> assetCache_;
  std::unordered_map<std::string, GameObject*> prefabs_;
  /// The assets each cached asset read while it was being read (a sprite's texture), and the asset that
  /// holds each part found in it (a mixer's snapshot): what keeping one asset keeps with it.
  std::unordered_map<const Object*, std::vector<Object*>> assetDependencies_;
  std::vector<Object*> assetsReading_;

  std::vector<std::unique_ptr<HandlerList>> handlerLists_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Object*> destroyQueue_;
  struct DelayedDestroy {
    ObjectRef object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<Object>> graveyard_;

  std::vector<std::unique_ptr<CoroutineState>> coroutines_;
  std::vector<uint32_t> coroutineGenerations_;
  std::vector<uint32_t> freeCoroutines_;
  /// (slot, generation) of each coroutine in the order they started.
  std::vector<std::pair<uint32_t, uint32_t>> coroutineOrder_;
  CoroutineState* runningCoroutine_ = nullptr;
  // StartCoroutine by name passes the name to, and takes the handle from, the operation's own start.
  friend void detail::StartReturnedCoroutine(Object*, Coroutine&&);
  std::string pendingCoroutineName_;
  MonoBehaviour* pendingCoroutineOwner_ = nullptr;
  CoroutineHandle lastStartedCoroutine_;
  std::vector<Invocation> invocations_;

  std::vector<SceneRecord> scenes_;
  std::vector<GameObject*> keptRoots_;
  int nextSceneHandle_ = 1;
  int activeScene_ = 0;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<std::unique_ptr<AsyncOperation>> unloads_;
};

/// An operation that ends later, such as unloading a scene; a coroutine can wait for it.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }

 private:
  friend class World;
  int scene_ = 0;
  int64_t startFrame_ = 0;
  bool done_ = false;
};

template <class Body>
bool World::Guarded(const Component* component, const char* what, Body&& body) {
  try {
    body();
    return true;
  } catch (const std::exception& error) {
    ReportError(component, what, error);
    return false;
  }
}

}  // namespace engine
