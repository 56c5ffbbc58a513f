#include "camera_player.h"

COMPONENT(camera_test::CameraPlayer,
          FIELDS(store, throwTarget, backdrop, idleMode, levelInputBlock, isPaused, body, inputState,
                 overlayGraphic, visualObject, linkedScript, walkTarget, facing, controlsEnabled, isJumping,
                 oneShotPlayed, lastTriggerObject, hudCanvasGroup, hudExtraObjects));
COMPONENT(camera_test::TestInput, FIELDS(interact));
COMPONENT(camera_test::TestViewer, FIELDS(panel));
COMPONENT(camera_test::TestPanel, FIELDS(shown, layouts), OPERATIONS(Layout));
