/*
 * Registers enabled cameras with the current world's RenderSystem and converts points between
 * world, viewport and screen space. Conversions go through two matrices, world to camera and
 * camera to clip, which are rebuilt from the transform and lens settings on each call unless a
 * custom matrix has been set. Screen conversions add a step through pixelRect, which follows the
 * current screen size, so results change as the window, transform or settings do.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/binding.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/detail/render_system.h"

namespace engine {

// The RenderSystem's list need not be in creation order, so among the tagged cameras the one whose
// game object has the lowest sequence number wins. With none tagged, the Ref wraps nullptr.
Ref<Camera> Camera::main() {
  Camera* found = nullptr;
  for (Camera* camera : RenderSystem::Of(World::current()).cameras())
    if (camera->CompareTag("MainCamera") &&
        (!found || camera->gameObject()->sequence() < found->gameObject()->sequence()))
      found = camera;
  return Ref<Camera>(found);
}

List<Ref<Camera>> Camera::allCameras() {
  List<Ref<Camera>> cameras;
  for (Camera* camera : RenderSystem::Of(World::current()).CamerasInOrder()) cameras.Add(Ref<Camera>(camera));
  return cameras;
}

int Camera::allCamerasCount() { return int(RenderSystem::Of(World::current()).cameras().size()); }

// Both calls look up the current world, so a camera has to be disabled while the world it was
// enabled in is still current.
void Camera::OnEnable() { RenderSystem::Of(World::current()).Add(this); }
void Camera::OnDisable() { RenderSystem::Of(World::current()).Remove(this); }

Rect Camera::pixelRect() const {
  const float x0 = Mathf::Clamp01(rect_.x), y0 = Mathf::Clamp01(rect_.y);
  const float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
  const float w = float(Screen::width()), h = float(Screen::height());
  // The max keeps a rect of negative size from turning inside out: it becomes empty instead. On an
  // 800 pixel wide screen, x 0.5 with width 1 is cut to the span 400 to 800.
  return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

void Camera::SetPixelRect(Rect pixels) {
  // At least 1, so that a screen of no size does not put infinities into rect_. The result is
  // stored unclipped; pixelRect clips it on reading.
  const float w = float(std::max(1, Screen::width())), h = float(std::max(1, Screen::height()));
  rect_ = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
  // Zero, the initial value and what ResetAspect stores, means the ratio is derived from the
  // rectangle.
  if (aspect_ > 0) return aspect_;
  const Rect pixels = pixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (customView_) return view_;
  // Scale is left out, so a scaled transform does not stretch the view. The flip comes after the
  // inverse: a point 5 units ahead has z 5 in the camera's own frame and -5 in camera space.
  const Matrix4x4 pose = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
  return Matrix4x4::Scale(Vector3(1, 1, -1)) * pose.inverse();
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& matrix) {
  view_ = matrix;
  customView_ = true;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return projection_;
  const float a = aspect();
  // The size is half the height: size 5 at aspect 2 spans -10 to 10 across and -5 to 5 up.
  if (orthographic_)
    return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_,
                            orthographicSize_, near_, far_);
  return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

void Camera::SetProjectionMatrix(const Matrix4x4& matrix) {
  projection_ = matrix;
  customProjection_ = true;
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(position);
  const Vector4 clip = projectionMatrix() * Vector4(eye.x, eye.y, eye.z, 1);
  // Under perspective, w is 0 for a point in the camera's own plane; dividing by 1 instead keeps
  // the result finite.
  const float w = clip.w != 0 ? clip.w : 1.0f;
  // Maps -1..1 to 0..1, so the centre of the view is 0.5. Negating eye.z gives the distance ahead,
  // which is negative for points behind the camera.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
  const Rect pixels = pixelRect();
  return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
  const Rect pixels = pixelRect();
  // An empty rectangle gives 0 rather than a division by zero.
  return {pixels.width > 0 ? (position.x - pixels.x) / pixels.width : 0,
          pixels.height > 0 ? (position.y - pixels.y) / pixels.height : 0, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

namespace {

/// The camera-space point that projects to (x, y, z) of normalised device space.
Vector3 Unproject(const Matrix4x4& inverseProjection, float x, float y, float z) {
  const Vector4 eye = inverseProjection * Vector4(x, y, z, 1);
  const float w = eye.w != 0 ? eye.w : 1.0f;
  return {eye.x / w, eye.y / w, eye.z / w};
}

}  // namespace

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
  const Matrix4x4 projection = projectionMatrix();
  // Projects a point on the view axis at the wanted distance to learn its device depth, which is
  // then unprojected at the requested x and y. This relies on depth not varying across the view,
  // as holds for the Ortho and Perspective matrices.
  const Vector4 clip = projection * Vector4(0, 0, -position.z, 1);
  const float depth = clip.w != 0 ? clip.z / clip.w : clip.z;
  const Vector3 eye = Unproject(projection.inverse(), position.x * 2 - 1, position.y * 2 - 1, depth);
  return cameraToWorldMatrix().MultiplyPoint3x4(eye);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
  const Matrix4x4 inverse = projectionMatrix().inverse();
  const Matrix4x4 toWorld = cameraToWorldMatrix();
  const float x = position.x * 2 - 1, y = position.y * 2 - 1;
  // Device depth runs from -1 at the near plane to 1 at the far plane. Unprojecting both ends
  // serves either projection without a branch: orthographic rays come out parallel, perspective
  // ones spread.
  const Vector3 nearPoint = toWorld.MultiplyPoint3x4(Unproject(inverse, x, y, -1));
  const Vector3 farPoint = toWorld.MultiplyPoint3x4(Unproject(inverse, x, y, 1));
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine

ENUM(engine::CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
COMPONENT(engine::Camera,
          PROPERTIES((orthographic, orthographic, SetOrthographic),
                     (orthographicSize, orthographicSize, SetOrthographicSize),
                     (fieldOfView, fieldOfView, SetFieldOfView),
                     (nearClipPlane, nearClipPlane, SetNearClipPlane),
                     (farClipPlane, farClipPlane, SetFarClipPlane), (depth, depth, SetDepth),
                     (cullingMask, cullingMask, SetCullingMask), (clearFlags, clearFlags, SetClearFlags),
                     (backgroundColor, backgroundColor, SetBackgroundColor), (rect, rect, SetRect),
                     (pixelRect, pixelRect), (aspect, aspect), (pixelWidth, pixelWidth),
                     (pixelHeight, pixelHeight)),
          OPERATIONS(ResetProjectionMatrix, ResetWorldToCameraMatrix, ResetAspect));
