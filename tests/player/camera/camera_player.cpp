/*
 * Registers two test components, their fields and the panel's Layout operation.
 */
#include "camera_player.h"

COMPONENT(camera_test::TestViewer, FIELDS(panel));
COMPONENT(camera_test::TestPanel, FIELDS(shown, layouts), OPERATIONS(Layout));
