#include "state/scene_player.h"

COMPONENT(state_test::ScenePlayer,
          FIELDS(store, checkpointArrival, applyDebugProgress, facing, entryPosition));
