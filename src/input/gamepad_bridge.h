#pragma once

#include <array>
#include <memory>

#include "engine/forward.h"
#include "engine/script.h"
#include "input/game_action_set.h"

namespace player {
class PlayerController;
}

namespace engine {
class InputDevice;
}

namespace input {

class InputState;

/// The one script that talks to the input kit: every frame it copies the game's actions, the active
/// device's sticks and its name into InputState, and it tells the player's ControlPrompts when a
/// controller comes, goes or takes over, so that prompts switch between their touch and controller looks.
class GamepadBridge : public MonoBehaviour {
 public:
  Ref<InputState> inputState;  ///< the InputState on InputObject
  Ref<player::PlayerController> player;
  /// Owned for the bridge's life; released, with the device subscriptions, when the bridge is destroyed.
  std::unique_ptr<GameActionSet> actions;

  void Start();
  void Update();
  void OnDestroy();

  void OnDeviceAttached(const engine::InputDevice& device);
  void OnDeviceDetached(const engine::InputDevice& device);
  void OnActiveDeviceChanged(const engine::InputDevice& device);

 private:
  void ShowDevice(std::string deviceName);

  std::array<int, 3> subscriptions_{};  ///< attached, detached, active changed; 0 = none
};

}  // namespace input
