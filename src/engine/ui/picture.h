#pragma once
// The pictures that UI elements show: a GUITexture's texture and an Image's sprite. They are the
// drawing back-end's assets; the UI holds them by reference and hands them to the screen pass.

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

/// Any picture asset the drawing back-end can put on screen.
using UiPicture = Object;

}  // namespace engine
