// Scripts of other folders that the story scripts message by their fixed names, as far as the tests need
// them: each counts what it was sent.

#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"

namespace story_test {

/// A fading scene script: its strength is what the set-piece aftermath eases away.
class Fader : public MonoBehaviour {
 public:
  float strength = 1;
};

/// A scene's sequence started by name: it counts its starts and the runs that reached their end.
class Countdown : public MonoBehaviour {
 public:
  int started = 0;
  int finished = 0;
  Coroutine Run() {
    ++started;
    co_await WaitForSeconds(0.5f);
    ++finished;
  }
};

/// A scene's follow-up script: it counts how often it was set off.
class FollowUp : public MonoBehaviour {
 public:
  int activations = 0;
  void Activate() { ++activations; }
};

}  // namespace story_test
