#pragma once
// AudioClip: a sound held in memory as float samples, read from an Ogg or WAV file under data/ or made by
// a script (the save store rebuilds saved clips this way).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/list.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class AudioClip final : public Object {
 public:
  AudioClip() = default;
  /// A silent clip of `lengthSamples` frames, owned by the running world. Raises ArgumentException for no
  /// channels or more than kMaxChannels, a rate below 1, a negative length or more than kMaxSamples.
  /// `stream` is accepted for the engine's signature; every clip is held whole.
  static Ref<AudioClip> Create(std::string_view name, int lengthSamples, int channels, int frequency,
                               bool stream);

  /// Seconds at its own rate.
  float length() const { return frequency_ > 0 ? float(double(samples_) / frequency_) : 0.0f; }
  /// Sample frames (one sample of every channel each).
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  /// Frames a second.
  int frequency() const { return frequency_; }

  /// Copies interleaved samples from frame `offsetSamples` into `data`, wrapping round to the start
  /// when the clip ends first. False, with nothing copied, for an empty clip or an offset outside it.
  bool GetData(std::span<float> data, int offsetSamples) const;
  bool GetData(List<float>& data, int offsetSamples) const {
    return GetData(std::span(data.vector()), offsetSamples);
  }
  /// Writes interleaved samples from frame `offsetSamples` on, wrapping the same way.
  bool SetData(std::span<const float> data, int offsetSamples);
  bool SetData(const List<float>& data, int offsetSamples) {
    return SetData(std::span(data.vector()), offsetSamples);
  }

  // For the engine.
  /// Takes the interleaved samples of a decoded file or a new clip.
  void Assign(std::vector<float> data, int channels, int frequency);
  const std::vector<float>& data() const { return data_; }
  /// Grows whenever the samples change, so that the mixer uploads them again.
  uint32_t version() const { return version_; }

  static constexpr int kMaxChannels = 8;
  /// Samples of all channels together, so that a damaged file or save cannot ask for any memory it likes:
  /// twenty minutes of 48 kHz stereo.
  static constexpr int64_t kMaxSamples = int64_t(20 * 60) * 48000 * 2;

 private:
  std::vector<float> data_;
  int samples_ = 0, channels_ = 1, frequency_ = 44100;
  uint32_t version_ = 0;
};

}  // namespace engine
