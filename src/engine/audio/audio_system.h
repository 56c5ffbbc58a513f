#pragma once
// AudioSystem: the world's sound, mixed by OpenAL Soft at the end of every frame.
//
// The game's window plays through the sound card. Replays, tests and a machine without one mix on the
// loopback device instead, exactly as many samples as the frame's unscaled seconds hold, so that equal
// input mixes equal samples. Either way the sources' clocks follow the frames, not the device.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

class AudioListener;
class AudioMixer;
class AudioSource;
namespace detail {
struct AudioVoice;
}

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  /// The running world's; nullptr when no world runs.
  static AudioSystem* current();

  /// True when sound goes to a sound card, false when it is mixed on the loopback device or nowhere.
  bool hasDevice() const;
  /// False when OpenAL could not start at all: sources still advance, in silence.
  bool mixing() const;
  int outputSampleRate() const;
  /// The samples mixed on the loopback device in the last frame, left and right in turn; empty with a
  /// sound card.
  const std::vector<float>& lastMix() const;

  void EndFrame() override;
  void ComponentDestroyed(Component* component) override;

  // For sources, listeners and mixers.
  void Playing(AudioSource* source);
  /// Gives the voice's mixer voice back; the voice falls silent at once.
  void Release(detail::AudioVoice& voice);
  void Transitioning(AudioMixer* mixer);
  void ListenerEnabled(AudioListener* listener, bool enabled);
  /// Magnitudes |X_k| of the real transform of `signal` (twice as long as `bins`).
  void Transform(std::span<const float> signal, std::span<float> bins);
  /// Scratch samples for a spectrum, kept to spare an allocation a frame.
  std::vector<float>& scratch();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
