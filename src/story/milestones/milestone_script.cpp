// The scene's milestone receiver: notes each milestone message and sets the progress key named for it.

#include "story/milestones/milestone_script.h"

#include "names/messages.h"
#include "player/player_controller.h"
#include "story/event_conventions.h"

namespace story {

// Scans the whole history by exact text. Repeats are kept there, so after messages A, B, A the
// count for A is 2, and it is 0 for one that never arrived.
int MilestoneScript::Count(std::string_view message) const {
  int count = 0;
  for (const std::string& name : received)
    if (name == message) ++count;
  return count;
}

// Common path of the twelve handlers below. The message is noted before the keys are searched, so
// Count also sees messages that no entry names.
void MilestoneScript::Reach(std::string_view message) {
  received.Add(std::string(message));
  // The loop doesn't stop at a match: two entries with the same message set both their keys. The
  // player is looked up only on a match, and a repeated message just writes 1 again.
  for (const MilestoneKey& entry : keys)
    if (entry.message == message) Store(player::FindPlayer(), entry.key, 1);
}

// Handlers take no argument, so each passes on the constant that an entry's message must equal
// exactly.
void MilestoneScript::RestoreMessage01() { Reach(names::RestoreMessage01); }
void MilestoneScript::CritterGoalMessage() { Reach(names::CritterGoalMessage); }
void MilestoneScript::CollectibleMilestoneMessage() { Reach(names::CollectibleMilestoneMessage); }
void MilestoneScript::RestoreMessage04() { Reach(names::RestoreMessage04); }
void MilestoneScript::CaughtGoalMessage() { Reach(names::CaughtGoalMessage); }
void MilestoneScript::RestoreMessage06() { Reach(names::RestoreMessage06); }
void MilestoneScript::RestoreMessage07() { Reach(names::RestoreMessage07); }
void MilestoneScript::MilestoneSetMessage() { Reach(names::MilestoneSetMessage); }
void MilestoneScript::RestoreMessage09() { Reach(names::RestoreMessage09); }
void MilestoneScript::RestoreMessage10() { Reach(names::RestoreMessage10); }
void MilestoneScript::RestoreMessage11() { Reach(names::RestoreMessage11); }
void MilestoneScript::RestoreMessage12() { Reach(names::RestoreMessage12); }

}  // namespace story

RECORD(story::MilestoneKey, FIELDS(message, key));
// Lists the twelve handlers but not Reach, which runs only through them.
COMPONENT(story::MilestoneScript, FIELDS(keys, received),
          OPERATIONS(RestoreMessage01, CritterGoalMessage, CollectibleMilestoneMessage, RestoreMessage04,
                     CaughtGoalMessage, RestoreMessage06, RestoreMessage07, MilestoneSetMessage,
                     RestoreMessage09, RestoreMessage10, RestoreMessage11, RestoreMessage12));
