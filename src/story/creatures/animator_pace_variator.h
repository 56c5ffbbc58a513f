#pragma once

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace story {

/// Holds an animated object back for a random delay after the scene starts and scales its animation by
/// a pace factor: 0.8 by default and while a controller is in use, the saved factor otherwise, and 0.7
/// for good once the game runs at 30 frames per second or less.
class AnimatorPaceVariator : public MonoBehaviour {
 public:
  float maxDelay = 3;  ///< seconds
  float minDelay = 0;  ///< seconds
  bool randomPitch = false;
  float baseSpeed = 1;  ///< the round game's actors raise it
  float startBaseSpeed = 0;
  float pace = 0;  ///< 0: not chosen yet
  float savedPace = 0;
  Ref<player::PlayerController> player;
  bool applyOnRequest = false;
  Ref<Animator> animator;

  Coroutine Start();
  /// Checks the pace again in three seconds and writes the speed at once.
  void Refresh();
  void Reapply();
  Coroutine PaceCheck();
};

}  // namespace story
