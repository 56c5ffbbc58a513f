// Cameras that change how they draw: an inset placed over a target as the main camera sees it, and
// pictures mirrored left to right or top to bottom.

#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace player {

namespace {

/// The default projection with one axis flipped. It is rebuilt from the reset each frame, so the mirror
/// never accumulates.
void MirrorProjection(Camera& camera, Vector3 scale) {
  camera.ResetWorldToCameraMatrix();
  camera.ResetProjectionMatrix();
  camera.SetProjectionMatrix(camera.projectionMatrix() * Matrix4x4::Scale(scale));
}

}  // namespace

/// A secondary camera drawing an inset: centred across the target, a little below it, as wide as the
/// target's scale makes it, and off while the game is paused.
class CameraViewport : public MonoBehaviour {
 public:
  Ref<GameObject> target;
  bool mirrorHorizontally = false;

  Ref<PlayerController> player;
  Ref<Camera> ownCamera;
  Vector3 screenCornerWorld;  ///< its x is the world x of the main view's left edge
  float scaleRatio = 0;
  Vector3 targetViewport;

  void Start() {
    player = FindPlayer();
    ownCamera = GetComponent<Camera>();
  }

  /// After every Update, so the inset follows a target moved in the same frame.
  void LateUpdate() { FrameStep(); }

  void FrameStep() {
    if (Ref<Camera> main = Camera::main()) {
      const Rect r = main->rect();
      screenCornerWorld = main->ScreenToWorldPoint({r.x, r.y, r.x});
      if (target) {
        // With the view's left edge at world x = 0 the ratio is kept as it was.
        if (screenCornerWorld.x != 0) scaleRatio = target->transform()->localScale().x / screenCornerWorld.x;
        targetViewport = main->WorldToViewportPoint(target->transform()->position());
        Rect inset = ownCamera->rect();
        inset.x = targetViewport.x - 0.5f * inset.width;
        ownCamera->SetRect(inset);
        inset.y = targetViewport.y - inset.height / 2.2f;
        ownCamera->SetRect(inset);
      }
      Rect inset = ownCamera->rect();
      inset.width = Mathf::Abs(scaleRatio) / 5.1f;
      ownCamera->SetRect(inset);
    }
    ownCamera->SetEnabled(!player->isPaused);
  }

  void OnPreCull() {
    if (mirrorHorizontally) MirrorProjection(*GetComponent<Camera>(), {-1, 1, 1});
  }
  void OnPreRender() {
    if (mirrorHorizontally) GL::SetInvertCulling(true);
  }
  void OnPostRender() {
    if (mirrorHorizontally) GL::SetInvertCulling(false);
  }
};

/// A camera whose picture is mirrored top to bottom.
class MirroredCameraProjection : public MonoBehaviour {
 public:
  void OnPreCull() { MirrorProjection(*GetComponent<Camera>(), {1, -1, 1}); }
  void OnPreRender() { GL::SetRevertBackfacing(true); }
  void OnPostRender() { GL::SetRevertBackfacing(false); }
};

}  // namespace player

COMPONENT(player::CameraViewport,
          FIELDS(target, mirrorHorizontally, player, ownCamera, screenCornerWorld, scaleRatio,
                 targetViewport),
          OPERATIONS(FrameStep));
COMPONENT(player::MirroredCameraProjection);
