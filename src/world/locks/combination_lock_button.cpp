// The confirm button of a combination lock: a press clicks and tints it, a release checks the notches of
// the lock's sliders against the code and the lock's prerequisite flag, and opens the lock or sounds the
// failure.

#include <string>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "names/input.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "screens/hud/inventory_panel.h"
#include "world/locks/notched_slider.h"
#include "world/locks/slider_lock.h"

namespace world {

namespace {

constexpr std::string_view SliderNames[] = {"LockSlider1", "LockSlider2", "LockSlider3", "LockSlider4"};
constexpr std::string_view ThreeSliderVariant = "ThreeSliders";
constexpr std::string_view FourSliderVariant = "FourSliders";
/// Its RewardHolder names what an opened lock reveals.
constexpr std::string_view RewardHolderObject = "LockRewardHolder";
// The flag each variant needs before it opens, and the flag it sets once open.
constexpr std::string_view ThreeSliderGateKey = "LockGateThree";
constexpr std::string_view FourSliderGateKey = "LockGateFour";
constexpr std::string_view ThreeSliderDoneKey = "LockOpenedThree";
constexpr std::string_view FourSliderDoneKey = "LockOpenedFour";
// Input-manager buttons: one presses, one releases, the Interact one does both.
constexpr std::string_view PressButton = "LockPress";
constexpr std::string_view ReleaseButton = "LockRelease";
constexpr std::string_view SharedButton = names::InteractAction;

}  // namespace

/// On the lock's reward holder: the object an opened lock shows.
class RewardHolder : public MonoBehaviour {
 public:
  Ref<GameObject> reward;
};

class CombinationLockButton : public MonoBehaviour {
 public:
  Ref<AudioClip> pressSound;
  Ref<AudioClip> failSound;
  Ref<AudioClip> successSound;
  bool pressed = false;
  // The notch each slider must show, in slider order; the fourth only for four sliders.
  int code1 = 0;
  int code2 = 0;
  int code3 = 0;
  int code4 = 0;
  Ref<NotchedSlider> slider1;
  Ref<NotchedSlider> slider2;
  Ref<NotchedSlider> slider3;
  Ref<NotchedSlider> slider4;
  std::string variant{ThreeSliderVariant};
  bool solved = false;  ///< the lock is open: the button takes no more presses
  Ref<GameObject> rewardObject;
  Ref<AudioClip> musicClip;  ///< four sliders: what the second music plays once the lock is open
  Color releasedColor;
  Color pressedColor;
  Ref<GameObject> detachObject;  ///< four sliders: shown and set free of its parent once the lock is open
  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    slider1 = SliderOn(SliderNames[0]);
    slider2 = SliderOn(SliderNames[1]);
    slider3 = SliderOn(SliderNames[2]);
    if (variant == FourSliderVariant) slider4 = SliderOn(SliderNames[3]);
    rewardObject = GameObject::Find(RewardHolderObject)->GetComponent<RewardHolder>()->reward;
  }

  void Update() {
    // An open lock stays open: presses and releases after it are not the player's to repeat.
    if (solved) return;
    if ((Input::GetMouseButtonDown(0) && Texture()->HitTest(Input::mousePosition())) ||
        Input::GetButtonDown(PressButton) || Input::GetButtonDown(SharedButton)) {
      Sound()->PlayOneShot(pressSound);
      Texture()->color = pressedColor;
      pressed = true;
    }
    const bool release =
        Input::GetMouseButtonUp(0) || Input::GetButtonUp(ReleaseButton) || Input::GetButtonUp(SharedButton);
    if (release && pressed) Check();
  }

 private:
  static Ref<NotchedSlider> SliderOn(std::string_view name) {
    return GameObject::Find(name)->GetComponent<NotchedSlider>();
  }
  Ref<GUITexture> Texture() const { return GetComponent<GUITexture>(); }
  Ref<AudioSource> Sound() const { return GetComponent<AudioSource>(); }

  state::ProgressStore& Store() const { return *player->store; }

  void Check() {
    Texture()->color = releasedColor;
    if (variant == ThreeSliderVariant && Rests(slider1, code1) && Rests(slider2, code2) &&
        Rests(slider3, code3) && Store().GetInt(std::string(ThreeSliderGateKey)) == 1)
      OpenThree();
    else if (variant == FourSliderVariant && Rests(slider1, code1) && Rests(slider2, code2) &&
             Rests(slider3, code3) && Rests(slider4, code4) &&
             Store().GetInt(std::string(FourSliderGateKey)) == 1)
      OpenFour();
    else
      Sound()->PlayOneShot(failSound);
    if (!solved) pressed = false;
  }

  static bool Rests(const Ref<NotchedSlider>& slider, int code) { return slider->notch == code; }

  void OpenThree() {
    Store().SetInt(std::string(ThreeSliderDoneKey), 1);
    GameObject::Find(names::PanelObject)->GetComponent<screens::InventoryPanel>()->UseItem();
    Sound()->PlayOneShot(successSound);
    rewardObject->SetActive(true);
    solved = true;
  }

  /// Also hands the music over to the second music object, whose player fades the new clip in.
  void OpenFour() {
    Sound()->PlayOneShot(successSound);
    rewardObject->SetActive(true);
    GameObject::Find(names::MusicObjectA)->GetComponent<AudioSource>()->SetClip(Ref<AudioClip>());
    Ref<GameObject> second = GameObject::Find(names::MusicObjectB);
    second->GetComponent<AudioSource>()->SetClip(musicClip);
    SetScriptField(second->GetComponent("PersistentMusic"), "playing", false);
    Store().SetInt(std::string(FourSliderDoneKey), 1);
    detachObject->SetActive(true);
    detachObject->transform()->SetParent(Ref<Transform>());
    solved = true;
  }
};

}  // namespace world

COMPONENT(world::SliderLock, FIELDS(locked));
COMPONENT(world::RewardHolder, FIELDS(reward));
COMPONENT(world::CombinationLockButton,
          FIELDS(pressSound, failSound, successSound, pressed, code1, code2, code3, code4, slider1, slider2,
                 slider3, slider4, variant, solved, rewardObject, musicClip, releasedColor, pressedColor,
                 detachObject, player));
