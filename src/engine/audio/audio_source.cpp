/*
 * Keeps the list of voices a source is playing, and computes the spectrum of what it plays from
 * the clips' own samples. Play and PlayOneShot build a voice and hand it to Begin, which lists the
 * source with the audio system; the system then moves the voice's frame on and removes it at its
 * end. When the main clip plays, it is the first voice, so testing the front voice's oneShot flag
 * tells whether it does. A voice has to be released before it is dropped from the list.
 */
#include "engine/audio/audio_source.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/binding.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// NaN fails the first comparison and becomes 0.
float Clamp01(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }

// The voice holds the number of its device voice, so dropping it without this call would keep that
// device voice from being reused.
void Release(detail::AudioVoice& voice) {
  if (AudioSystem* system = AudioSystem::current()) system->Release(voice);
}

/// The clip's sample on output `channel` at fractional frame `at`, as the mixer folds it to stereo.
float SampleAt(const AudioClip& clip, double at, int channel, bool wrap) {
  const std::vector<float>& data = clip.data();
  const int channels = clip.channels();
  const int64_t frames = clip.samples();
  auto sample = [&](int64_t frame) -> float {
    // Past the end a looping clip reads on from its start, so the last frame blends into frame 0;
    // other clips fade into silence.
    if (frame >= frames) {
      if (!wrap) return 0;
      frame %= frames;
    }
    const float* in = data.data() + frame * channels;
    if (channels == 1) return in[0];
    float sum = 0;
    int count = 0;
    // Even channels go left and odd ones right, each side averaged: with six channels, output 1 is
    // the mean of channels 1, 3 and 5. Stereo16 in the audio system folds the same way.
    for (int c = channel; c < channels; c += 2, ++count) sum += in[c];
    return sum / float(count);
  };
  // The cast cuts toward zero, so `at` must not be negative. A position of 2.25 takes 0.75 of
  // frame 2 and 0.25 of frame 3.
  const int64_t first = int64_t(at);
  const float part = float(at - double(first));
  return sample(first) * (1 - part) + sample(first + 1) * part;
}

/// The window's weight at sample i of n.
float Weight(FFTWindow window, size_t i, size_t n) {
  const double x = 2 * std::numbers::pi * double(i) / double(n - 1);
  switch (window) {
    case FFTWindow::Rectangular:
      return 1;
    case FFTWindow::Triangle:
      // Dividing by n / 2 rather than (n - 1) / 2 leaves the end samples a weight of 1 / n instead
      // of 0.
      return float(1 - std::abs((double(i) - double(n - 1) / 2) / (double(n) / 2)));
    case FFTWindow::Hamming:
      return float(0.54 - 0.46 * std::cos(x));
    case FFTWindow::Hanning:
      return float(0.5 - 0.5 * std::cos(x));
    case FFTWindow::Blackman:
      return float(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x));
    case FFTWindow::BlackmanHarris:
      return float(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x));
  }
  return 1;
}

}  // namespace

void AudioSource::SetClip(Ref<AudioClip> clip) {
  if (clip == clip_) return;
  // Stop also clears the start position, so a time written for the old clip does not carry over to
  // the new one.
  Stop();
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) { volume_ = Clamp01(volume); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = Clamp01(blend); }
void AudioSource::SetMinDistance(float distance) { minDistance_ = distance > 0 ? distance : 0; }
void AudioSource::SetMaxDistance(float distance) { maxDistance_ = distance > 0 ? distance : 0; }

float AudioSource::time() const {
  const AudioClip* clip = clip_.Get();
  if (!clip || clip->frequency() <= 0) return 0;
  // A one-shot in front means the main clip is not playing; the time is then where it would start
  // next.
  const bool main = !voices_.empty() && !voices_.front().oneShot;
  return float((main ? voices_.front().frame : startFrame_) / clip->frequency());
}

void AudioSource::SetTime(float seconds) {
  const AudioClip* clip = clip_.Get();
  if (!clip || !std::isfinite(seconds)) return;
  // The last frame is the furthest a seek can go: in a clip of 48000 frames at 48 kHz, 2 seconds
  // lands on frame 47999. For an empty clip the limit is held at 0, which keeps the clamp's bounds
  // in order.
  const double last = std::max(0.0, double(clip->samples()) - 1);
  const double frame = std::clamp(double(seconds) * clip->frequency(), 0.0, last);
  if (!voices_.empty() && !voices_.front().oneShot) {
    voices_.front().frame = frame;
    // The device keeps its own position, and this flag makes the next Sync move it to the new
    // frame.
    voices_.front().seek = true;
  } else {
    startFrame_ = frame;
  }
}

void AudioSource::Begin(detail::AudioVoice voice) {
  // Active and enabled, not yet awoken is enough: another script's Awake may start the sound.
  if (!enabled() || !gameObject()->activeInHierarchy()) {
    Log::Write(LogType::Warning, "Cannot play a disabled audio source on " + name());
    return;
  }
  // One-shots go to the back and the main clip to the front. Play has removed the former main
  // voice by now, so there is at most one.
  if (voice.oneShot)
    voices_.push_back(std::move(voice));
  else
    voices_.insert(voices_.begin(), std::move(voice));
  // Only listed sources have their clocks moved; unlisted, the voice would never end.
  if (AudioSystem* system = AudioSystem::current()) system->Playing(this);
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!voices_.empty() && !voices_.front().oneShot) {
    Release(voices_.front());
    voices_.erase(voices_.begin());
  }
  detail::AudioVoice voice;
  voice.clip = clip_;
  // The written start position is used once, so the Play after this one begins at 0.
  voice.frame = std::exchange(startFrame_, 0);
  Begin(std::move(voice));
}

void AudioSource::Stop() {
  // The source itself stays listed until the next EndFrame finds it without voices, so playing
  // again before then does not list it twice.
  for (detail::AudioVoice& voice : voices_) Release(voice);
  voices_.clear();
  startFrame_ = 0;
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Write(LogType::Warning, "PlayOneShot was given no clip on " + name());
    return;
  }
  detail::AudioVoice voice;
  voice.clip = clip;
  // A scale above 1 is kept; a negative one or NaN becomes 0.
  voice.scale = volumeScale > 0 ? volumeScale : 0;
  voice.oneShot = true;
  Begin(std::move(voice));
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::GetSpectrumData(List<float>& samples, int channel, FFTWindow window) const {
  const size_t bins = samples.size();
  // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
  if (bins < 64 || bins > 8192 || (bins & (bins - 1)) != 0)
    throw ArgumentException("GetSpectrumData takes 64 to 8192 bins, a power of two, not " +
                            std::to_string(bins));
  if (channel < 0 || channel > 1)
    throw ArgumentException("GetSpectrumData reads channel 0 or 1, not " + std::to_string(channel));
  AudioSystem* system = AudioSystem::current();
  if (!system) throw InvalidOperationException("No world is running");

  // The newest sample is the one playing now; the others reach back at the output's rate.
  const size_t n = 2 * bins;
  // This buffer belongs to the system and is reused by each call, so it is cleared here and must
  // not be kept.
  std::vector<float>& signal = system->scratch();
  signal.assign(n, 0.0f);
  const double rate = system->outputSampleRate();
  const bool moving = pitch_ > 0 && std::isfinite(pitch_);
  for (const detail::AudioVoice& voice : voices_) {
    const AudioClip* clip = voice.clip.Get();
    if (!clip || clip->samples() == 0) continue;
    const bool wrap = !voice.oneShot && loop_;
    // Clip frames per output sample: pitch 1.5 on a 44100 Hz clip at 48000 Hz output gives
    // 1.378125.
    const double step = moving ? double(pitch_) * clip->frequency() / rate : 0;
    // Distance, the mixer group and the listener's volume are left out of the spectrum.
    const float gain = volume_ * voice.scale;
    for (size_t i = 0; i < n; ++i) {
      double at = voice.frame - double(n - 1 - i) * step;
      if (at < 0) {
        // Before its start a one-shot or unlooped clip was silent. A looped one reads as if it had
        // always been looping: in 100 frames, position -3 becomes 97.
        if (!wrap) continue;
        at = std::fmod(at, double(clip->samples())) + double(clip->samples());
      }
      signal[i] += gain * SampleAt(*clip, at, channel, wrap);
    }
  }
  // The sum of the weights undoes the window's effect on the level. With 128 rectangular samples,
  // a sine of amplitude 0.5 at a bin's centre has magnitude 32, and 32 * 2 / 128 gives 0.5 again.
  double weights = 0;
  for (size_t i = 0; i < n; ++i) {
    const float weight = Weight(window, i, n);
    signal[i] *= weight;
    weights += weight;
  }
  std::span<float> out(samples.vector());
  system->Transform(signal, out);
  // Scaled so that a sine reads its amplitude in its bin; the constant term has no mirror image.
  for (size_t k = 0; k < bins; ++k) out[k] = float(out[k] * (k == 0 ? 1 : 2) / weights);
}

float AudioListener::volume() { return volume_; }
void AudioListener::SetVolume(float volume) { volume_ = Clamp01(volume); }

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::current()) system->ListenerEnabled(this, true);
}
void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::current()) system->ListenerEnabled(this, false);
}

int AudioSettings::outputSampleRate() {
  AudioSystem* system = AudioSystem::current();
  // Without a system this gives the loopback device's rate.
  return system ? system->outputSampleRate() : 48000;
}

}  // namespace engine

ENUM(engine::FFTWindow, Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris);
ENUM(engine::AudioRolloffMode, Logarithmic, Linear);
COMPONENT(engine::AudioSource,
          PROPERTIES((clip, clip, SetClip), (volume, volume, SetVolume), (pitch, pitch, SetPitch),
                     (loop, loop, SetLoop), (playOnAwake, playOnAwake, SetPlayOnAwake),
                     (spatialBlend, spatialBlend, SetSpatialBlend),
                     (rolloffMode, rolloffMode, SetRolloffMode), (minDistance, minDistance, SetMinDistance),
                     (maxDistance, maxDistance, SetMaxDistance),
                     (outputAudioMixerGroup, outputAudioMixerGroup, SetOutputAudioMixerGroup), (time, time),
                     (isPlaying, isPlaying)),
          OPERATIONS(Play, Stop));
COMPONENT(engine::AudioListener);
