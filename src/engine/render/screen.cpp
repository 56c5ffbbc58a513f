// The static faces of drawing: GL switches, screen quads and screen captures.

#include "engine/core/application.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/render/detail/render_system.h"
#include "engine/render/gl.h"
#include "engine/render/screen_capture.h"
#include "engine/render/screen_draw.h"

namespace engine {

bool GL::invertCulling() { return RenderSystem::Of(World::current()).invertCulling; }
// The flag is kept in the current world's render system, so it is that world's drawing that it
// concerns.
void GL::SetInvertCulling(bool invert) { RenderSystem::Of(World::current()).invertCulling = invert; }

void ScreenDraw::Quad(const Ref<Texture>& texture, Rect pixels, Rect uv, Color color, int layer) {
  RenderSystem::Of(World::current()).QueueQuad(texture, pixels, uv, color, layer);
}

Ref<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  World& world = World::current();
  RenderSystem& system = RenderSystem::Of(world);
  std::string reason;
  // Checked before drawing, so that a missing context is reported with its reason.
  if (!system.EnsureContext(&reason)) throw InvalidOperationException("cannot capture the screen: " + reason);
  // The frame has to be drawn before ReadScreen() can fetch it.
  world.Draw();
  Ref<Texture2D> picture = Texture2D::Create(Screen::width(), Screen::height());
  // SetPixels32 throws unless ReadScreen() returns exactly width × height pixels, so both must go
  // by the same screen size.
  picture->SetPixels32(system.ReadScreen());
  picture->Apply();
  return picture;
}

}  // namespace engine
