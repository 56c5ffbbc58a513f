#include "engine/render/texture.h"
#include "engine/script.h"
#include "engine/ui/gui_texture.h"
#include "input/input_state.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace screens {

namespace {

/// Shown by the button when the scene names neither object; hidden at start.
constexpr std::string_view kRevealObject = "TouchButtonReveal";
/// The two controllers with prompts of their own, by the profile names the input kit reports.
constexpr std::string_view kDeviceAName = "Xbox One Controller";
constexpr std::string_view kDeviceBName = "PlayStation 4 Controller";
constexpr std::string_view kTouchLog = "Touch button sees a touch.";

constexpr float kRestingAlpha = 0.34f;
constexpr float kAlphaSteps = 400;  ///< frames: the share of the gap closed each frame is 1/400

}  // namespace

/// A screen texture button pressed by a finger or the mouse: held it is tinted; let go anywhere it
/// restores its colour and fires, revealing an object and giving control back, or destroying an object.
/// It shows the prompt of the controller in use at start, hides during a scripted sequence and
/// otherwise drifts toward a faint opacity.
class TouchButton : public MonoBehaviour {
 public:
  Color pressedColor;
  Color releasedColor;
  bool pressed = false;
  Ref<GameObject> revealObject;
  Ref<Object> destroyTarget;
  Ref<GameObject> playerObject;
  Ref<player::PlayerController> player;
  Ref<Texture> currentTexture;
  Ref<Texture> defaultTexture;
  Ref<Texture> deviceATexture;
  Ref<Texture> deviceBTexture;

  virtual void Start() {
    playerObject = GameObject::Find(names::PlayerObject);
    player = playerObject->GetComponent<player::PlayerController>();
    if (!destroyTarget && !revealObject) {
      revealObject = GameObject::Find(kRevealObject);
      revealObject->SetActive(false);
    }
    ChooseDeviceTexture();
    Face()->texture = currentTexture;
  }

  virtual void Update() {
    const Ref<GUITexture> texture = Face();
    const Color colour = texture->color;
    if (player->levelInputBlock) {
      texture->color = Color(colour.r, colour.g, colour.b, 0);
      return;
    }
    // Per frame, not per second.
    texture->color = Color(colour.r, colour.g, colour.b, colour.a + (kRestingAlpha - colour.a) / kAlphaSteps);
    for (const Touch& touch : Input::touches()) {
      print(std::string(kTouchLog));
      if (touch.phase == TouchPhase::Began &&
          texture->HitTest(Vector3(touch.position.x, touch.position.y, 0)))
        Press();
      if (touch.phase == TouchPhase::Ended && pressed) Release();
    }
    if (Input::GetMouseButtonDown(0) && texture->HitTest(Input::mousePosition())) Press();
    if (Input::GetMouseButtonUp(0) && pressed) Release();
  }

  virtual void ShowPressed() { Face()->color = pressedColor; }
  virtual void ShowReleased() { Face()->color = releasedColor; }

  virtual void Activate() {
    if (revealObject) {
      player->UnlockControls();
      revealObject->SetActive(true);
    } else {
      Destroy(destroyTarget);
    }
  }

  virtual void Press() {
    ShowPressed();
    pressed = true;
  }

  virtual void Release() {
    ShowReleased();
    player->lastTriggerObject = playerObject;
    Activate();
    pressed = false;
  }

  /// Once, at start: a controller attached later keeps the texture.
  virtual void ChooseDeviceTexture() {
    const std::string& device = player->inputState->deviceName;
    if (device == kDeviceAName)
      currentTexture = deviceATexture;
    else if (device == kDeviceBName)
      currentTexture = deviceBTexture;
    else
      currentTexture = defaultTexture;
  }

  virtual ~TouchButton() = default;

 private:
  Ref<GUITexture> Face() const { return GetComponent<GUITexture>(); }
};

}  // namespace screens

COMPONENT(screens::TouchButton,
          FIELDS(pressedColor, releasedColor, pressed, revealObject, destroyTarget, playerObject, player,
                 currentTexture, defaultTexture, deviceATexture, deviceBTexture),
          OPERATIONS(ShowPressed, ShowReleased, Activate, Press, Release, ChooseDeviceTexture));
