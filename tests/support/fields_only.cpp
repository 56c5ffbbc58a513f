// Registered once for every test program.

#include "support/fields_only.h"

COMPONENT(test_support::FieldsOnlyPlayer, BASE(player::PlayerController));
COMPONENT(test_support::FieldsOnlyViewer, BASE(screens::GuiTextOverlay));
COMPONENT(test_support::FieldsOnlyTakeover, BASE(player::CameraTakeover));
COMPONENT(test_support::FieldsOnlyPrompts, BASE(input::ControlPrompts));
COMPONENT(test_support::FieldsOnlyMusic, BASE(presentation::MusicCrossfader));
COMPONENT(test_support::FieldsOnlyDoor, BASE(state::SceneExitDoor));
