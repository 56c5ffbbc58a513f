#pragma once

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace presentation {

/// The music of MusicObjectA or MusicObjectB, both kept across scene loads. It fades its AudioSource in
/// to targetVolume, fades it out to switch clips, holds MusicObjectA silent while the player's
/// altMusicActive is up, and restarts the clip after restartDelay seconds of silence. It reads its
/// source afresh every frame, so other scripts may play, stop and change the source directly.
class MusicCrossfader : public MonoBehaviour {
 public:
  Ref<AudioClip> clip;     ///< the clip this object plays
  int restartDelay = 600;  ///< seconds of silence before the clip restarts
  float silenceTimer = 0;  ///< seconds
  bool playing = false;
  float targetVolume = 0.47f;
  Ref<player::PlayerController> player;
  bool fadingOut = false;  ///< a clip change is pending: the music fades out, or holds silent
  bool musicEnabled = true;
  float fadeOutSpeed = 0.2f;  ///< volume per second
  float fadeInTime = 2;       ///< seconds: the time constant of the fade-in

  void Start();
  void Update();
  /// Switches to `clip`. Without `force`, the clip already set changes nothing; `immediate` cuts to it at
  /// once at full volume, otherwise the music fades out and the clip follows after the silence wait.
  void PlayClip(Ref<AudioClip> clip, bool force, bool immediate);
  void RestartClip();
  void StopAndClear();

 private:
  // The three branches of the per-frame step; exactly one runs.
  void FadeOut();
  void FadeIn();
  void WaitInSilence();
};

}  // namespace presentation
