#include <string>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/script.h"
#include "names/input.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

/// Set once a dragger whose own key is done has revealed its object.
constexpr std::string_view RevealKey = "DragRevealKey";
/// The depth at which fingers and the mouse are put into the scene.
constexpr float PointerDepth = -23;

}  // namespace

/// Drags its object inside a rectangle of scene x and y by finger 0, the mouse, the left stick or the
/// movement axes; the object glides after the last target it was given. No hit test: any finger drags.
class TouchDragMover : public MonoBehaviour {
 public:
  float targetX = 0;
  float targetY = 0;
  // The allowed targets, edges excluded.
  float minX = -0.2731295f;
  float maxX = 5.408681f;
  float minY = -6.104856f;
  float maxY = -2.584851f;
  Vector3 touchWorld;
  Vector3 grabOffset;  ///< the finger's offset from the object when it went down
  Vector3 dragTarget;
  bool mouseDragging = false;
  Ref<GameObject> revealObject;  ///< shown at start once progressKey is 1
  std::string progressKey;
  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    if (player->store->GetInt(progressKey) == 1) {
      revealObject->SetActive(true);
      player->store->SetInt(std::string(RevealKey), 1);
    }
  }

  void Update() {
    Glide();
    for (const Touch& touch : Input::touches()) {
      if (touch.fingerId != 0) continue;
      if (touch.phase == TouchPhase::Began) Grab(Vector3(touch.position));
      if (touch.phase == TouchPhase::Moved) DragTo(Vector3(touch.position));
    }
    if (Input::GetMouseButtonDown(0)) {
      mouseDragging = true;
      Grab(Input::mousePosition());
    }
    if (mouseDragging) DragTo(Input::mousePosition());
    if (Input::GetMouseButtonUp(0)) mouseDragging = false;
    Steer();
  }

 private:
  /// Covers a twentieth of the way to the target a frame at 60 frames a second: y first, then x.
  void Glide() {
    const float step = Time::deltaTime() * float(player->normalSmoothing);
    Vector3 at = transform()->position();
    at.y += (targetY - at.y) / 20 * step;
    transform()->SetPosition(at);
    at = transform()->position();
    at.x += (targetX - at.x) / 20 * step;
    transform()->SetPosition(at);
  }

  Vector3 PointerWorld(Vector3 screenPoint) const {
    return Camera::main()->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, PointerDepth));
  }

  void Grab(Vector3 screenPoint) {
    touchWorld = PointerWorld(screenPoint);
    const Vector3 at = transform()->position();
    grabOffset = Vector3(touchWorld.x - at.x, touchWorld.y - at.y, 0);
  }

  /// A wanted position outside the rectangle leaves that axis's target where it was.
  void DragTo(Vector3 screenPoint) {
    touchWorld = PointerWorld(screenPoint);
    dragTarget = Vector3(touchWorld.x - grabOffset.x, touchWorld.y - grabOffset.y, PointerDepth);
    if (minY < dragTarget.y && dragTarget.y < maxY) targetY = dragTarget.y;
    if (minX < dragTarget.x && dragTarget.x < maxX) targetX = dragTarget.x;
  }

  /// Stick and axes push the wanted position at eight units a second; outside the rectangle it is pulled
  /// back to the target, so the object rests just inside the edge.
  void Steer() {
    const Vector2 stick = player->inputState->leftStick;
    dragTarget.y += (stick.y + Input::GetAxis(names::VerticalAxisName)) * Time::deltaTime() * 8;
    dragTarget.x += (stick.x + Input::GetAxis(names::HorizontalAxisName)) * Time::deltaTime() * 8;
    if (minY < dragTarget.y && dragTarget.y < maxY)
      targetY = dragTarget.y;
    else
      dragTarget.y = targetY;
    if (minX < dragTarget.x && dragTarget.x < maxX)
      targetX = dragTarget.x;
    else
      dragTarget.x = targetX;
  }
};

}  // namespace input

COMPONENT(input::TouchDragMover, FIELDS(targetX, targetY, minX, maxX, minY, maxY, touchWorld, grabOffset,
                                        dragTarget, mouseDragging, revealObject, progressKey, player));
