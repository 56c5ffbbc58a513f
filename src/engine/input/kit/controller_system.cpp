// The input kit on SDL's game controllers: devices found and lost each frame by polling, their controls
// read once a frame, the active device chosen by use, and the kit's events sent in the input phase.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/errors.h"
#include "engine/core/static_properties.h"
#include "engine/input/input_feed.h"
#include "engine/input/kit/detail/action_sets.h"
#include "engine/input/kit/input_manager.h"
#include "engine/input/kit/player_action.h"
#include "engine/input/kit/virtual_controller.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

/// Stick deflections below this read 0 and above the upper one read 1; in between they are stretched.
constexpr float kLowerDeadZone = 0.2f;
constexpr float kUpperDeadZone = 0.9f;

// Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp brings it back.
float Normalised(Sint16 raw) { return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f); }

// Maps 0.2..0.9 onto 0..1: 0.55 gives (0.55 - 0.2) / 0.7 = 0.5, and from 0.9 up the result stays
// 1. Triggers use it directly, sticks through their length.
float ThroughDeadZone(float magnitude) {
  if (magnitude <= kLowerDeadZone) return 0;
  return std::min(1.0f, (magnitude - kLowerDeadZone) / (kUpperDeadZone - kLowerDeadZone));
}

/// A stick's dead zone is round, so a diagonal push is judged by its length, not per axis.
Vector2 StickThroughDeadZone(Vector2 stick) {
  const float length = stick.magnitude();
  // This return also keeps a centred stick, of length 0, from reaching the division below.
  if (length <= kLowerDeadZone) return {};
  // Only the length changes, not the direction: (0.33, 0.44) has length 0.55, which becomes 0.5,
  // so the result is (0.3, 0.4).
  return stick * (ThroughDeadZone(length) / length);
}

/// Profile names, which prompts compare with; an unknown kind goes by what the hardware calls itself.
std::string ProfileName(SDL_GameController* controller) {
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
      return "Xbox 360 Controller";
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return "Xbox One Controller";
    case SDL_CONTROLLER_TYPE_PS3:
      return "PlayStation 3 Controller";
    case SDL_CONTROLLER_TYPE_PS4:
      return "PlayStation 4 Controller";
    case SDL_CONTROLLER_TYPE_PS5:
      return "PlayStation 5 Controller";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
      return "Nintendo Switch Pro Controller";
    default: {
      const char* name = SDL_GameControllerName(controller);
      // SDL may have no name for a controller, so both null and empty fall back to a plain word.
      return name && *name ? name : "Controller";
    }
  }
}

struct ButtonMap {
  InputControlType control;
  SDL_GameControllerButton button;
};
// Buttons that Read copies one to one. Sticks and triggers are missing because SDL reports them as
// axes, and Command because Read works it out from the others.
constexpr ButtonMap kButtons[] = {
    {InputControlType::LeftStickButton, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {InputControlType::RightStickButton, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {InputControlType::DPadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {InputControlType::DPadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {InputControlType::DPadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {InputControlType::DPadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {InputControlType::LeftBumper, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {InputControlType::RightBumper, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {InputControlType::Action1, SDL_CONTROLLER_BUTTON_A},
    {InputControlType::Action2, SDL_CONTROLLER_BUTTON_B},
    {InputControlType::Action3, SDL_CONTROLLER_BUTTON_X},
    {InputControlType::Action4, SDL_CONTROLLER_BUTTON_Y},
    {InputControlType::Back, SDL_CONTROLLER_BUTTON_BACK},
    {InputControlType::Start, SDL_CONTROLLER_BUTTON_START},
    {InputControlType::System, SDL_CONTROLLER_BUTTON_GUIDE},
    {InputControlType::Share, SDL_CONTROLLER_BUTTON_MISC1},
};

// The engine's joystick numbering, which named axes and "joystick button N" keys use.
constexpr SDL_GameControllerAxis kEngineAxes[] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,  SDL_CONTROLLER_AXIS_TRIGGERLEFT,
    SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};
// The D-pad comes right after the six entries of kEngineAxes, which take axes 0 to 5.
constexpr int kEngineDPadX = 6, kEngineDPadY = 7;
// The position in this list is the button number, so the order matters: Action1 is joystick button
// 0 and Action2 is 1, which the default Submit and Cancel axes rely on.
constexpr InputControlType kEngineButtons[] = {
    InputControlType::Action1,
    InputControlType::Action2,
    InputControlType::Action3,
    InputControlType::Action4,
    InputControlType::LeftBumper,
    InputControlType::RightBumper,
    InputControlType::Back,
    InputControlType::Start,
    InputControlType::System,
    InputControlType::LeftStickButton,
    InputControlType::RightStickButton,
};

}  // namespace

namespace detail {

// Owns the SDL handles and the devices made from them. BeginFrame polls and queues events in
// pending_; Input sends them later in the frame, so no handler runs while devices_ is being
// changed.
class ControllerSystem final : public EngineSystem {
 public:
  // The registry exists even when SDL fails to start, so action sets can still register and be
  // updated.
  explicit ControllerSystem(World&) : registry_(std::make_shared<ActionSetRegistry>()) {
    // On failure sdl_ stays false: BeginFrame then does nothing, the active device is the
    // placeholder, and the destructor skips the matching quit.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Write(LogType::Warning, std::string("Controllers are unavailable: ") + SDL_GetError());
      return;
    }
    sdl_ = true;
    // The kit polls; queued controller events would only pile up where nobody reads them.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    // Controllers already plugged in are there from the start, before any script could listen.
    FindDevices(false);
  }

  ~ControllerSystem() override {
    // Handles are closed while the subsystem that issued them is still running.
    for (Device& device : devices_) SDL_GameControllerClose(device.controller);
    devices_.clear();
    if (sdl_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void BeginFrame() override {
    if (!sdl_) return;
    // With events ignored, this call is what refreshes the state that the getters below read.
    SDL_GameControllerUpdate();
    // Losses are handled first, so a frame that swaps one controller for another reports the
    // detach before the attach.
    LoseDevices();
    FindDevices(true);
    // Counted up after FindDevices, so a device found this frame carries the previous number and
    // does not pass for used in ChooseActive until Read stamps it.
    ++frame_;
    for (Device& device : devices_) Read(device);
    ChooseActive();
    // Comes after ChooseActive, so a controller that takes over this frame drives the engine's
    // axes in the same frame.
    FeedEngine();
  }

  void Input() override {
    std::vector<Pending> pending;
    // Emptied before sending: whatever gets queued during a handler waits for the next Input
    // instead of growing the list being walked.
    pending.swap(pending_);
    for (const Pending& event : pending) event.event->Send(*event.device);
    // Update may lead to sets being added or removed, so the loop walks a copy and looks each set
    // up again before calling it. One removed meanwhile is skipped without being touched, and one
    // added waits for the next frame.
    std::vector<PlayerActionSet*> sets = registry_->sets;
    for (PlayerActionSet* set : sets)
      if (std::find(registry_->sets.begin(), registry_->sets.end(), set) != registry_->sets.end())
        set->Update();
  }

  /// The device of no controller: nothing pressed, ever, so every world can share it.
  static const InputDevice& Placeholder() {
    static const InputDevice none(InputDevice::kPlaceholderName, "", true);
    return none;
  }

  const InputDevice& active() const { return active_ ? *active_ : Placeholder(); }
  // The pointers are in the order the devices were found. They stay valid after an unplug, since
  // detached_ takes over the ownership.
  std::vector<const InputDevice*> attached() const {
    std::vector<const InputDevice*> list;
    for (const Device& device : devices_) list.push_back(device.device.get());
    return list;
  }
  const std::shared_ptr<ActionSetRegistry>& registry() const { return registry_; }

  DeviceEvent attachedEvent{"OnDeviceAttached"}, detachedEvent{"OnDeviceDetached"},
      activeChangedEvent{"OnActiveDeviceChanged"};

 private:
  struct Device {
    // SDL gives a new instance id at each connection, so a controller plugged in again becomes a
    // new Device. The index passed to SDL_NumJoysticks loops is no substitute, as it shifts when
    // others leave.
    SDL_JoystickID id;
    SDL_GameController* controller;
    std::shared_ptr<InputDevice> device;
    // The frame_ value of the last press, or of the moment it was found.
    int64_t lastUsed = 0;
  };
  struct Pending {
    DeviceEvent* event;
    const InputDevice* device;  ///< kept alive by devices_, detached_ or the placeholder
  };

  // Opens each controller not yet in devices_. The constructor passes announce as false, which
  // both silences the attach event and leaves active_ empty.
  void FindDevices(bool announce) {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
      if (std::any_of(devices_.begin(), devices_.end(), [&](const Device& d) { return d.id == id; }))
        continue;
      // A joystick without a game controller mapping is passed over.
      if (!SDL_IsGameController(index)) continue;
      SDL_GameController* controller = SDL_GameControllerOpen(index);
      if (!controller) {
        Log::Write(LogType::Warning, std::string("A controller could not be opened: ") + SDL_GetError());
        continue;
      }
      const char* meta = SDL_GameControllerName(controller);
      std::shared_ptr<InputDevice> device(new InputDevice(ProfileName(controller), meta ? meta : "", false));
      device->attached_ = true;
      devices_.push_back({id, controller, device, frame_});
      // Queued ahead of the active change below, so listeners hear of a device before they hear
      // that it is active.
      if (announce) pending_.push_back({&attachedEvent, device.get()});
      // One plugged in before the start becomes active at its first use, which is announced then: made
      // active unannounced, it would stay unknown to every listener for as long as it stayed plugged in.
      if (!active_ && announce) SetActive(device, true);
    }
  }

  void LoseDevices() {
    for (auto it = devices_.begin(); it != devices_.end();) {
      if (SDL_GameControllerGetAttached(it->controller)) {
        ++it;
        continue;
      }
      // Holds the device across the erase, which destroys the entry's own reference.
      std::shared_ptr<InputDevice> device = it->device;
      SDL_GameControllerClose(it->controller);
      // The erase already yields the next entry, so this path does not advance the iterator.
      it = devices_.erase(it);
      device->attached_ = false;
      // Read commits once a frame, so two zeros stand for two frames at rest.
      for (InputControl& control : device->controls_) control.Commit(0), control.Commit(0);
      // Handlers may keep the device they were given: it stays readable, released, for the world's life.
      detached_.push_back(device);
      pending_.push_back({&detachedEvent, device.get()});
      if (active_ == device) {
        // Falls back to the remaining device used last: of two stamped 40 and 75, the second. If
        // that one turns out to be gone as well, its own turn in this loop moves on again. With
        // none left, active_ becomes null.
        auto latest =
            std::max_element(devices_.begin(), devices_.end(),
                             [](const Device& a, const Device& b) { return a.lastUsed < b.lastUsed; });
        SetActive(latest == devices_.end() ? nullptr : latest->device, true);
      }
    }
  }

  void Read(Device& device) {
    InputDevice& d = *device.device;
    auto axis = [&](SDL_GameControllerAxis a) {
      return Normalised(SDL_GameControllerGetAxis(device.controller, a));
    };
    auto stick = [&](SDL_GameControllerAxis x, SDL_GameControllerAxis y, InputControlType up) {
      // SDL's y grows downward; the kit's grows up.
      const Vector2 v = StickThroughDeadZone(Vector2(axis(x), -axis(y)));
      // Counts on InputControlType listing each stick as up, down, left, right in a row. A push of
      // (-0.5, 0.3) commits up 0.3, down 0, left 0.5 and right 0, so opposite directions are not
      // held together.
      const int first = int(up);
      d.Control(InputControlType(first)).Commit(std::max(0.0f, v.y));
      d.Control(InputControlType(first + 1)).Commit(std::max(0.0f, -v.y));
      d.Control(InputControlType(first + 2)).Commit(std::max(0.0f, -v.x));
      d.Control(InputControlType(first + 3)).Commit(std::max(0.0f, v.x));
    };
    stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, InputControlType::LeftStickUp);
    stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, InputControlType::RightStickUp);
    d.Control(InputControlType::LeftTrigger).Commit(ThroughDeadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    d.Control(InputControlType::RightTrigger).Commit(ThroughDeadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    // Command is held while at least one command button is. It is gathered over the loop and
    // committed once, like the other controls.
    bool command = false;
    for (const ButtonMap& map : kButtons) {
      const bool down = SDL_GameControllerGetButton(device.controller, map.button) != 0;
      d.Control(map.control).Commit(down ? 1.0f : 0.0f);
      command = command || (down && IsCommandButton(map.control));
    }
    d.Control(InputControlType::Command).Commit(command ? 1.0f : 0.0f);
    // Stamped on a press rather than while something is held, so a button kept down does not go on
    // claiming the active place.
    if (d.AnyControlWasPressed()) device.lastUsed = frame_;
  }

  // Looks only at devices other than the active one that were stamped this frame. If several were,
  // their stamps are equal and the strict comparison keeps the first in the list. A press on
  // another device wins even when the active one is pressed in the same frame.
  void ChooseActive() {
    const Device* latest = nullptr;
    for (const Device& device : devices_)
      if (device.lastUsed == frame_ && device.device != active_ &&
          (!latest || device.lastUsed > latest->lastUsed))
        latest = &device;
    if (latest) SetActive(latest->device, true);
  }

  void SetActive(std::shared_ptr<InputDevice> device, bool announce) {
    // Without this check, choosing the same device again would announce a change that did not
    // happen.
    if (device == active_) return;
    active_ = std::move(device);
    // active() is read after the assignment, so a null device is announced as the placeholder and
    // handlers get a valid reference.
    if (announce) pending_.push_back({&activeChangedEvent, &active()});
  }

  /// The active controller also drives the engine's joystick axes and buttons.
  void FeedEngine() {
    // active_ has no SDL handle, so the entry that does is looked up here. It stays null when no
    // controller is active.
    const Device* device = nullptr;
    for (const Device& d : devices_)
      if (d.device == active_) device = &d;
    // These values skip the kit's dead zone, since the named axes apply their own. Zeros are fed
    // when there is no device, because a fed axis holds its value and an unplugged stick would
    // otherwise stay pushed.
    for (int i = 0; i < int(std::size(kEngineAxes)); ++i)
      InputFeed::JoystickAxis(
          i, device ? Normalised(SDL_GameControllerGetAxis(device->controller, kEngineAxes[i])) : 0);
    const InputDevice& d = active();
    InputFeed::JoystickAxis(kEngineDPadX, d.DPad().X());
    // The kit's y grows upward while the engine's stick axes keep SDL's downward y, so the sign is
    // turned to match them.
    InputFeed::JoystickAxis(kEngineDPadY, -d.DPad().Y());
    for (int i = 0; i < int(std::size(kEngineButtons)); ++i)
      InputFeed::JoystickButton(i, d.GetControl(kEngineButtons[i]).IsPressed());
  }

  bool sdl_ = false;
  int64_t frame_ = 0;
  std::shared_ptr<ActionSetRegistry> registry_;
  std::vector<Device> devices_;
  // Grows by one for each unplug and is released with the system, which keeps queued events and
  // handed-out pointers good.
  std::vector<std::shared_ptr<InputDevice>> detached_;
  std::shared_ptr<InputDevice> active_;
  std::vector<Pending> pending_;
};

// Gives null without a current world or without this system in it, so callers must check.
std::shared_ptr<ActionSetRegistry> ActionSetRegistry::OfCurrentWorld() {
  World* world = World::currentOrNull();
  ControllerSystem* system = world ? world->system<ControllerSystem>() : nullptr;
  return system ? system->registry() : nullptr;
}

}  // namespace detail

namespace {

detail::ControllerSystem* Kit() {
  World* world = World::currentOrNull();
  return world ? world->system<detail::ControllerSystem>() : nullptr;
}

// For calls that need a place to keep subscribers: with no system there is none, so it throws,
// whereas ActiveDevice and Devices have a harmless answer to give.
detail::ControllerSystem& RunningKit() {
  if (detail::ControllerSystem* kit = Kit()) return *kit;
  throw InvalidOperationException("The input kit needs a running world");
}

const EngineSystemRegistration registration(0, [](World& world) {
  return std::make_unique<detail::ControllerSystem>(world);
});

// For the replay tool: `print - InputManager.ActiveDevice`, `print - InputManager.LeftStick.x`.
const StaticPropertyRegistration activeDevice("InputManager.ActiveDevice",
                                              {[] { return Value(InputManager::ActiveDevice().Name()); },
                                               {}});
const StaticPropertyRegistration leftStick(
    "InputManager.LeftStick", {[] { return Value(InputManager::ActiveDevice().LeftStick().Value()); }, {}});
const StaticPropertyRegistration rightStick(
    "InputManager.RightStick", {[] { return Value(InputManager::ActiveDevice().RightStick().Value()); }, {}});
const StaticPropertyRegistration deviceCount("InputManager.DeviceCount",
                                             {[] { return Value(int(InputManager::Devices().size())); }, {}});

}  // namespace

// ---- DeviceEvent ----------------------------------------------------------------------------------------

int DeviceEvent::Add(Handler handler) {
  // Marked as not owned, so Send does not take the empty owner for a destroyed one and drop the
  // handler.
  subscribers_.push_back({Ref<Component>(), false, std::move(handler), nextId_});
  // Ids only count up, so an old id cannot remove a later subscriber.
  return nextId_++;
}

void DeviceEvent::Remove(int id) {
  // An unknown id changes nothing, and owned subscribers are left alone, as they go with their
  // owner.
  std::erase_if(subscribers_, [&](const Subscriber& s) { return !s.owned && s.id == id; });
}

void DeviceEvent::Send(const InputDevice& device) {
  std::erase_if(subscribers_, [](const Subscriber& s) { return s.owned && !s.owner; });
  // A handler may subscribe or unsubscribe; the event goes to those subscribed when it was sent.
  const std::vector<Subscriber> subscribers = subscribers_;
  for (const Subscriber& subscriber : subscribers) {
    // Checked again because an earlier handler in this loop may have destroyed the owner.
    if (subscriber.owned && !subscriber.owner) continue;
    // Guarded is told the owner, null for a handler added by id, and the event's name.
    if (World* world = World::currentOrNull())
      world->Guarded(subscriber.owner.Get(), name_.c_str(), [&] { subscriber.handler(device); });
    else
      subscriber.handler(device);
  }
}

// ---- InputManager ---------------------------------------------------------------------------------------

const InputDevice& InputManager::ActiveDevice() {
  if (detail::ControllerSystem* kit = Kit()) return kit->active();
  // Scripts can read controls without testing for a controller first: they find nothing pressed.
  return detail::ControllerSystem::Placeholder();
}

std::vector<const InputDevice*> InputManager::Devices() {
  detail::ControllerSystem* kit = Kit();
  return kit ? kit->attached() : std::vector<const InputDevice*>();
}

DeviceEvent& InputManager::OnDeviceAttached() { return RunningKit().attachedEvent; }
DeviceEvent& InputManager::OnDeviceDetached() { return RunningKit().detachedEvent; }
DeviceEvent& InputManager::OnActiveDeviceChanged() { return RunningKit().activeChangedEvent; }

}  // namespace engine
