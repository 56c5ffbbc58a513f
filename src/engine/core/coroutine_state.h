#pragma once
// The scheduler's record of one running coroutine. Engine-internal.

#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace engine {

struct CoroutineState {
  Coroutine::Handle handle;
  Ref<MonoBehaviour> owner;
  MonoBehaviour* ownerPointer = nullptr;  ///< For matching at destroy time, never dereferenced after.
  std::string name;                       ///< The operation's name when started by name.
  CoroutineWait wait;
  int64_t fixedAfter = 0;  ///< For WaitForFixedUpdate: resumes after a fixed step later than this.
  uint32_t index = 0, generation = 0;
  bool running = false;
  bool stopped = false;
};

}  // namespace engine
