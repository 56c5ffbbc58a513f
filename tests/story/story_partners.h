// Scripts of other folders that the story scripts message by their fixed names, as far as the tests need
// them: each counts what it was sent.

#pragma once

#include <string>

#include "engine/script.h"

namespace story_test {

/// The milestone receiver: the messages it was sent, in order, and a count of each goal message.
class MilestoneScript : public MonoBehaviour {
 public:
  List<std::string> received;
  int critterGoals = 0;
  int collectibleMilestones = 0;
  int caughtGoals = 0;
  void MilestoneSetMessage() { received.Add("MilestoneSetMessage"); }
  void RestoreMessage04() { received.Add("RestoreMessage04"); }
  void CritterGoalMessage() { ++critterGoals; }
  void CollectibleMilestoneMessage() { ++collectibleMilestones; }
  void CaughtGoalMessage() { ++caughtGoals; }
};

/// A fading scene script: its strength is what the set-piece aftermath eases away.
class Fader : public MonoBehaviour {
 public:
  float strength = 1;
};

}  // namespace story_test
