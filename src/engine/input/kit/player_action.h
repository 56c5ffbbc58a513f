#pragma once
// Player actions: named things the player does ("Jump"), each pressed while any of its bindings is. A
// binding is a key (or keys held together), a mouse button or a control of the action set's device. The
// kit updates every action of every live set once a frame, in the input phase.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/kit/controls.h"

namespace engine {

class InputDevice;
class PlayerActionSet;

namespace detail {
struct ActionSetRegistry;
}

/// Where an action's value comes from.
class BindingSource {
 public:
  virtual ~BindingSource() = default;
  /// 0..1 this frame, reading controls of `device`.
  virtual float GetValue(const InputDevice& device) const = 0;
  /// What a prompt shows for it: "Space", "Left Mouse Button", "A".
  virtual std::string Name() const = 0;
  /// "Keyboard", "Mouse" or the device's name.
  virtual std::string DeviceName(const InputDevice& device) const = 0;
};

/// Held while every one of its keys is held.
class KeyBindingSource : public BindingSource {
 public:
  explicit KeyBindingSource(std::vector<Key> keys) : keys_(std::move(keys)) {}
  float GetValue(const InputDevice& device) const override;
  std::string Name() const override;
  std::string DeviceName(const InputDevice&) const override { return "Keyboard"; }
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

class MouseBindingSource : public BindingSource {
 public:
  explicit MouseBindingSource(Mouse button) : button_(button) {}
  float GetValue(const InputDevice& device) const override;
  std::string Name() const override;
  std::string DeviceName(const InputDevice&) const override { return "Mouse"; }
  Mouse Control() const { return button_; }

 private:
  Mouse button_;
};

/// A control of the controller: the action set's own device, or the active one.
class DeviceBindingSource : public BindingSource {
 public:
  explicit DeviceBindingSource(InputControlType control) : control_(control) {}
  float GetValue(const InputDevice& device) const override;
  std::string Name() const override;
  std::string DeviceName(const InputDevice& device) const override;
  InputControlType Control() const { return control_; }

 private:
  InputControlType control_;
};

class PlayerAction {
 public:
  PlayerAction(const PlayerAction&) = delete;
  PlayerAction& operator=(const PlayerAction&) = delete;

  const std::string& Name() const { return name_; }
  PlayerActionSet& Owner() const { return *owner_; }

  /// The strongest binding this frame, 0..1.
  float Value() const { return value_; }
  float LastValue() const { return lastValue_; }
  bool IsPressed() const { return value_ > 0; }
  bool WasPressed() const { return value_ > 0 && !(lastValue_ > 0); }
  bool WasReleased() const { return !(value_ > 0) && lastValue_ > 0; }
  explicit operator bool() const { return IsPressed(); }

  void AddDefaultBinding(Key key) { AddDefaultBinding({key}); }
  /// Keys that must be held together.
  void AddDefaultBinding(std::initializer_list<Key> keys);
  void AddDefaultBinding(Mouse button);
  void AddDefaultBinding(InputControlType control);
  void AddDefaultBinding(std::unique_ptr<BindingSource> binding);
  const std::vector<std::unique_ptr<BindingSource>>& Bindings() const { return bindings_; }

 private:
  friend class PlayerActionSet;
  PlayerAction(std::string name, PlayerActionSet* owner) : name_(std::move(name)), owner_(owner) {}
  void Update(const InputDevice& device);

  std::string name_;
  PlayerActionSet* owner_;
  std::vector<std::unique_ptr<BindingSource>> bindings_;
  float value_ = 0, lastValue_ = 0;
};

/// The base of a game's action set. A derived set creates its actions in its constructor; the kit keeps
/// them in creation order and updates them every frame while the set lives.
class PlayerActionSet {
 public:
  PlayerActionSet();
  virtual ~PlayerActionSet();
  PlayerActionSet(const PlayerActionSet&) = delete;
  PlayerActionSet& operator=(const PlayerActionSet&) = delete;

  /// A new action; a name the set already has raises InvalidOperationException.
  PlayerAction& CreatePlayerAction(std::string_view name);
  const std::vector<PlayerAction*>& Actions() const { return order_; }
  /// The action of that name, or nullptr.
  PlayerAction* GetPlayerActionByName(std::string_view name) const;

  /// The device the controller bindings read; nullptr (the default) follows the active device.
  InputDevice* Device() const { return device_; }
  void SetDevice(InputDevice* device) { device_ = device; }
  /// A disabled set reads nothing: every action is released.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  /// Reads every binding once; the kit calls it each frame.
  void Update();

 private:
  std::vector<std::unique_ptr<PlayerAction>> actions_;
  std::vector<PlayerAction*> order_;
  InputDevice* device_ = nullptr;
  bool enabled_ = true;
  std::weak_ptr<detail::ActionSetRegistry> registry_;
};

}  // namespace engine
