#pragma once
// The stand-ins the tests keep: each plays a role that the game leaves to scene data and for which the
// project ships no script, so a test gives the scene one that records what reached it; one records beside
// a real partner what leaves no other trace.
//
// Every other partner in the tests is the project's own component. A receiver that a scene names only to
// be told something is the game's own SceneEventTarget, whose Fire counts the times it was told.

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

/// A recorder beside the real master item slot, counting the puzzles' messages to use the carried items:
/// in the rooms of the puzzles no item has a use, so the real slot's answer leaves nothing to observe.
class ItemSlotProbe : public MonoBehaviour {
 public:
  int slotUses = 0;  ///< UseAllSlots
  int itemUses = 0;  ///< UseItem
  void UseAllSlots() { ++slotUses; }
  void UseItem() { ++itemUses; }
};

}  // namespace stand_ins
