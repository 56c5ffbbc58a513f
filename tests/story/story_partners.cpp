#include "story/story_partners.h"

COMPONENT(story_test::MilestoneScript, FIELDS(received, critterGoals, collectibleMilestones, caughtGoals),
          OPERATIONS(MilestoneSetMessage, RestoreMessage04, CritterGoalMessage, CollectibleMilestoneMessage,
                     CaughtGoalMessage));
COMPONENT(story_test::Fader, FIELDS(strength));
COMPONENT(story_test::Countdown, FIELDS(started, finished), OPERATIONS(Run));
COMPONENT(story_test::FollowUp, FIELDS(activations), OPERATIONS(Activate));
