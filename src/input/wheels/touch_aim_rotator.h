#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace input {

/// A wheel turned about its z axis: the left and right actions spin it up, a touch turns it toward the
/// finger, and with no input the spin decays. Its sound grows louder and higher with the spin. Once
/// solved it only winds down. Scene members line up with it and count themselves in.
class TouchAimRotator : public MonoBehaviour {
 public:
  Ref<GameObject> wheel;   ///< turned; its audio source follows the spin
  float acceleration = 1;  ///< degrees a second, a second, while an action is held
  float fullSpeed = 10;    ///< the spin that sounds at full volume; never 0
  float damping = 0;       ///< the decay rate with no input, and the weight of the touch aim
  Ref<AudioClip> solveClip;
  std::string saveName;  ///< the middle of the key that Solve sets
  int count = 0;         ///< members counted in
  int needed = 2;        ///< members that complete it
  Ref<player::PlayerController> player;
  Ref<Animator> animator;
  float spinSpeed = 0;  ///< degrees a second
  bool solved = false;

  void Start();
  void Update();
  void StartTurning();
  void StopTurning();
  /// Shows and stores the puzzle as solved, with the camera's solved state and the solve sound.
  void Solve();

 private:
  void AimAt(const Touch& touch);
};

}  // namespace input
