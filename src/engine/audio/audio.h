#pragma once
// Sound, as scripts see it: clips, sources, the listener and mixers.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
