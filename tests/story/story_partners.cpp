// Scripts of other folders that the story scripts message by their fixed names, as far as the tests need
// them: each counts what it was sent.

#include "engine/script.h"

namespace story_test {

/// The player figure's script: the notices the story scripts send it.
class CharacterFeedback : public MonoBehaviour {
 public:
  int checkpointVisuals = 0;
  int foundItems = 0;
  int attachments = 0;
  void ApplyItemStage() { ++checkpointVisuals; }
  void ApplyFlagObject() { ++foundItems; }
  void ApplyAttachments() { ++attachments; }
};

/// The milestone receiver: the messages it was sent, in order.
class MilestoneScript : public MonoBehaviour {
 public:
  List<std::string> received;
  void MilestoneSetMessage() { received.Add("MilestoneSetMessage"); }
  void RestoreMessage04() { received.Add("RestoreMessage04"); }
};

/// A fading scene script: its strength is what the set-piece aftermath eases away.
class Fader : public MonoBehaviour {
 public:
  float strength = 1;
};

}  // namespace story_test

COMPONENT(story_test::CharacterFeedback, FIELDS(checkpointVisuals, foundItems, attachments),
          OPERATIONS(ApplyItemStage, ApplyFlagObject, ApplyAttachments));
COMPONENT(story_test::MilestoneScript, FIELDS(received), OPERATIONS(MilestoneSetMessage, RestoreMessage04));
COMPONENT(story_test::Fader, FIELDS(strength));
