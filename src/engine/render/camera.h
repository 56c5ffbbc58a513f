#pragma once
// Camera: a view of the scene onto a rectangle of the screen. It looks along its +z; screen pixels count
// from the bottom left, viewport units from 0 to 1 over the camera's rectangle.

#include "engine/core/component.h"
#include "engine/core/list.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

template <class T>
struct Binding;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  /// The first enabled camera tagged "MainCamera"; unset when there is none.
  static Ref<Camera> main();
  /// The enabled cameras, in drawing order.
  static List<Ref<Camera>> allCameras();
  static int allCamerasCount();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  /// Half the view's height in world units, for an orthographic camera.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  /// The vertical angle of view in degrees, for a perspective camera.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  /// Cameras draw from the lowest depth up.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  /// Bits of the layers this camera draws.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  /// The part of the screen drawn on, in viewport units of the whole screen.
  Rect rect() const { return rect_; }
  void SetRect(Rect rect) { rect_ = rect; }
  /// The same in pixels, clipped to the screen.
  Rect pixelRect() const;
  void SetPixelRect(Rect pixels);
  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height of the drawn rectangle, unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }

  /// Camera space is right-handed (it looks along -z), as projections expect.
  Matrix4x4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& matrix);
  void ResetWorldToCameraMatrix() { customView_ = false; }
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
  /// From camera space to the drawing library's clip space. Setting it keeps it until reset.
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& matrix);
  void ResetProjectionMatrix() { customProjection_ = false; }

  // Conversions. A screen or viewport point's z is the distance in front of the camera in world units.
  Vector3 WorldToScreenPoint(Vector3 position) const;
  Vector3 WorldToViewportPoint(Vector3 position) const;
  Vector3 ScreenToWorldPoint(Vector3 position) const;
  Vector3 ViewportToWorldPoint(Vector3 position) const;
  Vector3 ScreenToViewportPoint(Vector3 position) const;
  Vector3 ViewportToScreenPoint(Vector3 position) const;
  /// From the near plane through the point, away from the camera.
  Ray ScreenPointToRay(Vector3 position) const;
  Ray ViewportPointToRay(Vector3 position) const;

  void OnEnable();
  void OnDisable();

 private:
  friend Binding<Camera>;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float near_ = 0.3f, far_ = 1000;
  float depth_ = 0;
  int cullingMask_ = -1;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0};
  Rect rect_{0, 0, 1, 1};
  float aspect_ = 0;
  bool customView_ = false, customProjection_ = false;
  Matrix4x4 view_, projection_;
};

}  // namespace engine
