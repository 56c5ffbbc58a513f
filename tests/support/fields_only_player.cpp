// Registered once for every test program.

#include "support/fields_only_player.h"

COMPONENT(test_support::FieldsOnlyPlayer, BASE(player::PlayerController));
