/*
 * Registers the figure's CharacterFeedback component, making its notices and operations known by
 * name.
 */
#include "screens/hud_scene.h"

COMPONENT(hud_test::CharacterFeedback, FIELDS(accessoryNotices, attachmentNotices),
          OPERATIONS(ApplyAccessory, ApplyTrack2State, HideItem));
