// Small helpers placed relative to the camera: drifting scenery that wraps around the scene, and an
// object held in front of the main camera.

#include <string>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"

namespace player {

namespace {
/// While it holds 1, drifting scenery with fallWhenKeySet falls and wraps from the bottom to the top.
constexpr std::string_view DriftFallKey = "DriftFallKey";
/// Set to 1 while the viewer shows the first page of a conversation.
constexpr std::string_view CameraAnimKey = "CameraAnimKey";
/// The one viewer owner on whose second page the main camera's animation plays.
constexpr std::string_view CameraAnimOwner = "CameraAnimOwner";
}  // namespace

/// Drifts left and wraps from the scene's left edge to its right; once DriftFallKey is set it also
/// falls ever faster and wraps from the bottom to the top.
class SmoothFollow : public MonoBehaviour {
 public:
  float speed = 0;  ///< units per second; the fall speed tends toward 4 × speed
  float wrapLeftX = -13;
  float wrapToX = 13;
  float wrapTopY = 10;
  float wrapBottomY = -10;
  bool driftHorizontally = true;
  bool wrapVertically = true;
  float respawnOffsetY = 0;
  bool fallWhenKeySet = false;

  Ref<PlayerController> player;
  float fallSpeed = 0;

  void Start() { player = FindPlayer(); }

  void Update() {
    const float dt = Time::deltaTime();
    if (driftHorizontally) {
      Vector3 position = transform()->position();
      position.x = position.x >= wrapLeftX ? position.x - speed * dt : wrapToX;
      transform()->SetPosition(position);
    }
    if (player->store->GetInt(std::string(DriftFallKey)) == 1 && fallWhenKeySet) {
      fallSpeed += dt * (4 * speed - fallSpeed) / 10;
      Vector3 position = transform()->position();
      position.y -= fallSpeed * dt;
      if (position.y < wrapBottomY && wrapVertically) position.y = wrapTopY + respawnOffsetY;
      transform()->SetPosition(position);
    }
  }
};

/// Holds its object at a fixed x and y, one unit in front of the main camera.
class CameraAnchor : public MonoBehaviour {
 public:
  float anchorX = 0;
  float anchorY = 0;

  void Start() { PlaceAtAnchor(); }
  void Update() { KeepInFrontOfCamera(); }

  void PlaceAtAnchor() {
    Vector3 position = transform()->position();
    position.x = anchorX;
    transform()->SetPosition(position);
    position.y = anchorY;
    transform()->SetPosition(position);
  }

  void KeepInFrontOfCamera() {
    Ref<Camera> main = Camera::main();
    if (!main) return;
    Vector3 position = transform()->position();
    position.z = main->transform()->position().z + 1;
    transform()->SetPosition(position);
  }

  void OnDrawGizmos() {
    Gizmos::color = Color::yellow;
    Gizmos::DrawWireSphere(transform()->position(), 1.0f);
  }
};

/// While a conversation holds the player: marks CameraAnimKey on the viewer's first page, and plays the
/// main camera's animation once on the second page of one owner's conversation.
class CameraAnimationTrigger : public MonoBehaviour {
 public:
  Ref<GameObject> playerObject;
  Ref<PlayerController> player;
  Ref<GameObject> viewerObject;
  Ref<screens::GuiTextOverlay> viewer;
  bool triggered = false;

  void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<PlayerController>();
    viewerObject = GameObject::Find(names::ViewerObject);
    viewer = viewerObject->GetComponent<screens::GuiTextOverlay>();
  }

  void Update() {
    if (!player->levelInputBlock) return;
    if (viewer->lineIndex == 1 && !triggered) player->store->SetInt(std::string(CameraAnimKey), 1);
    if (viewer->lineIndex == 2 && !triggered && viewer->entryName == CameraAnimOwner) {
      Camera::main()->GetComponent<Animation>()->Play();
      triggered = true;
    }
  }
};

}  // namespace player

COMPONENT(player::CameraAnimationTrigger, FIELDS(playerObject, player, viewerObject, viewer, triggered));
COMPONENT(player::SmoothFollow, FIELDS(speed, wrapLeftX, wrapToX, wrapTopY, wrapBottomY, driftHorizontally,
                                       wrapVertically, respawnOffsetY, fallWhenKeySet, player, fallSpeed));
COMPONENT(player::CameraAnchor, FIELDS(anchorX, anchorY), OPERATIONS(PlaceAtAnchor, KeepInFrontOfCamera));
