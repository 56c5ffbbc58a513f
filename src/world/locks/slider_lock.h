#pragma once

#include "engine/script.h"

namespace world {

/// On SliderLockObject: while `locked`, the lock's notched sliders take no pointer. The lock's confirm
/// button sets it when the code opens the lock.
class SliderLock : public MonoBehaviour {
 public:
  bool locked = false;
};

}  // namespace world
