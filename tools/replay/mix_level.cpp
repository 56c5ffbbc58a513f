// What a script can read of the sound the game makes: the level of the last frame's mix on the loopback
// device, the listener's volume and every source in it, so that a script can check that the game is
// heard (`until - AudioMix.rms > 0.01 5`).

#include <cmath>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/static_properties.h"

namespace replay {

namespace {

using namespace engine;

/// The root mean square of the samples, both channels together; 0 for a frame that mixed nothing.
float RootMeanSquare(const std::vector<float>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float sample : samples) sum += double(sample) * double(sample);
  return float(std::sqrt(sum / double(samples.size())));
}

const StaticPropertyRegistration mixLevel("AudioMix.rms",
                                          {[] {
                                             const AudioSystem* audio = AudioSystem::current();
                                             return Value(audio ? RootMeanSquare(audio->lastMix()) : 0.0f);
                                           },
                                           {}});

}  // namespace

}  // namespace replay
