/*
 * Applies the engine's COMPONENT macro to a panel type for tests.
 */
#include "state/scene_player.h"

#include "engine/audio/audio_clip.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

COMPONENT(state_test::ScenePanel);
