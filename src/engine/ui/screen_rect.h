#pragma once
// Where a UI object lies on the screen, for tools that point at objects (the replay tool's `tap`).

#include "engine/math/rect.h"

namespace engine {

class GameObject;

/// The rectangle of a canvas element (by its RectTransform) or of a screen texture, in pixels from the
/// bottom left; false for an object that is neither.
bool UiScreenRect(const GameObject& object, Rect* pixels);

}  // namespace engine
