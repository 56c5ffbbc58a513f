// An object the player steers about a rectangle during one line of a set piece's text: dragged after the
// pointer, or pushed by the sticks. It leaves when the text moves on.

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"

namespace world {

class GuidedDragObject : public MonoBehaviour {
 public:
  static constexpr std::string_view GuideAnimatorObject = "GuideAnimatorObject";
  static constexpr std::string_view GuidedTextName = "GuidedTextName";
  static constexpr std::string_view GuideStageParam = "GuideStageParam";
  static constexpr std::string_view GuideEngagedLog = "The guided object follows the pointer.";
  static constexpr int GuidedLine = 3;  ///< the text line during which the object is live
  static constexpr int DoneLine = 4;    ///< from this line on the object leaves

  float minX = -3.4f;
  float maxX = 4.6f;
  float minY = -3.7f;      ///< there is no upper bound
  Vector3 grabOffset;      ///< the pointer in screen pixels minus the own world position
  float grabDistance = 0;  ///< of grabOffset's x and y: pixels and units mixed, so the drag sound is full
  Vector2 target;          ///< the point eased toward while dragged
  Ref<player::PlayerController> player;
  Ref<screens::GuiTextOverlay> hudState;
  Ref<GameObject> hintAnimatorObject;
  bool dragging = false;
  bool engaged = false;  ///< the pointer was dragged left of x 0.5; never cleared
  Vector3 pointerWorld;
  Ref<GameObject> padIndicator;

  void Start() {
    player = player::FindPlayer();
    hintAnimatorObject = GameObject::Find(GuideAnimatorObject);
    hudState = GameObject::Find(names::ViewerObject)->GetComponent<screens::GuiTextOverlay>();
    target = {transform()->position().x, transform()->position().y};
  }

  void Update() {
    pointerWorld = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
    const Ref<AudioSource> sound = GetComponent<AudioSource>();
    const bool live =
        player->levelInputBlock && hudState->lineIndex == GuidedLine && hudState->entryName == GuidedTextName;
    if (!live) {
      sound->SetVolume(0);
    } else {
      hintAnimatorObject->GetComponent<Animator>()->SetInteger(GuideStageParam, 1);
      if (player->controlPrompts->controllerInUse) {
        SteerByPad(sound);
      } else {
        DragByPointer(sound);
      }
    }
    if (hudState->lineIndex >= DoneLine) {
      hintAnimatorObject->GetComponent<Animator>()->SetInteger(GuideStageParam, 2);
      gameObject()->SetActive(false);
    }
  }

 private:
  void SteerByPad(const Ref<AudioSource>& sound) {
    padIndicator->SetActive(true);
    const Ref<SpriteRenderer> hint = padIndicator->GetComponent<SpriteRenderer>();
    Color colour = hint->color();
    colour.a += Time::deltaTime() * (1 - colour.a);
    hint->SetColor(colour);

    const Vector2 a = player->inputState->rightStick;
    const Vector2 b = player->inputState->leftStick;
    const Vector2 s{a.x + b.x, a.y + b.y};
    sound->SetVolume(s.x + s.y);
    Vector3 p = transform()->position();
    p.x += s.x * Time::deltaTime() * 2;
    p.y += s.y * Time::deltaTime() * 2;
    if (p.x < minX) p.x = minX;
    if (p.x > maxX) p.x = maxX;
    if (p.y < minY) p.y = minY;
    transform()->SetPosition(p);
  }

  void DragByPointer(const Ref<AudioSource>& sound) {
    padIndicator->SetActive(false);
    if (dragging && pointerWorld.x < 0.5f) {
      engaged = true;
      print(Value(std::string(GuideEngagedLog)));
    }
    grabOffset = Input::mousePosition() - transform()->position();
    grabDistance = Mathf::Sqrt(grabOffset.x * grabOffset.x + grabOffset.y * grabOffset.y);
    if (Input::GetMouseButtonDown(0)) dragging = true;  // a press anywhere: no hit test
    if (Input::GetMouseButtonUp(0)) {
      dragging = false;
    } else if (dragging) {
      const Vector2 stick = player->inputState->leftStick;
      Vector3 p = transform()->position();
      p.x += (target.x - p.x) / 3 + stick.x;
      transform()->SetPosition(p);
      p = transform()->position();
      p.y += (target.y - p.y) / 3 + stick.y;
      transform()->SetPosition(p);
    }
    if (minX < pointerWorld.x && pointerWorld.x < maxX && pointerWorld.y > minY && dragging && engaged) {
      sound->SetVolume(grabDistance);
      target = {pointerWorld.x, pointerWorld.y};
    } else {
      sound->SetVolume(0);
    }
  }
};

}  // namespace world

COMPONENT(world::GuidedDragObject,
          FIELDS(minX, maxX, minY, grabOffset, grabDistance, target, player, hudState, hintAnimatorObject,
                 dragging, engaged, pointerWorld, padIndicator));
