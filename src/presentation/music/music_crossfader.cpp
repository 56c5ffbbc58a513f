/*
 * Steps one AudioSource each frame through fading out, fading in or waiting in silence. Without
 * the immediate flag, PlayClip just stores the clip and raises fadingOut; once the volume is down,
 * FadeOut clears playing, and WaitInSilence later hands the clip to the source through
 * RestartClip.
 */
#include "presentation/music/music_crossfader.h"

#include "engine/audio/audio.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace presentation {

namespace {
constexpr float kSilent = 0.01f;  ///< below this volume a source counts as silent
}

void MusicCrossfader::Start() {
  GetComponent<AudioSource>()->SetClip(clip);
  player = player::FindPlayer();
}

void MusicCrossfader::Update() {
  if (fadingOut || !musicEnabled)
    FadeOut();
  else if (playing)
    FadeIn();
  else
    WaitInSilence();
}

void MusicCrossfader::FadeOut() {
  Ref<AudioSource> source = GetComponent<AudioSource>();
  source->SetVolume(source->volume() - fadeOutSpeed * Time::deltaTime());
  // Zeroing the timer here makes the whole restartDelay run after the fade, or after musicEnabled
  // comes back on.
  silenceTimer = 0;
  if (source->volume() > 0) return;
  // MusicObjectA holds, silent, for as long as MusicObjectB has the stage.
  if (player->altMusicActive && gameObject()->name() != names::MusicObjectB) return;
  playing = false;
  fadingOut = false;
}

void MusicCrossfader::FadeIn() {
  if (gameObject()->name() == names::MusicObjectA && player->altMusicActive) {
    fadingOut = true;
    return;
  }
  Ref<AudioSource> source = GetComponent<AudioSource>();
  const float volume = source->volume();
  if (volume == targetVolume) return;
  // Closes deltaTime / fadeInTime of the gap: 5% for a 0.1 s frame and 2 s. After an immediate
  // switch the gap is negative, so the volume sinks from 1 toward targetVolume.
  source->SetVolume(volume + (targetVolume - volume) / fadeInTime * Time::deltaTime());
}

void MusicCrossfader::WaitInSilence() {
  silenceTimer += Time::deltaTime();
  if (silenceTimer <= float(restartDelay)) return;
  Ref<AudioSource> source = GetComponent<AudioSource>();
  if (source->volume() >= kSilent) return;
  RestartClip();
  if (source->clip()) source->Play();
  playing = true;
  silenceTimer = 0;
}

void MusicCrossfader::PlayClip(Ref<AudioClip> newClip, bool force, bool immediate) {
  if (newClip == clip && !force) return;
  fadingOut = true;
  clip = newClip;
  // Left up, this flag would keep an object other than MusicObjectB from finishing its fade-out.
  player->altMusicActive = false;
  if (!immediate) return;  // the fade-out runs, and the clip follows after the silence wait
  Ref<AudioSource> source = GetComponent<AudioSource>();
  // A source already on newClip is left as it is; only the pending fade is dropped.
  if (source->clip() != newClip) {
    RestartClip();
    source->SetVolume(1);
  }
  fadingOut = false;
}

void MusicCrossfader::RestartClip() {
  Ref<AudioSource> source = GetComponent<AudioSource>();
  source->Stop();
  source->SetClip(clip);
  if (source->clip()) source->Play();
}

void MusicCrossfader::StopAndClear() {
  Ref<AudioSource> source = GetComponent<AudioSource>();
  // The clip field stays set, so RestartClip can bring the music back.
  source->SetClip({});
  source->Stop();
}

}  // namespace presentation

COMPONENT(presentation::MusicCrossfader,
          FIELDS(clip, restartDelay, silenceTimer, playing, targetVolume, player, fadingOut, musicEnabled,
                 fadeOutSpeed, fadeInTime),
          OPERATIONS(PlayClip, RestartClip, StopAndClear));
