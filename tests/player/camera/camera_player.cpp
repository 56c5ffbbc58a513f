#include "camera_player.h"

COMPONENT(camera_test::CameraPlayer,
          FIELDS(store, throwTarget, backdrop, idleMode, levelInputBlock, isPaused));
