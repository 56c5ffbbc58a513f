// The sound tests' partners, registered once for the whole test program.

#include "presentation/audio/audio_partners.h"

COMPONENT(audio_test::RewardsScript, FIELDS(timed, completion),
          OPERATIONS(GrantTimedReward, GrantCompletionReward));
