// Drawing's speed: many sprites of a few textures in few draw calls, and what a frame of them costs.

#include <memory>

#include "bench.h"
#include "engine/render/camera.h"
#include "engine/render/detail/render_system.h"
#include "engine/render/renderer.h"
#include "engine/script.h"

namespace {

void Run(bench::Report& report) {
  WorldOptions options;
  options.width = 1280;
  options.height = 720;
  World world(options);
  std::string reason;
  RenderSystem& drawing = RenderSystem::Of(world);
  if (!drawing.EnsureContext(&reason)) {
    report.Count("drawing without a graphics context (" + reason + ")", 1, 0);
    return;
  }
  Ref<GameObject> eye = GameObject::Create("Camera");
  eye->transform()->SetPosition({0, 0, -10});
  Ref<Camera> camera = eye->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);

  // Four textures, each a 32-pixel square of its own colour; sprites strewn over the view, overlapping.
  constexpr int kTextures = 4, kSprites = 2000;
  std::vector<Ref<Sprite>> sprites;
  for (int t = 0; t < kTextures; ++t) {
    Ref<Texture2D> texture = Texture2D::Create(32, 32);
    texture->SetPixels32(
        std::vector<Color32>(32 * 32, Color32(uint8_t(60 * t), 200, uint8_t(255 - 60 * t), 255)));
    texture->Apply();
    sprites.push_back(Sprite::Create(texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 32));
  }
  Random::InitState(7);
  for (int i = 0; i < kSprites; ++i) {
    Ref<GameObject> object = GameObject::Create("Sprite");
    object->transform()->SetPosition({Random::Range(-8.0f, 8.0f), Random::Range(-4.5f, 4.5f), 0});
    Ref<SpriteRenderer> sprite = object->AddComponent<SpriteRenderer>();
    sprite->SetSprite(sprites[size_t(i % kTextures)]);
    sprite->SetSortingOrder(i % 3);  // three orders in layer, as a scene's layers of scenery have
  }
  world.RunFrame(1.0 / 60);
  world.Draw();
  report.Count("draw calls for 2,000 sprites of 4 textures in 3 orders", drawing.drawCalls(), 36);
  const double frame = bench::SecondsPerCall(10, [&] {
    world.RunFrame(1.0 / 60);
    world.Draw();
    drawing.ReadScreen();  // waits for the drawing to finish
  });
  report.Figure("a drawn frame of them, on this machine's graphics", frame * 1000, "ms");
}

const bench::Registration registration("render", &Run);

}  // namespace
