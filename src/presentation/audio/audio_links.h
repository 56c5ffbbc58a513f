#pragma once
// What the sound components share: the player script, found by the player object's name.

#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace presentation {

using player::FindPlayer;

}  // namespace presentation
