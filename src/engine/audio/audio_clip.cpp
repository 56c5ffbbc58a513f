/*
 * Holds sound clips as interleaved float samples, either decoded from a file through libsndfile or
 * created silent for a script to fill. Both ways check the shape first and end in Assign, which
 * sets the samples, channels and frequency together. GetData and SetData share one wrapping copy
 * loop, and each change of the samples raises version_.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/binding.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"

namespace engine {

namespace {

/// Copies between a clip's samples and a caller's array, wrapping round the clip's end.
template <class Copy>
bool Wrapped(size_t total, int channels, int offsetSamples, size_t count, Copy&& copy) {
  // Offsets count sample frames, while the arrays count single floats. For 10 floats in stereo,
  // offset 4 starts at float 8; a request for 6 copies 2 from there and then 4 from the beginning.
  // A request longer than the clip goes round repeatedly. An empty clip is refused, since the loop
  // could never advance.
  const size_t start = size_t(offsetSamples) * size_t(channels);
  if (total == 0 || offsetSamples < 0 || start >= total) return false;
  for (size_t done = 0, at = start; done < count;) {
    const size_t run = std::min(count - done, total - at);
    copy(at, done, run);
    done += run;
    at = 0;
  }
  return true;
}

// Channels are checked before the product that uses them, and that product is computed in 64 bits.
// Zero frames are allowed.
void CheckShape(int64_t frames, int channels, int frequency) {
  if (channels < 1 || channels > AudioClip::kMaxChannels)
    throw ArgumentException("a clip has 1 to " + std::to_string(AudioClip::kMaxChannels) + " channels, not " +
                            std::to_string(channels));
  if (frequency < 1)
    throw ArgumentException("a clip's frequency must be positive, not " + std::to_string(frequency));
  if (frames < 0 || frames * channels > AudioClip::kMaxSamples)
    throw ArgumentException("a clip cannot hold " + std::to_string(frames) + " sample frames");
}

// unique_ptr does not call its deleter on null, so a failed open never reaches sf_close.
struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

/// Decodes a whole Ogg or WAV file. Damaged or unknown data throws with libsndfile's reason.
std::unique_ptr<Object> LoadClip(const std::filesystem::path& path) {
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) throw std::runtime_error(sf_strerror(nullptr));
  try {
    // The channel count sizes the block buffer and later divides in Assign, so it is checked
    // before either. The length is passed as 0 because it is limited during decoding instead.
    CheckShape(0, info.channels, info.samplerate);
  } catch (const ArgumentException& error) {
    throw std::runtime_error(error.what());
  }
  // The header's frame count is not trusted: a damaged one could claim any length. It only sizes the
  // first reservation, so that a sound is not held with the slack of a grown array.
  std::vector<float> samples;
  if (info.frames > 0 && info.frames * info.channels <= AudioClip::kMaxSamples)
    samples.reserve(size_t(info.frames) * size_t(info.channels));
  std::vector<float> block(size_t(4096) * size_t(info.channels));
  for (;;) {
    const sf_count_t read = sf_readf_float(file.get(), block.data(), 4096);
    if (read <= 0) break;
    // libsndfile counts frames here, so the number of floats is that times the channels.
    samples.insert(samples.end(), block.begin(), block.begin() + read * info.channels);
    // Tested after each block, so memory runs past the limit by at most one block before the load
    // fails.
    if (int64_t(samples.size()) > AudioClip::kMaxSamples)
      throw std::runtime_error("longer than a clip can be (" + std::to_string(AudioClip::kMaxSamples) +
                               " samples)");
  }
  // The loop ends the same way at the end of the file and on a decoding error; only this call
  // tells them apart, so that a damaged file is not taken for a short clip.
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) throw std::runtime_error(sf_strerror(file.get()));
  samples.shrink_to_fit();
  auto clip = std::make_unique<AudioClip>();
  clip->Assign(std::move(samples), info.channels, info.samplerate);
  return clip;
}

const AssetLoaderRegistration loader(typeid(AudioClip), {".ogg", ".wav"},
                                     [](const std::filesystem::path& file, std::string_view) {
                                       return LoadClip(file);
                                     });

}  // namespace

Ref<AudioClip> AudioClip::Create(std::string_view name, int lengthSamples, int channels, int frequency,
                                 bool /*stream*/) {
  CheckShape(lengthSamples, channels, frequency);
  auto clip = std::make_unique<AudioClip>();
  clip->SetName(name);
  // The vector's elements start at zero, so a new clip is silent until SetData fills it.
  clip->Assign(std::vector<float>(size_t(lengthSamples) * size_t(channels)), channels, frequency);
  return Ref<AudioClip>(static_cast<AudioClip*>(World::current().Adopt(std::move(clip))));
}

void AudioClip::Assign(std::vector<float> data, int channels, int frequency) {
  data_ = std::move(data);
  channels_ = channels;
  frequency_ = frequency;
  // Rounds down to whole frames, and the resize drops the rest: 7 floats in stereo become 3 frames
  // and 6 floats. `channels` must be at least 1.
  samples_ = int(data_.size() / size_t(channels));
  data_.resize(size_t(samples_) * size_t(channels));
  ++version_;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
  return Wrapped(data_.size(), channels_, offsetSamples, data.size(),
                 [&](size_t at, size_t done, size_t run) {
                   std::copy_n(data_.begin() + std::ptrdiff_t(at), run, data.begin() + std::ptrdiff_t(done));
                 });
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
  const bool done =
      Wrapped(data_.size(), channels_, offsetSamples, data.size(), [&](size_t at, size_t from, size_t run) {
        std::copy_n(data.begin() + std::ptrdiff_t(from), run, data_.begin() + std::ptrdiff_t(at));
      });
  // Raised only when the offset was accepted, so a refused write does not look like a change.
  if (done) ++version_;
  return done;
}

}  // namespace engine

COMPONENT(engine::AudioClip,
          PROPERTIES((length, length), (samples, samples), (channels, channels), (frequency, frequency)));
