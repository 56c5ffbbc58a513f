#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/script.h"
#include "names/animation.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace input {

namespace {

/// Also polled by name: the key that switches the sound, beside S and the step-down action.
constexpr std::string_view SwitchKeyName = "m";
/// The animator bool that shows whether the sound plays.
constexpr std::string_view SoundPlayingBool = "SoundPlayingBool";

}  // namespace

/// Starts and stops a sound with a key or the step-down action while the player has control, and mirrors
/// it into two animator bools. It exists only while the KeptOption setting is on.
class KeyboardAudioSwitch : public MonoBehaviour {
 public:
  Ref<AudioClip> clip;
  Ref<player::PlayerController> player;
  Ref<GameObject> activateObject;
  Ref<GameObject> audioObject;  ///< its audio source plays the sound
  bool playing = false;         ///< the switch's own idea of whether the sound is on
  bool keyLatch = false;        ///< a press was handled and not yet let go
  Ref<Animator> animator;

  void Start() {
    player = player::FindPlayer();
    if (player->store->GetInt(std::string(names::KeptOption)) == 1) {
      activateObject->SetActive(true);
      Sound()->SetClip(clip);
    } else {
      gameObject()->SetActive(false);
    }
  }

  void Update() {
    const bool inControl = player->controlsEnabled && !player->levelInputBlock;
    if (inControl) {
      animator->SetBool(names::HudShowBool, false);
    } else {
      animator->SetBool(names::HudShowBool, true);
      Sound()->Stop();
      playing = false;
      keyLatch = false;
    }
    animator->SetBool(SoundPlayingBool, Sound()->isPlaying());
    if (!inControl) return;

    const bool pressed =
        Input::GetKeyDown(KeyCode::S) || Input::GetKey(SwitchKeyName) || player->inputState->stepDown;
    if (pressed && !keyLatch) {
      if (playing)
        Sound()->Stop();
      else
        Sound()->Play();
      playing = !playing;
      keyLatch = true;
    }
    if (!pressed) keyLatch = false;
  }

 private:
  Ref<AudioSource> Sound() const { return audioObject->GetComponent<AudioSource>(); }
};

}  // namespace input

COMPONENT(input::KeyboardAudioSwitch,
          FIELDS(clip, player, activateObject, audioObject, playing, keyLatch, animator));
