// Weak stand-ins, so that the player links before the scripts it calls are in: each real definition
// replaces its stand-in at link time. Delete an entry once its owner's script has landed.

#include "engine/platform/debug.h"
#include "player/player_controller.h"

#define WL_PENDING(what) Debug::LogError(what " is not built yet.")
