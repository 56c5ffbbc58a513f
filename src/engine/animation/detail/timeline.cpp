/*
 * Maps wrap modes to playbacks and play time to a time within the clip.
 */
#include "engine/animation/detail/timeline.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

Playback PlaybackOf(WrapMode mode) {
  switch (mode) {
    case WrapMode::Loop:
      return Playback::Loop;
    case WrapMode::PingPong:
      return Playback::PingPong;
    default:
      return Playback::Clamp;
  }
}

float LocalTime(double time, float length, Playback playback) {
  if (length <= 0) return 0;
  const double span = length;
  switch (playback) {
    case Playback::Clamp:
      return float(std::clamp(time, 0.0, span));
    case Playback::Loop: {
      // Rounding down keeps negative times in range. For length 2, time 5 gives 1 and time 4 gives
      // 2, the end; 0 stays 0.
      const double within = time - std::floor(time / span) * span;
      return float(within == 0 && time > 0 ? span : within);
    }
    case Playback::PingPong: {
      // For length 2, time 3 is on the way back and gives 1.
      const double within = time - std::floor(time / (2 * span)) * 2 * span;
      return float(within <= span ? within : 2 * span - within);
    }
  }
  return 0;
}

}  // namespace engine::detail
