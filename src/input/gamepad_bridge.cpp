#include "input/gamepad_bridge.h"

#include "engine/input/kit.h"
#include "input/control_prompts.h"
#include "input/input_state.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

void GamepadBridge::Start() {
  actions = GameActionSet::CreateWithDefaultBindings();
  Ref<GameObject> playerObject = GameObject::Find(names::PlayerObject);
  if (!playerObject) return;  // no player: the copy still runs, device events go unheard
  player = playerObject->GetComponent<player::PlayerController>();

  // The handlers hold the bridge by a checked handle and are removed in OnDestroy: the bridge dies with a
  // scene the player leaves, while device events go on for the whole run.
  using Method = void (GamepadBridge::*)(const InputDevice&);
  auto relay = [self = Ref<GamepadBridge>(this)](Method method) {
    return [self, method](const InputDevice& device) { ((*self).*method)(device); };
  };
  subscriptions_ = {
      InputManager::OnDeviceAttached().Add(relay(&GamepadBridge::OnDeviceAttached)),
      InputManager::OnDeviceDetached().Add(relay(&GamepadBridge::OnDeviceDetached)),
      InputManager::OnActiveDeviceChanged().Add(relay(&GamepadBridge::OnActiveDeviceChanged)),
  };
}

void GamepadBridge::Update() {
  const InputDevice& device = InputManager::ActiveDevice();
  InputState& state = *inputState;
  const GameActionSet& a = *actions;
  state.deviceName = device.Name();
  state.jump = a.Jump->IsPressed();
  state.up = a.Up->IsPressed();
  state.down = a.Down->IsPressed();
  state.right = a.Right->IsPressed();
  state.left = a.Left->IsPressed();
  state.altRight = a.AltRight->IsPressed();
  state.altLeft = a.AltLeft->IsPressed();
  state.pause = a.Pause->IsPressed();
  state.stepRight = a.StepRight->IsPressed();
  state.stepDown = a.StepDown->IsPressed();
  state.stepUp = a.StepUp->IsPressed();
  state.stepLeft = a.StepLeft->IsPressed();
  state.interact = a.Interact->IsPressed();
  state.actionF = a.ActionF->IsPressed();
  state.click = a.Click->IsPressed();
  state.rightStick = device.RightStick().Value();
  state.leftStick = device.LeftStick().Value();
  state.command = a.Command->IsPressed();
  state.actionI = a.ActionI->IsPressed();
  state.submit = a.Submit->IsPressed();
  state.actionQ = a.ActionQ->IsPressed();
  state.actionE = a.ActionE->IsPressed();
}

void GamepadBridge::OnDestroy() {
  DeviceEvent* events[] = {&InputManager::OnDeviceAttached(), &InputManager::OnDeviceDetached(),
                           &InputManager::OnActiveDeviceChanged()};
  for (std::size_t i = 0; i < subscriptions_.size(); ++i) {
    if (subscriptions_[i] != 0) events[i]->Remove(subscriptions_[i]);
    subscriptions_[i] = 0;
  }
  actions.reset();  // the kit stops updating a set once it is gone
}

void GamepadBridge::OnDeviceAttached(const InputDevice& device) { ShowDevice(device.Name()); }

void GamepadBridge::OnDeviceDetached(const InputDevice&) { ShowDevice(std::string()); }

void GamepadBridge::OnActiveDeviceChanged(const InputDevice& device) { ShowDevice(device.Name()); }

void GamepadBridge::ShowDevice(std::string deviceName) {
  // The refresh belongs to the prompts, so it runs to its end even if the bridge goes away meanwhile.
  Ref<ControlPrompts> prompts = player->controlPrompts;
  prompts->StartCoroutine(prompts->ShowDevice(std::move(deviceName)));
}

}  // namespace input

COMPONENT(input::GamepadBridge, FIELDS(inputState, player));
