#pragma once
// InputManager: the input kit's view of the controllers of the running world. Controllers may be
// plugged in and out at any time; the kit notices it in the next frame and tells subscribers in that
// frame's input phase: first the device attached or detached, then a change of the active device.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/input/kit/input_device.h"

namespace engine {

/// A kit-wide event that passes the device concerned. A component's handler is called while the component
/// lives and dropped after it is destroyed; an error it raises ends that handler alone and is logged.
class DeviceEvent {
 public:
  using Handler = std::function<void(const InputDevice&)>;

  explicit DeviceEvent(std::string name) : name_(std::move(name)) {}

  /// Calls `method` of `component` on every event.
  template <class T>
  void Add(T* component, void (T::*method)(const InputDevice&)) {
    Ref<Component> owner(component);
    subscribers_.push_back({owner, true, [owner, method](const InputDevice& device) {
                              if (T* self = static_cast<T*>(owner.Get())) (self->*method)(device);
                            }});
  }
  /// Calls `handler` on every event until the returned number is removed.
  int Add(Handler handler);
  void Remove(int id);

  /// Calls every subscriber, in the order they were added.
  void Send(const InputDevice& device);

 private:
  struct Subscriber {
    Ref<Component> owner;
    bool owned = false;  ///< dropped once `owner` is gone
    Handler handler;
    int id = 0;
  };
  std::string name_;
  std::vector<Subscriber> subscribers_;
  int nextId_ = 1;
};

class InputManager {
 public:
  /// The controller used last, or the placeholder when none is attached.
  static const InputDevice& ActiveDevice();
  /// The attached controllers, in the order they came.
  static std::vector<const InputDevice*> Devices();

  static DeviceEvent& OnDeviceAttached();
  static DeviceEvent& OnDeviceDetached();
  static DeviceEvent& OnActiveDeviceChanged();
};

}  // namespace engine
