#pragma once
// The prelude of a script: everything a component needs from the engine, under the engine's names.

#include "engine/core/application.h"
#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/list.h"
#include "engine/core/object_api.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/script_fields.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/platform/debug.h"
#include "engine/platform/home.h"
#include "engine/platform/player_prefs.h"

using namespace engine;
