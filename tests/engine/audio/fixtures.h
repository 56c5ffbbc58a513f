#pragma once
// Sounds made for the tests: sines of known frequency and amplitude, written with libsndfile into a test's
// data folder, and measures of what the loopback device mixed.

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_system.h"
#include "support/test_world.h"

namespace audio_test {

constexpr int kRate = 48000;
/// 20 cycles in 512 samples at 48 kHz: the centre of bin 20 of a 256-bin spectrum.
constexpr double kBinHertz = 1875;

/// Writes `seconds` of a sine into `file`, the same on every channel unless `leftOnly`.
inline void WriteSine(const std::filesystem::path& file, double hertz, double seconds, float amplitude,
                      int channels = 1, int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT, bool leftOnly = false) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = channels;
  info.format = format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) throw std::runtime_error(sf_strerror(nullptr));
  const auto frames = sf_count_t(std::lround(seconds * kRate));
  std::vector<float> samples(size_t(frames) * size_t(channels));
  for (sf_count_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[size_t(i) * size_t(channels) + size_t(c)] =
          c > 0 && leftOnly ? 0.0f
                            : float(amplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / kRate));
  sf_writef_float(out, samples.data(), frames);
  sf_close(out);
}

/// What the loopback device mixes over the next `frames` frames of 1/60 s, left and right in turn.
inline std::vector<float> Mix(test_support::TestWorld& test, int frames) {
  std::vector<float> mixed;
  for (int i = 0; i < frames; ++i) {
    test.Frames(1);
    const std::vector<float>& last = engine::AudioSystem::current()->lastMix();
    mixed.insert(mixed.end(), last.begin(), last.end());
  }
  return mixed;
}

inline double Rms(const std::vector<float>& stereo, int channel) {
  double sum = 0;
  for (size_t i = size_t(channel); i < stereo.size(); i += 2) sum += double(stereo[i]) * stereo[i];
  return stereo.empty() ? 0 : std::sqrt(sum / double(stereo.size() / 2));
}

}  // namespace audio_test
