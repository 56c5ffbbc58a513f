/*
 * Registers the partner scripts so that scenes and tests reach them by name.
 */
#include "story/story_partners.h"

COMPONENT(story_test::Fader, FIELDS(strength));
COMPONENT(story_test::Countdown, FIELDS(started, finished), OPERATIONS(Run));
COMPONENT(story_test::FollowUp, FIELDS(activations), OPERATIONS(Activate));
