#pragma once

#include <string>
#include <string_view>

#include "engine/script.h"

namespace input {

/// The shared input state on InputObject. GamepadBridge overwrites every field each frame with the
/// pressed states of the game's actions, so a flag is held, not a press: a script that wants one reaction
/// per press keeps its own latch. Scripts reach it through PlayerController::inputState.
class InputState : public MonoBehaviour {
 public:
  bool jump = false;
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool stepRight = false;
  bool stepLeft = false;
  bool stepDown = false;
  bool stepUp = false;
  bool altRight = false;
  bool altLeft = false;
  bool interact = false;  ///< the use button: Space, Return or the controller's third action button
  bool submit = false;    ///< the confirm flag
  bool actionF = false;   ///< the item-use flag
  bool click = false;
  bool command = false;
  bool actionI = false;
  Vector2 rightStick;
  Vector2 leftStick;       ///< x is "the stick value" that the option selection reads
  std::string deviceName;  ///< the active device's name; the kit's placeholder name when none is attached
  bool pause = false;
  bool actionQ = false;
  bool actionE = false;

  /// The flag whose field name is `flagName`, as HUD buttons name it in their settings; a name that is no
  /// flag of this type raises the null-reference error.
  bool FlagNamed(std::string_view flagName) const;
};

}  // namespace input
