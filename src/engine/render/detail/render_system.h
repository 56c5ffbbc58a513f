#pragma once
// The drawing back-end of a world: which cameras and renderers are live, what each camera saw in the
// camera phase, and the picture drawn from that on OpenGL ES 3. Graphics types stay in the .cpp.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"

namespace engine {

class Camera;
class Material;
class ParticleSystem;
class Renderer;
class Shader;
class Texture;
class Texture2D;
class World;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  /// The back-end of `world`; every world has one.
  static RenderSystem& Of(World& world);

  // Live components, kept by their OnEnable and OnDisable.
  void Add(Camera* camera);
  void Remove(Camera* camera);
  void Add(Renderer* renderer);
  void Remove(Renderer* renderer);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// The enabled cameras by depth, the earlier enabled first among equals.
  std::vector<Camera*> CamerasInOrder() const;

  Shader* FindShader(std::string_view name) const;
  /// What each kind of renderer draws with before it is given a material.
  Ref<Material> defaultMaterial(std::string_view shader);
  /// A texture of one white pixel, for untextured drawing and for a quad without a texture.
  Ref<Texture2D> whiteTexture() const;

  bool invertCulling = false;

  void QueueQuad(const Ref<Texture>& texture, Rect pixels, Rect uv, Color color, int layer);

  /// The last drawn picture, bottom row first, Screen.width × Screen.height; empty before any drawing.
  std::vector<Color32> ReadScreen();
  /// Draw calls of the last drawing, image-effect passes included.
  int drawCalls() const { return drawCalls_; }
  /// True once drawing has a graphics context; false (with the reason) when none can be had.
  bool EnsureContext(std::string* reason = nullptr);

  void Animate() override;
  void Cameras() override;
  void Draw() override;
  void ComponentDestroyed(Component* component) override;

  /// A texture is being freed: drop its copy on the card.
  void Forget(Texture* texture);

  struct Gpu;

 private:
  /// What a camera saw when its turn came in the camera phase, after its OnPreRender.
  struct CameraPass {
    Ref<Camera> camera;
    Matrix4x4 view, projection;
    bool invertCulling = false;
  };

  World& world_;
  std::vector<std::unique_ptr<Object>> owned_;  // built-in shaders, textures and materials
  std::vector<Shader*> shaders_;
  std::vector<std::pair<Shader*, Ref<Material>>> defaults_;
  Ref<Texture2D> white_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<CameraPass> passes_;
  struct Quad {
    Ref<Texture> texture;
    Rect pixels, uv;
    Color color;
    int layer;
  };
  std::vector<Quad> quads_;
  std::unique_ptr<Gpu> gpu_;
  int drawCalls_ = 0;
};

}  // namespace engine
