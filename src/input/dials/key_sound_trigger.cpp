#include <string>

#include "engine/audio/audio.h"
#include "engine/script.h"
#include "input/digit_wheels/touch_raycast_picker.h"
#include "input/puzzles/puzzle_flag.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

/// The selector of a four-dial combination puzzle: left and right move a selection number between 1 and
/// the dial count with a click, and every frame the dials' values are compared with the solution and the
/// result written into the target's solved flag.
class KeySoundTrigger : public MonoBehaviour {
 public:
  List<Ref<TouchRaycastPicker>> dials;  ///< four; a dial's value is its digit
  int selectedDial = 0;                 ///< 1 to dialCount after the first step; for the puzzle's scripts
  int dialCount = 0;
  bool stepLatch = false;  ///< the current step input has been handled
  Ref<AudioClip> stepSound;
  List<float> solution;  ///< the value each dial must show
  Ref<PuzzleFlag> target;
  std::string unlockKey;  ///< must be 1 for the solution to count; empty means no condition
  Ref<player::PlayerController> player;

  void Start() { player = player::FindPlayer(); }

  void Update() {
    StepSelection();
    target->solved = Solved();
  }

 private:
  void StepSelection() {
    const InputState& input = *player->inputState;
    const bool stepInput = Mathf::Abs(input.leftStick.x) > 0.5f || input.stepRight || input.stepLeft ||
                           Input::GetKeyDown(KeyCode::A) || Input::GetKeyDown(KeyCode::D);
    if (!stepInput) {
      stepLatch = false;
      return;
    }
    if (stepLatch) return;
    stepLatch = true;
    if (input.right)
      selectedDial += 1;
    else if (input.left)
      selectedDial -= 1;
    GetComponent<AudioSource>()->PlayOneShot(stepSound);
    if (selectedDial > dialCount)
      selectedDial = 1;
    else if (selectedDial < 1)
      selectedDial = dialCount;
  }

  /// The unlock key is read only once every dial matches.
  bool Solved() const {
    for (int i = 0; i < 4; ++i)
      if (dials[i]->digit != solution[i]) return false;
    return unlockKey.empty() || player->store->GetInt(unlockKey) == 1;
  }
};

}  // namespace input

COMPONENT(input::KeySoundTrigger,
          FIELDS(dials, selectedDial, dialCount, stepLatch, stepSound, solution, target, unlockKey, player));
