#pragma once
// ScreenCapture: the picture of the last frame, as a texture.

#include "engine/core/ref.h"
#include "engine/render/texture.h"

namespace engine {

class ScreenCapture {
 public:
  /// Draws the last frame again, without running any handler, and returns it: Screen.width ×
  /// Screen.height pixels. Throws InvalidOperationException when there is no graphics to draw with.
  static Ref<Texture2D> CaptureScreenshotAsTexture();
};

}  // namespace engine
