#pragma once
// The stand-ins the tests keep: each plays a part that the Parts leave to scene data and for which the
// project ships no script, so a test gives the scene one that records what reached it. Every other
// partner in the tests is the project's own component.

#include "engine/script.h"

namespace stand_ins {

/// A scene's fading script, eased away by the set-piece aftermath through the field it names. The
/// project's scenes hold none: the field is `strength`.
class Fader : public MonoBehaviour {
 public:
  float strength = 1;
};

/// A scene's sequence started by name (the press puzzle's solution, a story stage's behaviour): a
/// coroutine operation of any script that the scene names. It counts its starts and the runs that
/// reached their end.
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

/// A scene's follow-up script, set off by operation name: it counts how often.
class FollowUp : public MonoBehaviour {
 public:
  int activations = 0;
  void Activate() { ++activations; }
};

/// The object a scripted event messages by a name the scene gives: it counts the messages.
class Bucket : public MonoBehaviour {
 public:
  int lowered = 0;
  void Lower() { ++lowered; }
};

/// The ending's rewards, messaged on RewardsObject: the game grants none, so no shipped scene holds the
/// object, and the ending goes on without it.
struct RewardsScript : MonoBehaviour {
  int timed = 0, completion = 0;
  void GrantTimedReward() { ++timed; }
  void GrantCompletionReward() { ++completion; }
};

/// A receiver of the animated menu's messages, which the scene names as the menu's target.
class MenuTarget : public MonoBehaviour {
 public:
  int heard = 0;
  void OnMenuButtonPressed() { ++heard; }
  void OnMenuPageShown() { ++heard; }
};

}  // namespace stand_ins
