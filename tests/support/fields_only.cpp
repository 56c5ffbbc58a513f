// Registered once for every test program.

#include "support/fields_only.h"

COMPONENT(test_support::FieldsOnlyPlayer, BASE(player::PlayerController));
COMPONENT(test_support::FieldsOnlyMusic, BASE(presentation::MusicCrossfader));
COMPONENT(test_support::FieldsOnlyDoor, BASE(state::SceneExitDoor));
