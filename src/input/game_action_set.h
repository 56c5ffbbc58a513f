#pragma once
// The game's player input: 23 named actions on the input kit, each pressed while any of its keys, mouse
// buttons or controller controls is held. Only GamepadBridge reads it, and copies it into InputState.

#include <memory>

#include "engine/input/kit/player_action.h"

namespace input {

class GameActionSet : public engine::PlayerActionSet {
 public:
  using Action = engine::PlayerAction;

  // In declaration order; the constructor creates them in another order (see the .cpp), which is the
  // order the kit keeps them in.
  Action* Click = nullptr;
  Action* Spare1 = nullptr;  ///< bound to nothing, read by nobody
  Action* Spare2 = nullptr;  ///< bound to nothing, read by nobody
  Action* Jump = nullptr;
  Action* Interact = nullptr;
  Action* ActionF = nullptr;
  Action* Cancel = nullptr;  ///< read by nobody here; its name is the UI's cancel button
  Action* Left = nullptr;
  Action* Right = nullptr;
  Action* AltRight = nullptr;
  Action* AltLeft = nullptr;
  Action* StepLeft = nullptr;
  Action* StepRight = nullptr;
  Action* StepDown = nullptr;
  Action* StepUp = nullptr;
  Action* Up = nullptr;
  Action* Submit = nullptr;
  Action* Down = nullptr;
  Action* Command = nullptr;
  Action* Pause = nullptr;
  Action* ActionI = nullptr;
  Action* ActionQ = nullptr;
  Action* ActionE = nullptr;

  /// The 23 actions with no binding at all.
  GameActionSet();

  /// A set with the game's keyboard, mouse and controller bindings. It reads the active device, whichever
  /// controller that is.
  static std::unique_ptr<GameActionSet> CreateWithDefaultBindings();
};

}  // namespace input
