#pragma once
// Animation for scripts: clips, the legacy Animation, the Animator and skeletons.

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton/skeleton_animation.h"
#include "engine/animation/skeleton/skeleton_ragdoll2d.h"
