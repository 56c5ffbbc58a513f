#include "state/scene_player.h"

COMPONENT(state_test::ScenePlayer,
          FIELDS(store, checkpointArrival, applyDebugProgress, facing, entryPosition, normalSmoothing, body));
COMPONENT(state_test::SceneInput, FIELDS(interact, jump, submit, deviceName));
COMPONENT(state_test::ScenePrompts, FIELDS(controllerInUse, lastDeviceName));
COMPONENT(state_test::SceneMusic, FIELDS(targetVolume));
