#include "engine/audio/audio.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace presentation {

/// Music that stays across scene loads: it starts its source once and raises the volume to
/// targetVolume in steps of 0.01 a sixtieth of a second. It never stops the source itself.
class PersistentMusic : public MonoBehaviour {
 public:
  Ref<AudioClip> clip;
  bool playing = false;  ///< clearing it starts the source again at the next frame
  float targetVolume = 0.47f;
  Ref<player::PlayerController> player;

  void Start() {
    DontDestroyOnLoad(gameObject());
    GetComponent<AudioSource>()->SetClip(clip);
    player = player::FindPlayer();
  }

  void Update() {
    Ref<AudioSource> source = GetComponent<AudioSource>();
    if (!playing) {
      source->Play();
      playing = true;
      return;
    }
    if (source->volume() >= targetVolume) return;
    // The last step may overshoot the target by less than a step; nothing pulls it back.
    source->SetVolume(source->volume() + Time::deltaTime() * float(player->normalSmoothing) * 0.01f);
  }
};

}  // namespace presentation

COMPONENT(presentation::PersistentMusic, FIELDS(clip, playing, targetVolume, player));
