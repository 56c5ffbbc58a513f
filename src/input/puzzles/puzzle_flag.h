#pragma once

#include "engine/script.h"

namespace input {

/// A puzzle's solved flag, set by the puzzle's selector or confirm button for the scene's other scripts
/// (animation events, story switches) to read.
class PuzzleFlag : public MonoBehaviour {
 public:
  bool solved = false;
};

}  // namespace input
