// The HUD's jump button for touch screens. It holds the shared input state's jump flag down while a
// finger is on it, after the gamepad bridge has copied the actions and before the character motor reads
// them, so the motor jumps from it as from the jump key.

#include "engine/script.h"
#include "input/input_state.h"
#include "names/objects.h"

namespace player {

class TouchJumpButton : public MonoBehaviour {
 public:
  Ref<input::InputState> inputState;
  bool held = false;

  void Start() { inputState = GameObject::Find(names::InputObject)->GetComponent<input::InputState>(); }

  void Update() {
    if (held) inputState->jump = true;
  }

  // Pointer down and pointer up of the button.
  void Press() { held = true; }
  void Release() { held = false; }
};

}  // namespace player

COMPONENT(player::TouchJumpButton, FIELDS(inputState, held), OPERATIONS(Press, Release));
