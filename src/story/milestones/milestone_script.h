#pragma once

#include <string>
#include <string_view>

#include "engine/forward.h"
#include "engine/script.h"

namespace story {

/// One milestone a scene keeps: the message that reports it and the progress key it then sets to 1.
struct MilestoneKey {
  std::string message;
  std::string key;
};

/// The scene's milestone receiver, on MilestoneObject. The goal counters, the pick-ups, the page slider
/// and the player's progress restore each send it one message per milestone reached. Every message
/// received is noted; where `keys` names the message, its progress key is set to 1, so that the scene's
/// gates and talks see the milestone. A message named by no entry changes nothing.
class MilestoneScript : public MonoBehaviour {
 public:
  List<MilestoneKey> keys;
  List<std::string> received;  ///< the messages received, in order

  /// How many times `message` arrived.
  int Count(std::string_view message) const;

  void RestoreMessage01();
  void CritterGoalMessage();
  void CollectibleMilestoneMessage();
  void RestoreMessage04();
  void CaughtGoalMessage();
  void RestoreMessage06();
  void RestoreMessage07();
  void MilestoneSetMessage();
  void RestoreMessage09();
  void RestoreMessage10();
  void RestoreMessage11();
  void RestoreMessage12();

 private:
  void Reach(std::string_view message);
};

}  // namespace story
