#pragma once
// The template half of timeline.h.

#include <algorithm>
#include <cmath>

namespace engine::detail {

// A frame can cross a short looping clip many times; beyond this many lengths the rest are skipped.
inline constexpr double kMaxCrossedLoops = 1000;

template <class Crossed>
void ForEachCrossing(std::span<const float> moments, float length, Playback playback, double from, double to,
                     bool includeFrom, Crossed&& crossed) {
  if (moments.empty() || (from == to && !includeFrom)) return;
  const bool forward = to >= from;
  auto inside = [&](double at) {
    if (forward) return (at > from || (includeFrom && at == from)) && at <= to;
    return (at < from || (includeFrom && at == from)) && at >= to;
  };
  if (playback == Playback::Clamp || length <= 0) {
    if (forward)
      for (size_t i = 0; i < moments.size(); ++i) {
        if (inside(moments[i])) crossed(i);
      }
    else
      for (size_t i = moments.size(); i-- > 0;)
        if (inside(moments[i])) crossed(i);
    return;
  }
  // A period is one length for a loop and two (there and back) for ping-pong.
  const double period = playback == Playback::Loop ? double(length) : 2.0 * double(length);
  double first = std::floor(std::min(from, to) / period);
  double last = std::floor(std::max(from, to) / period);
  if (last - first > kMaxCrossedLoops) {
    if (forward)
      first = last - kMaxCrossedLoops;
    else
      last = first + kMaxCrossedLoops;
  }
  auto visitPeriod = [&](double k, bool ascending) {
    const double base = k * period;
    const size_t n = moments.size();
    // Within a ping-pong period the moments come once going out and once, mirrored, coming back.
    const size_t total = playback == Playback::Loop ? n : 2 * n;
    for (size_t step = 0; step < total; ++step) {
      const size_t j = ascending ? step : total - 1 - step;
      const size_t i = j < n ? j : 2 * n - 1 - j;
      const double at = j < n ? base + moments[i] : base + period - moments[i];
      if (inside(at)) crossed(i);
    }
  };
  if (forward)
    for (double k = first; k <= last; ++k) visitPeriod(k, true);
  else
    for (double k = last; k >= first; --k) visitPeriod(k, false);
}

}  // namespace engine::detail
