#pragma once
// The input kit: controllers, the active device and the player's actions, for scripts to include.

#include "engine/input/kit/controls.h"
#include "engine/input/kit/input_device.h"
#include "engine/input/kit/input_manager.h"
#include "engine/input/kit/player_action.h"
