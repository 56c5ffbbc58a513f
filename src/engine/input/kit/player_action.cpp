/*
 * Reduces keys, mouse buttons and controller controls to one number per action, kept beside the
 * number from the update before so that presses and releases can be told apart.
 * PlayerActionSet::Update picks one device, its own or the active one, and hands it to its actions
 * in creation order; each action keeps the largest value its bindings report. A set joins the
 * current world's registry when built and leaves it when destroyed.
 */
#include "engine/input/kit/player_action.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/input/input.h"
#include "engine/input/kit/detail/action_sets.h"
#include "engine/input/kit/input_device.h"
#include "engine/input/kit/input_manager.h"

namespace engine {
namespace {

// Shift, Alt and Control accept the key on either side, so the right Shift alone satisfies a Shift
// binding. A key that maps to KeyCode::None counts as not held.
bool KeyHeld(Key key) {
  switch (key) {
    case Key::Shift:
      return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    case Key::Alt:
      return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    case Key::Control:
      return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    default: {
      const KeyCode code = KeyCodeOf(key);
      return code != KeyCode::None && Input::GetKey(code);
    }
  }
}

}  // namespace

float KeyBindingSource::GetValue(const InputDevice&) const {
  // std::all_of is true for an empty range, so without this test a binding with no keys would read
  // as held all the time.
  if (keys_.empty()) return 0;
  return std::all_of(keys_.begin(), keys_.end(), KeyHeld) ? 1.0f : 0.0f;
}

std::string KeyBindingSource::Name() const {
  std::string name;
  for (Key key : keys_) name += (name.empty() ? "" : "+") + std::string(KeyDisplayName(key));
  return name;
}

float MouseBindingSource::GetValue(const InputDevice&) const {
  switch (button_) {
    case Mouse::LeftButton:
      return Input::GetMouseButton(0) ? 1.0f : 0.0f;
    case Mouse::RightButton:
      return Input::GetMouseButton(1) ? 1.0f : 0.0f;
    case Mouse::MiddleButton:
      return Input::GetMouseButton(2) ? 1.0f : 0.0f;
    case Mouse::None:
      break;
  }
  return 0;
}

std::string MouseBindingSource::Name() const {
  switch (button_) {
    case Mouse::LeftButton:
      return "Left Mouse Button";
    case Mouse::RightButton:
      return "Right Mouse Button";
    case Mouse::MiddleButton:
      return "Middle Mouse Button";
    case Mouse::None:
      break;
  }
  return "None";
}

float DeviceBindingSource::GetValue(const InputDevice& device) const {
  return device.GetControl(control_).Value();
}

std::string DeviceBindingSource::Name() const {
  // Every profile labels a control alike; the placeholder's table serves for all.
  return InputManager::ActiveDevice().GetControl(control_).Handle();
}

std::string DeviceBindingSource::DeviceName(const InputDevice& device) const { return device.Name(); }

void PlayerAction::AddDefaultBinding(std::initializer_list<Key> keys) {
  bindings_.push_back(std::make_unique<KeyBindingSource>(std::vector<Key>(keys)));
}
void PlayerAction::AddDefaultBinding(Mouse button) {
  bindings_.push_back(std::make_unique<MouseBindingSource>(button));
}
void PlayerAction::AddDefaultBinding(InputControlType control) {
  bindings_.push_back(std::make_unique<DeviceBindingSource>(control));
}
void PlayerAction::AddDefaultBinding(std::unique_ptr<BindingSource> binding) {
  // A null binding is dropped here because Update calls through every pointer in the list
  // unchecked.
  if (binding) bindings_.push_back(std::move(binding));
}

void PlayerAction::Update(const InputDevice& device) {
  // Starting at 0 covers a disabled set and an action without bindings. An action at 1 whose set
  // is then disabled gets value 0 and last value 1, so WasReleased holds until the next update.
  float strongest = 0;
  if (owner_->Enabled())
    for (const auto& binding : bindings_) strongest = std::max(strongest, binding->GetValue(device));
  // The old value must be saved before it is overwritten. A second update in one frame would turn
  // last 0, value 1 into 1 and 1, and WasPressed would be lost.
  lastValue_ = value_;
  value_ = strongest;
}

PlayerActionSet::PlayerActionSet() {
  if (auto registry = detail::ActionSetRegistry::OfCurrentWorld()) {
    registry->sets.push_back(this);
    registry_ = registry;
  }
}

PlayerActionSet::~PlayerActionSet() {
  // The lock fails when the set never registered or the registry has already gone; there is then
  // no list to leave.
  if (auto registry = registry_.lock()) std::erase(registry->sets, this);
}

PlayerAction& PlayerActionSet::CreatePlayerAction(std::string_view name) {
  if (GetPlayerActionByName(name))
    throw InvalidOperationException("The action set already has an action named \"" + std::string(name) +
                                    "\"");
  // PlayerAction's constructor is private and open to this class as a friend, so std::make_unique
  // could not call it. Each action has its own heap block, which keeps the returned reference and
  // the pointers in order_ valid as actions_ grows.
  actions_.push_back(std::unique_ptr<PlayerAction>(new PlayerAction(std::string(name), this)));
  order_.push_back(actions_.back().get());
  return *actions_.back();
}

PlayerAction* PlayerActionSet::GetPlayerActionByName(std::string_view name) const {
  for (PlayerAction* action : order_)
    if (action->Name() == name) return action;
  return nullptr;
}

void PlayerActionSet::Update() {
  const InputDevice& device = device_ ? *device_ : InputManager::ActiveDevice();
  for (PlayerAction* action : order_) action->Update(device);
}

}  // namespace engine
