/*
 * Runs a game world: it owns the objects, scenes, assets, coroutines and timed calls, and drives
 * them frame by frame. RunFrame sets the clock, then takes the phases in a fixed order. Scripts
 * are reached through handler lists, messages, timed calls and coroutines, and what they throw
 * goes to ReportError. Starts, destroys, loads and unloads are queued and take effect at set
 * points of the frame. DestroyNow unlinks things and parks them in graveyard_, whose memory is
 * freed at the end of the frame, after the handler lists have dropped their raw pointers.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/application.h"
#include "engine/core/codec.h"
#include "engine/core/coroutine_state.h"
#include "engine/core/engine_system.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_axes.h"
#include "engine/input/input_feed.h"
#include "engine/math/random.h"
#include "engine/platform/debug.h"
#include "engine/platform/home.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/source_tree.h"

namespace engine {

namespace {
// The constructor sets it and the destructor puts previous_ back, so worlds nest like a stack and
// must be destroyed in the reverse order of their creation.
World* currentWorld = nullptr;

struct SystemFactory {
  int order;
  std::function<std::unique_ptr<EngineSystem>(World&)> make;
};
// A static inside a function is built on the first call. A registration that runs during static
// initialisation of another source file therefore finds the vector ready, whatever the order of
// initialisation.
std::vector<SystemFactory>& SystemFactories() {
  static std::vector<SystemFactory> factories;
  return factories;
}

// Handlers that get a HandlerList and are run through RunHandlerList. That method uses the list it
// finds without a null check, so a handler passed to it must stand here.
constexpr Handler kFrameHandlers[] = {Handler::FixedUpdate, Handler::Update, Handler::LateUpdate,
                                      Handler::OnGUI};
}  // namespace

EngineSystemRegistration::EngineSystemRegistration(
    int order, std::function<std::unique_ptr<EngineSystem>(World&)> make) {
  SystemFactories().push_back({order, std::move(make)});
}

/// The scripts that have one per-frame handler, bucketed by script order, in creation order within a
/// bucket. Entries of destroyed components are skipped and dropped at the end of the frame.
struct World::HandlerList {
  struct Entry {
    Component* component;
    HandlerCall call;
  };
  Handler handler;
  std::map<int, std::vector<Entry>> buckets;
  bool dirty = false;
};

// One timed call; `at` is in seconds of Time::time_. A finished or cancelled entry is only
// flagged, and RunInvokes erases it after its loop, so that the loop's indexes stay right while
// scripts schedule and cancel.
struct World::Invocation {
  Ref<MonoBehaviour> owner;
  std::string method;
  double at;
  float rate;  ///< Negative: once.
  bool cancelled = false;
};

World& World::current() {
  if (!currentWorld) throw InvalidOperationException("No world is running");
  return *currentWorld;
}
World* World::currentOrNull() { return currentWorld; }

// Becomes the current world before anything else and resets the clock, log, random numbers, input
// and screen that worlds share. The engine's systems are made last, so that their factories
// receive a world that already has its home folder, settings, handler lists and first scene.
World::World(WorldOptions options) : options_(std::move(options)), settings_(std::make_unique<Settings>()) {
  previous_ = currentWorld;
  currentWorld = this;
  Time::Reset();
  Log::SetFrame(0);
  Random::InitState(int(options_.seed));
  InputFeed::Reset();
  Screen::Reset(options_.width, options_.height);

  std::filesystem::path home = options_.home;
  if (home.empty()) {
    // mkdtemp replaces the six X characters in place, so afterwards `pattern` holds the real
    // folder name. temporaryHome_ is set only on this path, and the destructor removes just that
    // folder, leaving a home given in the options alone.
    std::string pattern = (std::filesystem::temp_directory_path() / "windlass-home-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("Cannot make a temporary home folder in " + pattern);
    temporaryHome_ = home = pattern;
  }
  if (auto error = Home::Open(home)) {
    // The destructor does not run for an object whose constructor throws, so the previous world is
    // put back by hand here.
    currentWorld = previous_;
    throw std::runtime_error(*error);
  }

  std::filesystem::path settingsFile = FindData("settings.yaml");
  if (!settingsFile.empty()) settings_->Load(ParseDataFile(settingsFile, "settings.yaml"));
  Time::fixedDeltaTime_ = settings_->fixedDeltaTime;
  if (!settings_->input.IsNull())
    InputAxes::Configure(settings_->input);
  else
    InputAxes::Configure(DataNode{});
  // The order is stored in the shared TypeInfo and must be there before the first component is
  // made, because Register picks the bucket from it at that moment. Types that the settings do not
  // name go back to 0, which also clears an order left by an earlier world.
  for (TypeInfo* type : TypeRegistry::instance().types()) {
    auto it = settings_->scriptOrder.find(type->name);
    type->scriptOrder = it == settings_->scriptOrder.end() ? 0 : it->second;
  }

  for (Handler handler : kFrameHandlers) {
    handlerLists_.push_back(std::make_unique<HandlerList>());
    handlerLists_.back()->handler = handler;
  }
  // The untitled scene that holds objects made before any load.
  scenes_.push_back({nextSceneHandle_, "Untitled", "", -1, true, false, {}});
  activeScene_ = nextSceneHandle_++;

  std::vector<SystemFactory> factories = SystemFactories();
  // Sorts a copy by ascending order; systems with equal orders keep the order they registered in.
  // The phases walk systems_ in this order too, so it decides which system acts first throughout a
  // frame.
  std::stable_sort(factories.begin(), factories.end(),
                   [](const SystemFactory& a, const SystemFactory& b) { return a.order < b.order; });
  for (const SystemFactory& factory : factories) systems_.push_back(factory.make(*this));
}

// Teardown runs from users to the used: Quit lets scripts have their last handlers while systems
// still exist, then the coroutine frames go, then the systems, then the objects and assets. Home
// closes after the preferences and the log have been flushed, and the previous world becomes
// current at the very end.
World::~World() {
  if (!quitRequested_ || !objects_.empty()) Quit();
  for (auto& state : coroutines_)
    if (state) state->handle.destroy();
  coroutines_.clear();
  systems_.clear();
  // Objects still listed after Quit are deleted directly, without handlers. The graveyard is then
  // cleared whatever its pins say, since no coroutine is left to hold memory.
  for (GameObject* object : objects_)
    if (object) {
      for (Component* component : object->components_) delete component;
      delete object;
    }
  objects_.clear();
  graveyard_.clear();
  assets_.clear();
  PlayerPrefs::Flush();
  Log::Flush();
  Home::Close();
  if (!temporaryHome_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(temporaryHome_, ignored);
  }
  InputFeed::Reset();
  Log::SetFrame(-1);
  currentWorld = previous_;
}

// ---- The frame ---------------------------------------------------------------------------------------

void World::RunFrame(double realSeconds) {
  // With nested worlds only the innermost may run, because Time, Log and InputFeed are shared and
  // hold its state.
  if (currentWorld != this) throw InvalidOperationException("Another world is running");
  ++frame_;
  Time::frameCount_ = frame_;
  Log::SetFrame(int(frame_));
  const float real = float(std::max(0.0, realSeconds));
  // Only scaled time is capped. With a maximum of 0.1 and a time scale of 1, a hitch of 2 seconds
  // adds 2 to unscaledTime_ but 0.1 to time_, so game logic and fixed steps do not have to catch
  // up on the whole gap.
  const float capped = std::min(real, Time::maximumDeltaTime_);
  Time::unscaledDeltaTime_ = real;
  Time::unscaledTime_ += real;
  Time::deltaTime_ = capped * Time::timeScale_;
  Time::time_ += double(Time::deltaTime_);
  // A running average that takes a fifth of the new value: after 0.010, a frame of 0.020 gives
  // 0.010 * 0.8 + 0.020 * 0.2 = 0.012.
  Time::smoothDeltaTime_ = Time::smoothDeltaTime_ * 0.8f + Time::deltaTime_ * 0.2f;
  for (auto& system : systems_) system->BeginFrame();
  InputFeed::BeginFrame(real);

  RunPhase(Phase::Loads);
  RunPhase(Phase::Start);
  RunPhase(Phase::FixedStep);
  RunPhase(Phase::Input);
  RunPhase(Phase::UiEvents);
  RunPhase(Phase::Update);
  RunPhase(Phase::Coroutines);
  RunPhase(Phase::Animation);
  RunPhase(Phase::LateUpdate);
  RunPhase(Phase::Cameras);
  RunPhase(Phase::Gui);
  if (options_.display) RunPhase(Phase::Draw);

  // Comes after the last phase, drawing included, so coroutines waiting for the end of the frame
  // see its finished state. What they or the systems destroy is flushed just below, in this same
  // frame.
  RunCoroutines(CoroutineWait::Kind::EndOfFrame);
  for (auto& system : systems_) system->EndFrame();
  FlushDestroys();
  PlayerPrefs::Tick(Time::unscaledTime_);
  // Must come before FreeGraveyard: the handler lists hold raw pointers, and the test for dropping
  // an entry reads the component itself.
  CompactHandlerLists(false);
  SweepCoroutines();
  FreeGraveyard();
}

// Rounds to the nearest whole number of frames: 0.25 seconds at 30 fps is 7.5, so 8 frames run,
// each of 1/30 second. A Quit during the run ends it after the current frame.
void World::RunFor(double seconds, int fps) {
  const double step = 1.0 / std::max(1, fps);
  int frames = int(seconds * fps + 0.5);
  for (int i = 0; i < frames && !quitRequested_; ++i) RunFrame(step);
}

void World::RunPhase(Phase phase) {
  phase_ = phase;
  // Scripts enabled in one phase get their Start before the next phase begins. The loading phase
  // is left out, so Starts left over from the last frame wait until the loads are applied and run
  // together with those of the new scenes.
  if (phase != Phase::Loads) RunPendingStarts();
  switch (phase) {
    case Phase::Loads:
      // Unloads asked for in earlier frames finish before new scenes come in.
      FinishUnloads();
      ApplyLoads();
      break;
    case Phase::Start:
      break;
    case Phase::FixedStep: {
      // Time is saved up and spent in whole steps. With a step of 0.02, a frame of 0.05 runs two
      // steps and leaves 0.01 for the next frame; a frame of 0.005 may run none.
      fixedAccumulator_ += double(Time::deltaTime_);
      const double step = Time::fixedDeltaTime_;
      // The test on `step` matters: a step of 0 would never use up the accumulator, and the loop
      // would not end.
      while (fixedAccumulator_ >= step && step > 0) {
        fixedAccumulator_ -= step;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        ++fixedSteps_;
        // A step can enable scripts, so their Starts run before the following step. Destroys are
        // likewise flushed after each step, and the next step does not meet what this one removed.
        RunPendingStarts();
        RunHandlerList(Handler::FixedUpdate);
        for (auto& system : systems_) system->FixedStep(float(step));
        RunCoroutines(CoroutineWait::Kind::FixedUpdate);
        Time::inFixedStep_ = false;
        FlushDestroys();
      }
      break;
    }
    case Phase::Input:
      for (auto& system : systems_) system->Input();
      break;
    case Phase::UiEvents:
      for (auto& system : systems_) system->UiEvents();
      break;
    case Phase::Update:
      RunHandlerList(Handler::Update);
      break;
    case Phase::Coroutines:
      RunInvokes();
      RunCoroutines(CoroutineWait::Kind::Frame);
      break;
    case Phase::Animation:
      for (auto& system : systems_) system->Animate();
      break;
    case Phase::LateUpdate:
      RunHandlerList(Handler::LateUpdate);
      break;
    case Phase::Cameras:
      for (auto& system : systems_) system->Cameras();
      break;
    case Phase::Gui:
      // OnGUI runs twice in a frame, first with guiDrawing_ false and then with it true. A handler
      // that changes state must expect both calls.
      for (bool drawing : {false, true}) {
        guiDrawing_ = drawing;
        for (auto& system : systems_) system->BeginGuiPass(drawing);
        RunHandlerList(Handler::OnGUI);
        for (auto& system : systems_) system->EndGuiPass(drawing);
      }
      guiDrawing_ = false;
      break;
    case Phase::Draw:
      for (auto& system : systems_) system->Draw();
      break;
  }
  // Destroys queued during a phase happen here, so the next phase starts without the destroyed
  // objects, while the scripts of this phase could still use them.
  FlushDestroys();
}

// Lets the systems draw without advancing the frame. Unlike Phase::Draw it does not depend on
// options_.display, and it runs no pending Starts or destroys.
void World::Draw() {
  for (auto& system : systems_) system->Draw();
}

// Removing entries inside a running pass would shift its indexes, so DestroyNow only marks the
// lists dirty and the erasing waits for this call. Pass true to sweep lists that are not marked.
void World::CompactHandlerLists(bool all) {
  for (auto& list : handlerLists_)
    if (list->dirty || all) {
      for (auto& [order, bucket] : list->buckets)
        std::erase_if(bucket, [](const HandlerList::Entry& e) { return e.component->destroyed(); });
      list->dirty = false;
    }
}

void World::RunHandlerList(Handler handler) {
  HandlerList* list = nullptr;
  for (auto& l : handlerLists_)
    if (l->handler == handler) list = l.get();
  for (auto& [order, bucket] : list->buckets) {
    // Scripts added during the pass have not started, so the size taken here is enough.
    const size_t count = bucket.size();
    for (size_t i = 0; i < count; ++i) {
      // Copied, not referenced: the handler may add a component, and the push_back in Register can
      // move the bucket's storage.
      const HandlerList::Entry entry = bucket[i];
      Component* component = entry.component;
      // A destroyed script is never live, so these two flags say it all.
      if (!component->live_ || !component->started_) continue;
      // Caught per script, so a failing handler is logged and the rest of the list still runs.
      try {
        entry.call(component, nullptr);
      } catch (const std::exception& error) {
        ReportError(component, HandlerName(handler), error);
      }
    }
  }
}

// Calls Start on queued components, ordered by script order and then by creation. The outer loop
// goes on until no more are queued, so a component enabled by another's Start gets its own Start
// in this same call.
void World::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    // Swapping empties the member first, so Starts queued by the handlers go into a fresh list and
    // not into the one being walked.
    batch.swap(pendingStarts_);
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      const Component *x = a.Get(), *y = b.Get();
      // Components destroyed since they were queued sort to the back, which keeps the comparison
      // consistent without reading fields through a null pointer.
      if (!x || !y) return bool(x) && !y;
      if (x->type_->scriptOrder != y->type_->scriptOrder)
        return x->type_->scriptOrder < y->type_->scriptOrder;
      return x->sequence_ < y->sequence_;
    });
    for (const Ref<Component>& ref : batch) {
      Component* component = ref.Get();
      if (!component) continue;
      // Cleared even when Start is skipped: a component switched off before its turn must be able
      // to queue again when it is next enabled.
      component->startQueued_ = false;
      if (component->started_ || !component->live_) continue;
      // Set before the call, so Start runs at most once, even if it throws or disables and enables
      // its own component.
      component->started_ = true;
      Call(component, Handler::Start);
    }
  }
}

// A repeated state does nothing. On a pause the preferences are written before the handlers run;
// each component hears first of the focus, then of the pause, with focus being the opposite of
// paused.
void World::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Application::focused_ = !paused;
  if (paused) PlayerPrefs::Flush();
  ForEachObject([&](GameObject* object) {
    for (Component* component : object->components_) {
      Call(component, Handler::OnApplicationFocus, &Application::focused_);
      Call(component, Handler::OnApplicationPause, &paused);
    }
  });
}

// Runs OnApplicationQuit on active objects, then destroys everything at once. Setting
// quitRequested_ also ends the loop in RunFor.
void World::Quit() {
  quitRequested_ = true;
  ForEachObject([&](GameObject* object) {
    if (object->activeInHierarchy_)
      for (Component* component : object->components_) Call(component, Handler::OnApplicationQuit);
  });
  // Collecting the parentless objects is enough, because DestroyNow takes in their descendants.
  std::vector<Object*> everything;
  for (GameObject* object : objects_)
    if (object && !object->destroyed() && !object->ParentObject()) everything.push_back(object);
  DestroyNow(std::move(everything));
  PlayerPrefs::Flush();
}

// ---- Handlers ----------------------------------------------------------------------------------------

void World::Call(Component* component, Handler handler, const void* argument) {
  // The table already includes inherited handlers, so one lookup settles it and the bases need no
  // walk. A component without a type, or a type without this handler, is passed over quietly.
  HandlerCall call = component->type_ ? component->type_->handlers[size_t(handler)] : nullptr;
  if (!call) return;
  try {
    call(component, argument);
  } catch (const std::exception& error) {
    ReportError(component, HandlerName(handler), error);
  }
}

void World::CallOnObject(GameObject* object, Handler handler, const void* argument) {
  // Handlers may add or remove components; walk a copy.
  std::vector<Component*> components = object->components_;
  for (Component* component : components)
    if (!component->destroyed()) Call(component, handler, argument);
}

// Writes one line such as: Exception: bad index (object "Lamp", LampDoor.Start). A ScriptError
// supplies its own kind in place of "Exception", and a null component leaves just the name of what
// was running.
void World::ReportError(const Component* component, const char* what, const std::exception& error) {
  std::string kind = "Exception";
  if (auto* scriptError = dynamic_cast<const ScriptError*>(&error)) kind = scriptError->kind();
  std::string where;
  if (component) {
    const GameObject* object = component->gameObject_.Get();
    where = " (object \"" + (object ? object->name() : std::string("destroyed")) + "\", " +
            (component->type_ ? component->type_->name : std::string("?")) + "." + what + ")";
  } else {
    where = std::string(" (") + what + ")";
  }
  Log::Write(LogType::Exception, kind + ": " + error.what() + where);
}

// Calls the named operation on each component of an active object that has one. The result says
// whether a receiver was found, not whether it succeeded. An inactive object receives nothing and
// gives false.
bool World::SendMessage(GameObject* object, std::string_view method, const Value* argument) {
  bool received = false;
  if (!object->activeInHierarchy_) return false;
  std::vector<Component*> components = object->components_;
  for (Component* component : components) {
    if (component->destroyed() || !component->type_) continue;
    const OperationInfo* operation = component->type_->FindOperation(method);
    if (!operation) continue;
    received = true;
    // A null Value counts as no argument, so an operation with a parameter then gets an empty
    // list.
    std::span<const Value> args =
        argument && !argument->IsNull() ? std::span<const Value>(argument, 1) : std::span<const Value>();
    Guarded(component, operation->name.c_str(), [&] {
      // The operation may be declared by a base type, so the pointer is cast by the type that
      // declares it, not by the component's own type.
      operation->invoke(component->type_->cast ? operation->owner->cast(component) : component, args);
    });
  }
  return received;
}

// ---- Objects -----------------------------------------------------------------------------------------

GameObject* World::NewGameObject(std::string_view name, int sceneHandle) {
  // Object and Transform are tied together by hand here, and the Transform goes in as
  // components_[0]; DestroyNow relies on that position. It is marked awoken at once, so no Awake
  // is called for it.
  auto* object = new GameObject();
  object->name_ = name;
  object->sequence_ = ++sequence_;
  object->sceneHandle_ = sceneHandle;
  objects_.push_back(object);
  auto* transform = new Transform();
  transform->type_ = TypeOf<Transform>();
  transform->owner_ = object;
  transform->gameObject_ = Ref<GameObject>(object);
  transform->transform_ = Ref<Transform>(transform);
  transform->sequence_ = ++sequence_;
  transform->awoken_ = true;
  object->components_.push_back(transform);
  object->transform_ = Ref<Transform>(transform);
  // Handles without a scene record, such as the kept or the staging scene, add no root here; the
  // caller must then place the object itself.
  if (SceneRecord* scene = sceneRecord(sceneHandle)) scene->roots.push_back(object);
  IndexName(object);
  IndexTag(object);
  return object;
}

// Adds a component and, on an active object, runs Awake and OnEnable before returning; Start comes
// later from the pending list. On an inactive object these wait for Activate. A component may
// destroy itself in Awake, hence the test before UpdateLiveness.
Component* World::AddComponent(GameObject* object, const TypeInfo* type) {
  if (!type || type->kind != TypeInfo::Kind::Component || !type->create)
    throw ArgumentException("Cannot add a component of type " + (type ? type->name : std::string("(none)")));
  // The object got its Transform in NewGameObject, and a second one would make components_[0] and
  // transform_ ambiguous.
  if (type->cppType == typeid(Transform)) throw ArgumentException("An object has exactly one Transform");
  Component* component = static_cast<Component*>(type->create());
  component->type_ = type;
  component->gameObject_ = Ref<GameObject>(object);
  component->transform_ = object->transform_;
  component->sequence_ = ++sequence_;
  object->components_.push_back(component);
  // Registration comes before Awake, yet the component does not run in a pass until it is live and
  // started.
  Register(component);
  if (object->activeInHierarchy_) {
    component->awoken_ = true;
    Call(component, Handler::Awake);
    if (!component->destroyed()) UpdateLiveness(component);
  }
  return component;
}

// Stores the call pointer with the component, so a per-frame pass needs no lookup in the type.
// std::map keeps the buckets in ascending script order, and appending keeps creation order within
// one.
void World::Register(Component* component) {
  for (auto& list : handlerLists_)
    if (HandlerCall call = component->type_->handlers[size_t(list->handler)])
      list->buckets[component->type_->scriptOrder].push_back({component, call});
}

// Brings an object and its subtree in line with the parent, the object's own flag and its scene.
// An unchanged object ends the walk, as its children already agree with it. Handlers may change
// the component and child lists, so copies are walked, and they may call SetActive and re-enter
// here, so activeInHierarchy_ is read again along the way.
void World::Activate(GameObject* object, bool parentActive) {
  const SceneRecord* scene = sceneRecord(object->sceneHandle_);
  const bool sceneLive = object->sceneHandle_ == kKeptScene || (scene && scene->loaded);
  const bool active = parentActive && object->activeSelf_ && sceneLive && !object->destroyed();
  if (active == object->activeInHierarchy_) return;
  object->activeInHierarchy_ = active;
  std::vector<Component*> components = object->components_;
  if (active) {
    for (Component* component : components) {
      if (!object->activeInHierarchy_) return;  // a handler hid the object again
      if (component->destroyed()) continue;
      if (!component->awoken_) {
        // Set before the call, so that Awake runs once even if it hides and shows its own object.
        component->awoken_ = true;
        Call(component, Handler::Awake);
      }
      UpdateLiveness(component);
    }
  } else {
    for (Component* component : components) UpdateLiveness(component);
    // Hiding an object stops the coroutines of its scripts for good; showing it again does not
    // bring them back. Disabling one script goes through UpdateLiveness alone and leaves its
    // coroutines running.
    for (auto& state : coroutines_)
      if (state && !state->stopped && state->ownerPointer && state->ownerPointer->gameObject_.Get() == object)
        StopState(state.get());
  }
  std::vector<Transform*> children = object->transform_.Get()->children_;
  for (Transform* child : children) {
    // If a handler or a child flipped this object meanwhile, the nested Activate has already dealt
    // with the children, and going on would push an outdated state onto them.
    if (object->activeInHierarchy_ != active) return;
    Activate(child->owner_, active);
  }
}

// Flags the objects that are about to become active, so that Findable accepts them before Activate
// has reached them. Setting stops at objects that are switched off or destroyed. Clearing walks
// the whole subtree, so no flag is left on an object that was switched off in between.
void World::MarkActivating(GameObject* object, bool activating) {
  if (activating && (!object->activeSelf_ || object->destroyed())) return;
  object->activating_ = activating;
  for (Transform* child : object->transform_.Get()->children_) MarkActivating(child->owner_, activating);
}

// The one place that turns the conditions for running into OnEnable and OnDisable. Handlers are
// called only when the result changes, so callers may call it freely after touching any of the
// conditions.
void World::UpdateLiveness(Component* component) {
  const GameObject* object = component->gameObject_.Get();
  bool enabled = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(component)) enabled = behaviour->enabled_;
  const bool live =
      object && object->activeInHierarchy_ && enabled && component->awoken_ && !component->destroyed();
  if (live == component->live_) return;
  // Stored before the handler runs, so a handler that switches its component again compares
  // against the new state and gets the matching call.
  component->live_ = live;
  if (live) {
    Call(component, Handler::OnEnable);
    // Queued even if OnEnable has just disabled the component; RunPendingStarts tests live_ when
    // its turn comes.
    QueueStart(component);
  } else {
    Call(component, Handler::OnDisable);
  }
}

// startQueued_ keeps a component that is switched off and on within a phase from standing in the
// list twice.
void World::QueueStart(Component* component) {
  if (component->started_ || component->startQueued_) return;
  component->startQueued_ = true;
  pendingStarts_.push_back(Ref<Component>(component));
}

void World::SetActive(GameObject* object, bool active) {
  if (object->activeSelf_ == active) return;
  object->activeSelf_ = active;
  // A stored prefab only remembers the flag and runs no handlers; its copies read the flag when
  // they are made.
  if (object->isPrefabAsset()) return;
  GameObject* parent = object->ParentObject();
  Activate(object, parent ? parent->activeInHierarchy_ : true);
}

void World::SetEnabled(Behaviour* behaviour, bool enabled) {
  if (behaviour->enabled_ == enabled) return;
  behaviour->enabled_ = enabled;
  UpdateLiveness(behaviour);
}

void World::Rename(GameObject* object, std::string_view name) {
  if (object->name_ == name) return;
  // The index is keyed by the current name, so the old entry must go before name_ changes;
  // afterwards it could no longer be found.
  UnindexName(object);
  object->name_ = name;
  IndexName(object);
}

void World::Retag(GameObject* object, std::string_view tag) {
  if (object->tag_ == tag) return;
  UnindexTag(object);
  object->tag_ = tag;
  IndexTag(object);
}

namespace {
// Keeps each list in creation order, so searches return the oldest match, even when an object got
// its name or tag later than others.
void InsertBySequence(std::vector<GameObject*>& list, GameObject* object) {
  auto at = std::upper_bound(list.begin(), list.end(), object, [](const GameObject* a, const GameObject* b) {
    return a->sequence() < b->sequence();
  });
  list.insert(at, object);
}
void EraseFrom(std::unordered_map<std::string, std::vector<GameObject*>>& index, const std::string& key,
               GameObject* object) {
  auto it = index.find(key);
  if (it == index.end()) return;
  std::erase(it->second, object);
  // Empty lists are removed, so names that were used once do not pile up in the index.
  if (it->second.empty()) index.erase(it);
}
}  // namespace

void World::IndexName(GameObject* object) { InsertBySequence(byName_[object->name_], object); }
void World::UnindexName(GameObject* object) { EraseFrom(byName_, object->name_, object); }
void World::IndexTag(GameObject* object) { InsertBySequence(byTag_[object->tag_], object); }
void World::UnindexTag(GameObject* object) { EraseFrom(byTag_, object->tag_, object); }

// Destroyed objects, stored prefabs and objects of scenes that are not loaded stay hidden even
// when inactive ones are asked for. An object flagged by MarkActivating counts as active if its
// own flag is on.
bool World::Findable(const GameObject* object, bool includeInactive) const {
  if (object->destroyed() || object->isPrefabAsset()) return false;
  if (object->sceneHandle_ != kKeptScene) {
    const SceneRecord* scene = sceneRecord(object->sceneHandle_);
    if (!scene || !scene->loaded) return false;
  }
  return includeInactive || object->activeInHierarchy_ || (object->activating_ && object->activeSelf_);
}

GameObject* World::Find(std::string_view nameOrPath, bool includeInactive) const {
  if (nameOrPath.find('/') != std::string_view::npos) return FindPath(nameOrPath, includeInactive);
  auto it = byName_.find(std::string(nameOrPath));
  if (it == byName_.end()) return nullptr;
  for (GameObject* object : it->second)
    if (Findable(object, includeInactive)) return object;
  return nullptr;
}

// Splits off the first name and lets Transform::Find follow the rest: "Arm/Hand/Tip" looks for
// objects named "Arm" and below them for "Hand/Tip". A leading slash asks for a root. The path
// must not be empty, since front() is read; Find ensures that by coming here only for text with a
// slash.
GameObject* World::FindPath(std::string_view path, bool includeInactive) const {
  const bool rooted = path.front() == '/';
  if (rooted) path.remove_prefix(1);
  const size_t slash = path.find('/');
  std::string first(path.substr(0, slash));
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  auto it = byName_.find(first);
  if (it == byName_.end()) return nullptr;
  for (GameObject* object : it->second) {
    // The first object may be inactive whatever the caller asked for; includeInactive is applied
    // to the object found at the end. If the rest does not exist below one candidate, the next of
    // the same name is tried.
    if (!Findable(object, true) || (rooted && object->ParentObject())) continue;
    Transform* found = rest.empty() ? object->transform_.Get() : object->transform_.Get()->Find(rest).Get();
    if (found && (includeInactive || found->owner_->activeInHierarchy_ ||
                  (found->owner_->activating_ && found->owner_->activeSelf_)))
      return found->owner_;
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  auto it = byTag_.find(std::string(tag));
  if (it == byTag_.end()) return nullptr;
  for (GameObject* object : it->second)
    if (Findable(object, false)) return object;
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  auto it = byTag_.find(std::string(tag));
  if (it != byTag_.end())
    for (GameObject* object : it->second)
      if (Findable(object, false)) found.push_back(object);
  return found;
}

// ---- Parents and scenes ------------------------------------------------------------------------------

World::SceneRecord* World::sceneRecord(int handle) {
  for (SceneRecord& scene : scenes_)
    if (scene.handle == handle) return &scene;
  return nullptr;
}
const World::SceneRecord* World::sceneRecord(int handle) const {
  for (const SceneRecord& scene : scenes_)
    if (scene.handle == handle) return &scene;
  return nullptr;
}
const World::SceneRecord* World::scene(int handle) const { return sceneRecord(handle); }

// The descendants carry the same handle as their root, which is what lets Findable and Activate
// judge an object without climbing to its root.
void World::SetSceneOfHierarchy(GameObject* object, int handle) {
  object->sceneHandle_ = handle;
  for (Transform* child : object->transform_.Get()->children_) SetSceneOfHierarchy(child->owner_, handle);
}

void World::AddRoot(GameObject* object) {
  if (SceneRecord* scene = sceneRecord(object->sceneHandle_))
    scene->roots.push_back(object);
  else if (object->sceneHandle_ == kKeptScene)
    keptRoots_.push_back(object);
}

// Finds the list through the object's present handle, so it must be called before sceneHandle_ is
// changed.
void World::RemoveRoot(GameObject* object) {
  if (SceneRecord* scene = sceneRecord(object->sceneHandle_)) std::erase(scene->roots, object);
  std::erase(keptRoots_, object);
}

// Moves a Transform below another, or to the roots when parent is null. It takes the world pose,
// relinks, settles the scene, restores the pose if asked, and only then updates activity and tells
// the scripts, so handlers see the finished move.
void World::SetParent(Transform* child, Transform* parent, bool worldPositionStays) {
  if (parent == child->parent_) return;
  // Climbing from the new parent meets the child exactly when the link would close a loop, also
  // when parent and child are the same. RootOf and the recursive walks would not end on a loop.
  for (Transform* t = parent; t; t = t->parent_)
    if (t == child) {
      Log::Write(LogType::Error, "Cannot make \"" + child->owner_->name() +
                                     "\" a child of its own descendant \"" + parent->owner_->name() + "\"");
      return;
    }
  GameObject* object = child->owner_;
  // Pose and root must be read now: once parent_ changes, the same calls give values relative to
  // the new place.
  const Vector3 position = child->position();
  const Quaternion rotation = child->rotation();
  const Vector3 scale = child->lossyScale();
  const bool wasKept = RootOf(object)->sceneHandle_ == kKeptScene;

  if (Transform* old = child->parent_)
    std::erase(old->children_, child);
  else
    RemoveRoot(object);
  // From here the object is in no list of children or roots; each branch below puts it into
  // exactly one.
  child->parent_ = parent;
  if (parent) {
    parent->children_.push_back(child);
    if (!object->isPrefabAsset()) SetSceneOfHierarchy(object, parent->owner_->sceneHandle_);
  } else if (!object->isPrefabAsset()) {
    // A detached object stays in its scene, is kept if it carries the mark, and joins the active scene
    // when the root it left was a kept one.
    int handle = object->keepMark_ ? kKeptScene : wasKept ? activeScene_ : object->sceneHandle_;
    SetSceneOfHierarchy(object, handle);
    AddRoot(object);
  } else {
    AddRoot(object);
  }
  if (worldPositionStays) {
    child->SetRotation(rotation);
    child->SetPosition(position);
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
    // An axis on which the parent's scale is 0 cannot be undone, so it becomes 0 instead of
    // infinite. Otherwise a world scale of 2 below a parent of scale 4 needs a local scale of 0.5.
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    child->localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                          divide(scale.z, parentScale.z)};
  }
  // Needed even when the local values are untouched, as a new parent moves the object in the
  // world, and localScale_ was written directly above.
  child->PoseWritten();
  // The new parent may be inactive, or may be active where the old one was not, so OnEnable or
  // OnDisable can run here, ahead of OnTransformParentChanged.
  if (!object->isPrefabAsset()) Activate(object, parent ? parent->owner_->activeInHierarchy_ : true);
  if (!object->isPrefabAsset()) {
    CallOnObject(object, Handler::OnTransformParentChanged);
  }
}

GameObject* World::RootOf(GameObject* object) const {
  while (GameObject* parent = object->ParentObject()) object = parent;
  return object;
}

// Accepts an object or one of its components. A child object is only marked; SetParent reads the
// mark when the object later becomes a root. A root moves at once, leaving the old list before its
// handle changes, for RemoveRoot needs the old handle.
void World::DontDestroyOnLoad(Object* target) {
  GameObject* object = dynamic_cast<GameObject*>(target);
  if (auto* component = dynamic_cast<Component*>(target)) object = component->gameObject_.Get();
  if (!object || object->destroyed()) return;
  object->keepMark_ = true;
  if (object->ParentObject()) {
    Log::Write(LogType::Warning, "DontDestroyOnLoad only works for root objects (\"" + object->name() +
                                     "\" is kept once it is a root)");
    return;
  }
  if (object->sceneHandle_ == kKeptScene) return;
  RemoveRoot(object);
  SetSceneOfHierarchy(object, kKeptScene);
  AddRoot(object);
}

// ---- Destroying --------------------------------------------------------------------------------------

void World::Destroy(Object* object, float delay) {
  if (!object || object->destroyed()) return;
  if (auto* transform = dynamic_cast<Transform*>(object)) {
    Log::Write(LogType::Error, "Destroying the Transform of \"" + transform->owner_->name() +
                                   "\" is not permitted; destroy the object instead");
    return;
  }
  if (delay > 0) {
    // The delay counts in scaled time, so it stands still while the time scale is 0. RunInvokes
    // watches this list, and the ref lets it notice an object that went earlier.
    delayedDestroys_.push_back({ObjectRef(object), Time::time_ + double(delay)});
    return;
  }
  if (auto* component = dynamic_cast<Component*>(object)) {
    // A second request for the same object or component is dropped here, and DestroyNow sets the
    // flag as well, so a Destroy from an OnDestroy handler does not queue something already on its
    // way out.
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
  } else if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
    if (gameObject->destroyQueued_) return;
    gameObject->destroyQueued_ = true;
  }
  destroyQueue_.push_back(object);
}

void World::DestroyImmediate(Object* object) {
  if (!object || object->destroyed()) return;
  if (dynamic_cast<Transform*>(object)) return Destroy(object);
  DestroyNow({object});
}

void World::FlushDestroys() {
  // Handlers in DestroyNow may queue further destroys; the loop takes these too, so the queue is
  // empty on return.
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    DestroyNow(std::move(batch));
  }
}

namespace {
void CollectHierarchy(GameObject* object, std::vector<GameObject*>& objects) {
  objects.push_back(object);
  for (Transform* child : object->transform()->children()) CollectHierarchy(child->object(), objects);
}
}  // namespace

// Takes a mixed batch apart into objects with their descendants, lone components and assets. The
// order is: run the handlers, stop what still calls the components, mark everything destroyed,
// sweep it out of the lists. Memory is not freed here but handed to graveyard_, since callers
// further up the stack may still hold raw pointers.
void World::DestroyNow(std::vector<Object*> batch) {
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  std::vector<Object*> assets;
  for (Object* item : batch) {
    if (!item || item->destroyed()) continue;
    if (auto* object = dynamic_cast<GameObject*>(item)) {
      CollectHierarchy(object, objects);  // an object named twice, or with its parent, is counted once below
    } else if (auto* component = dynamic_cast<Component*>(item)) {
      components.push_back(component);
    } else {
      assets.push_back(item);
    }
  }
  // Sorting by address brings duplicates together for unique. The next sort restores creation
  // order, which the handlers follow and which the binary search below needs.
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  const auto bySequence = [](const GameObject* a, const GameObject* b) {
    return a->sequence_ < b->sequence_;
  };
  std::sort(objects.begin(), objects.end(), bySequence);
  for (GameObject* object : objects)
    for (Component* component : object->components_) components.push_back(component);
  std::sort(components.begin(), components.end());
  components.erase(std::unique(components.begin(), components.end()), components.end());
  std::sort(components.begin(), components.end(),
            [](Component* a, Component* b) { return a->sequence_ < b->sequence_; });
  if (objects.empty() && components.empty() && assets.empty()) return;
  for (Component* component : components) component->destroyQueued_ = true;
  for (GameObject* object : objects) object->destroyQueued_ = true;

  // Everything goes together: every OnDisable, then every OnDestroy, while all stay usable.
  for (Component* component : components)
    if (component->live_) {
      // Cleared first, so that UpdateLiveness does not send a second OnDisable if the handler
      // switches its own component off.
      component->live_ = false;
      Call(component, Handler::OnDisable);
    }
  for (Component* component : components)
    if (component->awoken_) Call(component, Handler::OnDestroy);

  // Cuts the remaining ways into a component: the systems, its coroutines and its timed calls.
  // Coroutines are matched by raw pointer, and the entries are only stopped or flagged, so the
  // containers can be walked here.
  for (Component* component : components) {
    for (auto& system : systems_) system->ComponentDestroyed(component);
    for (auto& state : coroutines_)
      if (state && state->ownerPointer == component) StopState(state.get());
    for (Invocation& invocation : invocations_)
      if (invocation.owner.Get() == component) invocation.cancelled = true;
  }
  for (auto& list : handlerLists_) list->dirty = true;

  // What is destroyed is marked first and swept out of every list after, each list once, so that a
  // scene of many objects leaves in time in proportion to their number.
  std::vector<GameObject*> owners;  ///< objects that stay and lose components
  for (Component* component : components) {
    // The owners that survive are remembered, because their component lists need sweeping. Objects
    // in this batch are skipped; their lists are cleared as a whole at the end.
    GameObject* owner = component->gameObject_.Get();
    if (owner && !std::binary_search(objects.begin(), objects.end(), owner, bySequence))
      owners.push_back(owner);
    component->destroyed_ = true;
    detail::ObjectTable::instance().Remove(component->slot_, component);
    graveyard_.emplace_back(component);
  }
  std::vector<Transform*> parents;  ///< transforms that lose children
  std::vector<std::string> names, tags;
  // Names and tags are noted now, so that only the index lists these objects stand in have to be
  // swept, not the entire index.
  for (GameObject* object : objects) {
    Transform* transform = static_cast<Transform*>(object->components_[0]);
    // Also under a parent that is only queued to go: it must not meet this child again when it does.
    if (Transform* parent = transform->parent_) parents.push_back(parent);
    names.push_back(object->name_);
    tags.push_back(object->tag_);
    object->activeInHierarchy_ = false;
    object->destroyed_ = true;
    detail::ObjectTable::instance().Remove(object->slot_, object);
    graveyard_.emplace_back(object);
  }
  // Works on marks alone, so it must not be used before the loops above have set destroyed_ for
  // the whole batch.
  const auto gone = [](const Object* object) { return object->destroyed_; };
  const auto distinct = [](auto& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  };
  distinct(owners);
  for (GameObject* owner : owners) std::erase_if(owner->components_, gone);
  distinct(parents);
  for (Transform* parent : parents) std::erase_if(parent->children_, gone);
  for (SceneRecord& scene : scenes_) std::erase_if(scene.roots, gone);
  std::erase_if(keptRoots_, gone);
  const auto unindex = [&](std::unordered_map<std::string, std::vector<GameObject*>>& index,
                           std::vector<std::string>& keys) {
    distinct(keys);
    for (const std::string& key : keys) {
      auto it = index.find(key);
      if (it == index.end()) continue;
      std::erase_if(it->second, gone);
      if (it->second.empty()) index.erase(it);
    }
  };
  unindex(byName_, names);
  unindex(byTag_, tags);
  std::erase_if(objects_, gone);
  // The components are separate entries of graveyard_, and their memory may go at another time
  // than the object's, so no pointers to them are left behind.
  for (GameObject* object : objects) object->components_.clear();

  for (Object* asset : assets) {
    asset->destroyed_ = true;
    detail::ObjectTable::instance().Remove(asset->slot_, asset);
  }
  if (!assets.empty()) {
    // The destroyed assets move to the graveyard and leave null pointers behind, which the next
    // line erases. Their memory thus still exists when the cache sweep reads destroyed_ through
    // its own pointers.
    for (auto& owned : assets_)
      if (owned && owned->destroyed_) graveyard_.push_back(std::move(owned));
    std::erase(assets_, nullptr);
    std::erase_if(assetCache_, [](const auto& entry) { return entry.second->destroyed_; });
  }
}

void World::FreeGraveyard() {
  // A destroyed script whose coroutine still runs keeps its memory until the coroutine ends.
  std::erase_if(graveyard_, [](const std::unique_ptr<Object>& object) { return object->pins() == 0; });
}

// ---- Cloning -----------------------------------------------------------------------------------------

GameObject* World::CloneHierarchy(GameObject* original, RefRemap& remap, int sceneHandle,
                                  std::vector<std::pair<Component*, Component*>>& pairs) {
  // Copies the structure only: objects, Transforms and empty components, with each original and
  // its copy entered in `remap`. Field values wait for CopyFields, because a field may refer to an
  // object that is cloned later in this walk. No handler is called.
  GameObject* clone = NewGameObject(original->name_, sceneHandle);
  remap.Add(original, clone);
  Retag(clone, original->tag_);
  clone->layer_ = original->layer_;
  clone->activeSelf_ = original->activeSelf_;
  Transform* source = original->transform_.Get();
  Transform* target = clone->transform_.Get();
  remap.Add(source, target);
  target->localPosition_ = source->localPosition_;
  target->localRotation_ = source->localRotation_;
  target->localScale_ = source->localScale_;
  for (Component* component : original->components_) {
    if (component == source || component->destroyed()) continue;
    Component* copy = static_cast<Component*>(component->type_->create());
    copy->type_ = component->type_;
    copy->gameObject_ = Ref<GameObject>(clone);
    copy->transform_ = clone->transform_;
    copy->sequence_ = ++sequence_;
    clone->components_.push_back(copy);
    Register(copy);
    remap.Add(component, copy);
    pairs.emplace_back(copy, component);
  }
  for (Transform* child : source->children_) {
    GameObject* childClone = CloneHierarchy(child->owner_, remap, sceneHandle, pairs);
    // NewGameObject may have listed the child as a root of its scene. It is linked below its
    // parent directly, so it has to leave that list.
    RemoveRoot(childClone);
    childClone->transform_.Get()->parent_ = target;
    target->children_.push_back(childClone->transform_.Get());
  }
  return clone;
}

// Must run after the entire hierarchy is cloned, when `remap` knows every pair, so that refs
// within the original can point into the copy. Both objects of a pair have the same type, so one
// cast from the declaring type fits both.
void World::CopyFields(const std::vector<std::pair<Component*, Component*>>& pairs, const RefRemap& remap) {
  for (const auto& [copy, original] : pairs) {
    // The flag is written straight to the member and skipped among the fields below, so no
    // liveness change is started while the copy is half filled.
    if (auto* behaviour = dynamic_cast<Behaviour*>(copy))
      behaviour->enabled_ = static_cast<Behaviour*>(original)->enabled_;
    for (const TypeInfo* type = copy->type_; type; type = type->base)
      for (const FieldInfo& field : type->fields) {
        if (field.readOnly || field.name == "enabled") continue;
        void* self = type->cast(copy);
        const void* source = type->cast(original);
        field.copy(self, source, remap);
      }
  }
}

// Clones an object, or the object that a component belongs to, and returns the counterpart of what
// was passed in. The clone starts as a root of the active scene, then gets its parent, and after
// that the given position and rotation, which are world values.
Object* World::Instantiate(Object* original, const Vector3* position, const Quaternion* rotation,
                           Transform* parent, bool worldPositionStays) {
  if (!original) throw ArgumentException("The object you want to instantiate is null");
  GameObject* source = dynamic_cast<GameObject*>(original);
  auto* sourceComponent = dynamic_cast<Component*>(original);
  if (sourceComponent) source = sourceComponent->gameObject_.Get();
  if (!source) {
    throw ArgumentException("Only objects and components can be instantiated");
  }
  RefRemap remap;
  std::vector<std::pair<Component*, Component*>> pairs;
  // Build detached and inactive, so that no handler runs before every field is in place.
  const bool active = source->activeSelf_;
  GameObject* clone = CloneHierarchy(source, remap, kStagingScene, pairs);
  // Switched off until the end, whatever the original says, so SetActive below sees a change and
  // starts the Awake calls. An original that is switched off leaves the clone off, and no Awake
  // runs.
  clone->activeSelf_ = false;
  CopyFields(pairs, remap);
  Rename(clone, source->name_ + "(Clone)");
  RemoveRoot(clone);
  clone->sceneHandle_ = activeScene_;
  SetSceneOfHierarchy(clone, activeScene_);
  AddRoot(clone);
  Transform* transform = clone->transform_.Get();
  if (parent) SetParent(transform, parent, worldPositionStays);
  if (position) transform->SetPosition(*position);
  if (rotation) transform->SetRotation(*rotation);
  if (!position && !rotation && parent && !worldPositionStays) {
    transform->localPosition_ = source->transform_.Get()->localPosition_;
    transform->localRotation_ = source->transform_.Get()->localRotation_;
  }
  SetActive(clone, active);
  if (sourceComponent) {
    for (const auto& [copy, from] : pairs)
      if (from == sourceComponent) return copy;
    // A Transform is not in `pairs`, as it comes with its new object, so asking to clone a
    // Transform ends here.
    return transform;
  }
  return clone;
}

// ---- Coroutines --------------------------------------------------------------------------------------

bool CoroutineHandle::running() const {
  World* world = World::currentOrNull();
  return world && world->CoroutineRunning(*this);
}

// Runs when a coroutine reaches a co_await: the wait is handed to the world, which resumes the
// coroutine when a later pass finds it ready.
void Coroutine::Awaiter::await_suspend(Handle handle) noexcept {
  World::current().Suspend(handle.promise().state, std::move(wait));
}

Coroutine::Awaiter Coroutine::promise_type::await_transform(CoroutineHandle other) {
  CoroutineWait wait{CoroutineWait::Kind::Coroutine};
  wait.coroutine = other.index();
  wait.coroutineGeneration = other.generation();
  return {std::move(wait)};
}

// Awaiting a fresh coroutine starts it on the same owner, where it runs at once up to its first
// wait; the outer one then waits for its handle. Without a live owner nothing could own the inner
// one, hence the exception.
Coroutine::Awaiter Coroutine::promise_type::await_transform(Coroutine&& other) {
  MonoBehaviour* owner = state ? state->owner.Get() : nullptr;
  if (!owner) throw InvalidOperationException("A coroutine without a live owner cannot start another");
  return await_transform(owner->StartCoroutine(std::move(other)));
}

// Puts the coroutine into a slot and runs it at once up to its first wait. An inactive object gets
// a warning and an empty handle.
CoroutineHandle World::StartCoroutine(MonoBehaviour* owner, Coroutine coroutine, std::string_view name) {
  GameObject* object = owner->gameObject_.Get();
  if (!object || !object->activeInHierarchy_) {
    Log::Write(LogType::Warning,
               "Coroutine couldn't be started because the game object \"" + owner->name() + "\" is inactive");
    return {};
  }
  Coroutine::Handle handle = coroutine.Take();
  if (!handle) return {};
  uint32_t index;
  // Slots are reused. The generation kept for each slot goes up at every start, so the first is 1,
  // and a handle from an earlier use no longer matches.
  if (!freeCoroutines_.empty()) {
    index = freeCoroutines_.back();
    freeCoroutines_.pop_back();
  } else {
    index = uint32_t(coroutines_.size());
    coroutines_.emplace_back();
    coroutineGenerations_.push_back(0);
  }
  auto state = std::make_unique<CoroutineState>();
  state->handle = handle;
  state->owner = Ref<MonoBehaviour>(owner);
  state->ownerPointer = owner;
  state->name = name;
  state->index = index;
  state->generation = ++coroutineGenerations_[index];
  handle.promise().state = state.get();
  CoroutineState* raw = state.get();
  coroutines_[index] = std::move(state);
  coroutineOrder_.emplace_back(index, raw->generation);
  // Made before Resume, since a coroutine that finishes at once frees its state, and `raw` must
  // not be read after that.
  const CoroutineHandle result(index, raw->generation);
  Resume(raw);
  return result;
}

// Generation 0 marks a handle that belongs to no coroutine. One that was told to stop counts as
// ended, even if it is still on the stack.
bool World::CoroutineRunning(CoroutineHandle handle) const {
  if (handle.index() >= coroutines_.size() || handle.generation() == 0) return false;
  const auto& state = coroutines_[handle.index()];
  return state && state->generation == handle.generation() && !state->stopped;
}

void World::Suspend(CoroutineState* state, CoroutineWait wait) {
  if (!state) return;
  // Waits are tested against a later frame, so a coroutine that waits in a loop advances once per
  // frame and does not spin within one pass.
  wait.afterFrame = frame_;
  switch (wait.kind) {
    case CoroutineWait::Kind::Seconds:
      // `until` arrives as a length and becomes a point in time: a wait of 2 begun at 10.5 ends at
      // 12.5.
      wait.until += Time::time_;
      break;
    case CoroutineWait::Kind::RealSeconds:
      wait.until += Time::unscaledTime_;
      break;
    case CoroutineWait::Kind::EndOfFrame:
      // Waiting for the end of the frame that is running, unless that end is what runs now.
      if (!inEndOfFrame_) wait.afterFrame = frame_ - 1;
      break;
    default:
      break;
  }
  state->fixedAfter = fixedSteps_;
  state->wait = std::move(wait);
}

// Runs a coroutine up to its next wait, its end or an exception. `running` keeps StopState from
// destroying a frame that is executing. The previous coroutine is put back afterwards, because one
// coroutine can start another. The state may be freed on return, so callers must not use it again.
void World::Resume(CoroutineState* state) {
  CoroutineState* previous = runningCoroutine_;
  runningCoroutine_ = state;
  state->running = true;
  state->wait = CoroutineWait{};
  state->handle.resume();
  state->running = false;
  runningCoroutine_ = previous;
  auto& promise = state->handle.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& error) {
      ReportError(state->owner.Get(), state->name.empty() ? "coroutine" : state->name.c_str(), error);
    } catch (...) {
    }
    // The error is dropped once it is reported, and the coroutine is marked as stopped, so it does
    // not run on after a throw.
    promise.error = nullptr;
    state->stopped = true;
  }
  if (state->handle.done() || state->stopped) StopState(state);
}

// Ends a coroutine and frees its frame, or, when it is executing now, leaves that to the end of
// Resume. The state leaves its slot before the frame is destroyed, because destructors of the
// coroutine's locals may call back into the world; coroutines_ keeps its size, so callers may loop
// over it.
void World::StopState(CoroutineState* state) {
  state->stopped = true;
  if (state->running) return;  // ends at its next wait
  const uint32_t index = state->index;
  if (index >= coroutines_.size() || coroutines_[index].get() != state) return;
  Coroutine::Handle handle = state->handle;
  std::unique_ptr<CoroutineState> owned = std::move(coroutines_[index]);
  freeCoroutines_.push_back(index);
  handle.destroy();
}

void World::StopCoroutine(CoroutineHandle handle) {
  if (!CoroutineRunning(handle)) return;
  StopState(coroutines_[handle.index()].get());
}

// An empty name stops all coroutines of the owner.
void World::StopCoroutines(MonoBehaviour* owner, std::string_view name) {
  for (auto& state : coroutines_)
    if (state && state->ownerPointer == owner && (name.empty() || state->name == name))
      StopState(state.get());
}

// Resumes the coroutines whose wait fits this pass, in the order they were started. The count is
// taken first, so those started during the pass, which have already run to their first wait, are
// left for a later one.
void World::RunCoroutines(CoroutineWait::Kind pass) {
  inEndOfFrame_ = pass == CoroutineWait::Kind::EndOfFrame;
  const size_t count = coroutineOrder_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied, since a resumed coroutine may start others and make the vector move. The generation
    // check below skips a slot that has since been given to a newer coroutine.
    const auto [index, generation] = coroutineOrder_[i];
    CoroutineState* state = coroutines_[index].get();
    if (!state || state->generation != generation || state->stopped || state->running) continue;
    const CoroutineWait& wait = state->wait;
    bool ready = false;
    switch (wait.kind) {
      case CoroutineWait::Kind::FixedUpdate:
        // fixedSteps_ must have grown since the wait began, so a coroutine that starts waiting
        // inside a step resumes in the next one.
        ready = pass == CoroutineWait::Kind::FixedUpdate && fixedSteps_ > state->fixedAfter;
        break;
      case CoroutineWait::Kind::EndOfFrame:
        ready = pass == CoroutineWait::Kind::EndOfFrame && wait.afterFrame < frame_;
        break;
      case CoroutineWait::Kind::Frame:
        ready = pass == CoroutineWait::Kind::Frame && wait.afterFrame < frame_;
        break;
      case CoroutineWait::Kind::Seconds:
        ready = pass == CoroutineWait::Kind::Frame && wait.afterFrame < frame_ && Time::time_ >= wait.until;
        break;
      case CoroutineWait::Kind::RealSeconds:
        ready = pass == CoroutineWait::Kind::Frame && wait.afterFrame < frame_ &&
                Time::unscaledTime_ >= wait.until;
        break;
      case CoroutineWait::Kind::Coroutine:
        // A coroutine that stands earlier in the order than the one it waits for has already been
        // tested when that one ends, so it resumes a frame later.
        ready = pass == CoroutineWait::Kind::Frame && wait.afterFrame < frame_ &&
                !CoroutineRunning(CoroutineHandle(wait.coroutine, wait.coroutineGeneration));
        break;
      case CoroutineWait::Kind::Condition:
        if (pass == CoroutineWait::Kind::Frame && wait.afterFrame < frame_) {
          try {
            ready = wait.done();
          } catch (const std::exception& error) {
            ReportError(state->owner.Get(), "coroutine", error);
            // A condition that throws would throw again each frame, so it ends the coroutine after
            // one report.
            StopState(state);
            continue;
          }
        }
        break;
      case CoroutineWait::Kind::None:
        break;
    }
    if (ready) Resume(state);
  }
  inEndOfFrame_ = false;
}

// Kept out of RunCoroutines, because the loop there walks by index; a nested start only adds at
// the end.
void World::SweepCoroutines() {
  // Entries of ended coroutines, and of slots taken again by newer ones, drop out in place.
  std::erase_if(coroutineOrder_, [&](const std::pair<uint32_t, uint32_t>& entry) {
    const auto& state = coroutines_[entry.first];
    return !state || state->generation != entry.second;
  });
}

// ---- Invoke ------------------------------------------------------------------------------------------

void World::ScheduleInvoke(MonoBehaviour* owner, std::string_view method, float delay, float rate) {
  invocations_.push_back(
      {Ref<MonoBehaviour>(owner), std::string(method), Time::time_ + double(std::max(0.0f, delay)), rate});
}

void World::CancelInvokes(MonoBehaviour* owner, std::string_view method) {
  for (Invocation& invocation : invocations_)
    if (invocation.owner.Get() == owner && (method.empty() || invocation.method == method))
      invocation.cancelled = true;
}

bool World::IsInvoking(const MonoBehaviour* owner, std::string_view method) const {
  for (const Invocation& invocation : invocations_)
    if (!invocation.cancelled && invocation.owner.Get() == owner &&
        (method.empty() || invocation.method == method))
      return true;
  return false;
}

// Runs the timed calls that are due, then the delayed destroys. The size is read anew each round,
// so a call scheduled without delay by one of these methods is reached in this same pass.
void World::RunInvokes() {
  for (size_t i = 0; i < invocations_.size(); ++i) {
    if (invocations_[i].cancelled || Time::time_ < invocations_[i].at) continue;
    // Copied, because the method called may schedule more and make the vector move.
    Invocation invocation = invocations_[i];
    if (invocation.rate > 0)
      invocations_[i].at += double(invocation.rate);
    else
      invocations_[i].cancelled = true;
    MonoBehaviour* owner = invocation.owner.Get();
    // Dead owners are passed over; DestroyNow flags their entries, and the erase below drops them.
    if (!owner) continue;
    const OperationInfo* operation = owner->type_->FindOperation(invocation.method);
    if (!operation) {
      Log::Write(LogType::Error, "Trying to Invoke method: " + owner->type_->name + "." + invocation.method +
                                     " couldn't be called.");
      continue;
    }
    Guarded(owner, operation->name.c_str(), [&] { operation->invoke(operation->owner->cast(owner), {}); });
  }
  std::erase_if(invocations_, [](const Invocation& invocation) { return invocation.cancelled; });
  // The index stays put after an erase, because the next entry has moved into its place. Destroy
  // only queues, so the object goes at the end of this phase.
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (Time::time_ >= delayedDestroys_[i].at) {
      Object* object = delayedDestroys_[i].object.Get();
      delayedDestroys_.erase(delayedDestroys_.begin() + std::ptrdiff_t(i));
      if (object) Destroy(object);
    } else {
      ++i;
    }
  }
}

// ---- Scenes ------------------------------------------------------------------------------------------

void World::QueueLoad(std::string_view name, LoadSceneMode mode) {
  pendingLoads_.push_back({std::string(name), mode});
}

void World::ApplyLoads() {
  std::vector<PendingLoad> loads;
  // Taken out first, so a load requested by a script while these scenes come in waits for the next
  // frame.
  loads.swap(pendingLoads_);
  for (const PendingLoad& load : loads) LoadSceneNow(load.name, load.mode);
}

// Marks the scene, which stays loaded for now, and returns a progress object, or null when no
// loaded scene of that name is free to unload. A second request for the same scene therefore does
// not match it again.
AsyncOperation* World::QueueUnload(std::string_view name) {
  for (SceneRecord& scene : scenes_)
    if (scene.loaded && !scene.unloading && scene.name == name) {
      scene.unloading = true;
      auto operation = std::make_unique<AsyncOperation>();
      operation->scene_ = scene.handle;
      operation->startFrame_ = frame_;
      unloads_.push_back(std::move(operation));
      // The vector owns each operation through a pointer, so this address holds even when the
      // vector grows; it ends when FinishUnloads drops the entry.
      return unloads_.back().get();
    }
  return nullptr;
}

void World::FinishUnloads() {
  for (auto& operation : unloads_) {
    // An unload waits at least until the frame after its request, so the scripts of the requesting
    // frame can finish with the scene's objects.
    if (operation->done_ || operation->startFrame_ >= frame_) continue;
    UnloadScenes({operation->scene_});
    operation->done_ = true;
  }
  // Done operations stay readable for the frame after, for coroutines that wait on them.
  std::erase_if(unloads_, [&](const std::unique_ptr<AsyncOperation>& operation) {
    return operation->done_ && operation->startFrame_ < frame_ - 1000;
  });
}

// Gathers the roots of all the scenes first, so their objects go in one batch and the handlers can
// still reach objects of the other scenes. The records are erased afterwards, since OnDestroy
// handlers may still look the scenes up.
void World::UnloadScenes(const std::vector<int>& handles) {
  std::vector<Object*> roots;
  for (int handle : handles)
    if (SceneRecord* scene = sceneRecord(handle))
      roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
  DestroyNow(std::move(roots));
  for (int handle : handles) std::erase_if(scenes_, [&](const SceneRecord& s) { return s.handle == handle; });
  if (!sceneRecord(activeScene_)) {
    // If the active scene is gone, the loaded scene that stands last in scenes_ takes over, or 0
    // if none is left.
    activeScene_ = 0;
    for (const SceneRecord& scene : scenes_)
      if (scene.loaded && scene.handle > 0) activeScene_ = scene.handle;
  }
}

bool World::SetActiveScene(Scene scene) {
  const SceneRecord* record = sceneRecord(scene.handle());
  if (!record || !record->loaded) return false;
  activeScene_ = record->handle;
  return true;
}

int World::loadedSceneCount() const {
  int count = 0;
  for (const SceneRecord& scene : scenes_) count += scene.loaded && scene.handle > 0;
  return count;
}

// Counts by the same test as loadedSceneCount, so the valid indexes run from 0 to that count less
// one.
Scene World::loadedSceneAt(int index) const {
  for (const SceneRecord& scene : scenes_)
    if (scene.loaded && scene.handle > 0 && index-- == 0) return Scene(scene.handle);
  throw ArgumentException("There is no loaded scene at index " + std::to_string(index));
}

Scene World::sceneByName(std::string_view name) const {
  for (const SceneRecord& scene : scenes_)
    if (scene.loaded && scene.name == name) return Scene(scene.handle);
  return Scene();
}

// Looks through the data folders in their given order before the shipped data, so a file there
// replaces the shipped one of the same path. Absolute paths and paths with a ".." part are turned
// down. An empty result means not found.
std::filesystem::path World::FindData(std::string_view path) const {
  std::filesystem::path relative(path);
  if (relative.is_absolute() || path.empty()) return {};
  for (const auto& part : relative)
    if (part == "..") return {};
  for (const auto& folder : options_.dataFolders)
    if (std::filesystem::is_regular_file(folder / relative)) return folder / relative;
  std::filesystem::path shipped = engine::SourceTree() / "data" / relative;
  return std::filesystem::is_regular_file(shipped) ? shipped : std::filesystem::path();
}

// Marks what can be reached from the components of living objects, through their registered fields
// and the recorded dependencies, then destroys the cached assets that were not reached. A pointer
// kept only in an unregistered C++ member is not seen, so an asset held that way can be released.
// The result does not count the parts dropped along with their holders.
int World::ReleaseUnusedAssets() {
  std::unordered_set<const Object*> reached;
  std::vector<const Object*> pending;
  auto reach = [&](const Object* object) {
    // Entering each object in the set before it is pushed makes circular references end.
    if (object && !object->destroyed() && reached.insert(object).second) pending.push_back(object);
  };
  // Every field and property that the object's type declares, lists and records included.
  auto visitValue = [&](auto& self, const Value& value) -> void {
    switch (value.kind()) {
      case Value::Kind::Object:
        reach(value.AsObject().Get());
        break;
      case Value::Kind::List:
        for (const Value& item : value.AsList()) self(self, item);
        break;
      case Value::Kind::Map:
        for (const auto& [name, item] : value.AsMap()) self(self, item);
        break;
      default:
        break;
    }
  };
  auto visitFields = [&](const Object* object) {
    for (const TypeInfo* type = object->type(); type; type = type->base)
      for (const FieldInfo& field : type->fields) {
        if (!field.get || !type->cast) continue;
        try {
          visitValue(visitValue, field.get(type->cast(const_cast<Object*>(object))));
        } catch (const std::exception&) {
          // A property that cannot be read now holds nothing.
        }
      }
  };
  // Live objects, the kept ones and the stored prefabs hold what their components name.
  for (GameObject* object : objects_)
    if (object && !object->destroyed())
      for (Component* component : object->components()) reach(component);
  while (!pending.empty()) {
    const Object* object = pending.back();
    pending.pop_back();
    if (auto* gameObject = dynamic_cast<const GameObject*>(object)) {
      for (Component* component : gameObject->components()) reach(component);
      continue;
    }
    visitFields(object);
    // An asset that is in use keeps what it depends on, and a part in use keeps the asset that
    // holds it.
    if (auto it = assetDependencies_.find(object); it != assetDependencies_.end())
      for (Object* dependency : it->second) reach(dependency);
  }
  // Only what was read from data/ is released; what scripts and the engine made stays theirs.
  std::unordered_set<Object*> cached;
  for (const auto& [key, asset] : assetCache_) cached.insert(asset);
  std::vector<Object*> unused;
  for (const auto& owned : assets_)
    if (cached.count(owned.get()) && !reached.count(owned.get())) unused.push_back(owned.get());
  if (unused.empty()) return 0;
  for (Object* asset : unused) assetDependencies_.erase(asset);
  // A part goes with the asset that holds it.
  for (auto it = assetCache_.begin(); it != assetCache_.end();) {
    auto dependency = assetDependencies_.find(it->second);
    // Such a part names its holder as its single dependency. Its cache entry has to go now, since
    // the pointer in it would be useless once the holder is freed.
    const bool partOfUnused = dependency != assetDependencies_.end() && dependency->second.size() == 1 &&
                              !reached.count(it->second) &&
                              std::find(unused.begin(), unused.end(), dependency->second[0]) != unused.end();
    if (partOfUnused) {
      assetDependencies_.erase(dependency);
      it = assetCache_.erase(it);
    } else {
      ++it;
    }
  }
  const int count = int(unused.size());
  DestroyNow(std::move(unused));
  return count;
}

// Takes over ownership and returns a plain pointer for use. The asset then lives until it is
// destroyed or the world ends.
Object* World::Adopt(std::unique_ptr<Object> object) {
  assets_.push_back(std::move(object));
  return assets_.back().get();
}

}  // namespace engine
