// The replay commands that need the drawing back-end: tap finds an object's place on the screen,
// screenshot draws the last frame.

#include <fstream>

#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/detail/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/screen_rect.h"
#include "replay.h"

namespace replay {

using namespace engine;

namespace {

/// The world centre of what a collider covers, read through the registry: its `center`, in the object's
/// space.
bool ColliderCentre(GameObject* object, Vector3* centre) {
  const TypeInfo* collider = TypeRegistry::instance().Find("Collider");
  if (!collider) return false;
  for (Component* component : object->components()) {
    const TypeInfo* type = component->type();
    if (!type || !type->IsA(collider) || component->destroyed()) continue;
    const FieldInfo* field = type->FindField("center");
    Vector3 local = Vector3::zero;
    if (field && field->valueType == typeid(Vector3)) {
      const TypeInfo* owner = field->owner;
      local = field->get(owner->cast(component)).AsVector3();
    }
    *centre = object->transform()->TransformPoint(local);
    return true;
  }
  return false;
}

}  // namespace

bool Interpreter::ScreenPointOf(GameObject* object, Vector3* screen) const {
  // UI is placed on the screen itself.
  if (Rect pixels; UiScreenRect(*object, &pixels)) {
    *screen = Vector3(pixels.center().x, pixels.center().y, 0);
    return true;
  }
  Ref<Camera> camera = Camera::main();
  if (!camera) return false;
  Vector3 centre = object->transform()->position();
  if (Ref<Renderer> renderer = object->GetComponent<Renderer>())
    centre = renderer->bounds().center;
  else
    ColliderCentre(object, &centre);
  *screen = camera->WorldToScreenPoint(centre);
  return screen->z > 0;
}

void Interpreter::Screenshot(const std::string& file, int lineNumber) {
  std::string reason;
  if (!RenderSystem::Of(world_).EnsureContext(&reason)) {
    Log::Write(LogType::Error, "line " + std::to_string(lineNumber) + ": no screenshot: " + reason);
    return;
  }
  const std::vector<uint8_t> png = ScreenCapture::CaptureScreenshotAsTexture()->EncodeToPNG();
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  if (!out) Log::Write(LogType::Error, "line " + std::to_string(lineNumber) + ": cannot write " + file);
}

}  // namespace replay
