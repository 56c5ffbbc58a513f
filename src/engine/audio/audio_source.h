#pragma once
// AudioSource plays clips on its object; AudioListener is the ear that distances are measured from.
//
// Sound runs on the unscaled clock: a paused game (time scale 0 or 1e-17) still plays and ends its sounds,
// and `time` and `isPlaying` follow the frames whether or not there is a sound device.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

namespace engine {

class AudioMixerGroup;
class AudioSystem;

/// The shape of the window laid over the samples before GetSpectrumData's transform.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

/// How a source with a spatial blend above 0 fades with its distance from the listener.
enum class AudioRolloffMode {
  Logarithmic,  ///< minDistance / distance, the distance held within minDistance..maxDistance
  Linear,       ///< full up to minDistance, silent from maxDistance, a straight line between
};

namespace detail {
/// One clip playing on a source: its main clip or a one-shot.
struct AudioVoice {
  Ref<AudioClip> clip;
  double frame = 0;  ///< position in the clip's sample frames
  float scale = 1;   ///< a one-shot's volume scale
  bool oneShot = false;
  bool seek = false;        ///< `frame` was written; the mixer must follow
  unsigned mixerVoice = 0;  ///< the mixer's voice for it, once it has one
  // What the mixer voice was last told, to spare telling it again every frame.
  float sentGain = -1, sentPitch = -1;
  int sentLoop = -1;
};
}  // namespace detail

class AudioSource final : public Behaviour {
 public:
  /// Assigning another clip stops the source, one-shots included; the same clip changes nothing.
  Ref<AudioClip> clip() const { return clip_; }
  void SetClip(Ref<AudioClip> clip);
  /// Clamped to 0..1 when written; covers one-shots.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// Speed and tone together, not clamped; covers one-shots. At 0 or below the sound holds still.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  /// The main clip starts again at its end; one-shots never loop.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  /// Starts the clip whenever the source becomes active and enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  /// 0 is heard the same everywhere, 1 fades fully with distance; clamped to 0..1.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  AudioRolloffMode rolloffMode() const { return rolloffMode_; }
  void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
  /// Distances in units; below 0 reads 0, and maxDistance never falls below minDistance.
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float distance);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance);
  /// The mixer group whose volume this source follows; none plays straight to the listener.
  Ref<AudioMixerGroup> outputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(Ref<AudioMixerGroup> group) { group_ = group; }

  /// The main clip's position in seconds. Writing it seeks, and a stopped source starts there next.
  float time() const;
  void SetTime(float seconds);
  /// True while the main clip or any one-shot plays.
  bool isPlaying() const { return !voices_.empty(); }

  /// Starts the clip from the beginning (or from a written `time`); restarts it when playing.
  void Play();
  /// Ends the clip and every one-shot, and rewinds.
  void Stop();
  /// Plays `clip` once beside whatever plays, at `volumeScale` of the source's volume.
  void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1);
  /// Fills `samples` (64 to 8192 of them, a power of two) with the magnitude spectrum of what this source
  /// plays on output `channel` (0 left, 1 right) at its volume: bin k covers k × outputSampleRate /
  /// (2 × count) Hz, and a sine of amplitude a at a bin's centre reads a there. Silence reads 0.
  void GetSpectrumData(List<float>& samples, int channel, FFTWindow window) const;

  void OnEnable();
  void OnDisable();

 private:
  friend class AudioSystem;
  void Begin(detail::AudioVoice voice);

  Ref<AudioClip> clip_;
  Ref<AudioMixerGroup> group_;
  float volume_ = 1, pitch_ = 1;
  float spatialBlend_ = 0, minDistance_ = 1, maxDistance_ = 500;
  AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
  bool loop_ = false, playOnAwake_ = true;
  bool listed_ = false;                     ///< among the mixer's playing sources
  double startFrame_ = 0;                   ///< where the main clip starts next
  std::vector<detail::AudioVoice> voices_;  ///< the main clip first, when it plays
};

/// The ear of the scene, usually on the camera. Distances are measured from the one enabled last; with
/// none, from the origin.
class AudioListener final : public Behaviour {
 public:
  /// The volume of everything heard, clamped to 0..1 when written.
  static float volume();
  static void SetVolume(float volume);

  void OnEnable();
  void OnDisable();

 private:
  friend class AudioSystem;
  static inline float volume_ = 1;
};

/// The sound output's settings.
class AudioSettings {
 public:
  /// Samples a second of each output channel.
  static int outputSampleRate();
};

}  // namespace engine
