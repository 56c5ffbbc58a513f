/*
 * Evaluates a gradient by sampling its colour keys and its alpha keys separately, through one
 * shared template, and joining the two results. Keys may be stored in any order, since each
 * evaluation sorts a copy and leaves the lists alone.
 */
#include "engine/render/gradient.h"

#include <algorithm>
#include <vector>

#include "engine/core/binding.h"

namespace engine {

Gradient::Gradient() {
  colorKeys.Add({Color::white, 0});
  colorKeys.Add({Color::white, 1});
  alphaKeys.Add({1, 0});
  alphaKeys.Add({1, 1});
}

namespace {

/// Keys sorted by time, each as (time, value).
template <class Key, class Get>
auto Sample(const List<Key>& keys, float t, GradientMode mode, Get get, decltype(get(Key())) fallback) {
  using V = decltype(get(Key()));
  std::vector<std::pair<float, V>> sorted;
  for (const Key& key : keys.vector()) sorted.push_back({key.time, get(key)});
  if (sorted.empty()) return fallback;
  // Stability keeps keys of equal time in list order: with two at 0.5, a blend reaches the first
  // at 0.5 and starts from the second just after, a hard step.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (t <= sorted.front().first) return sorted.front().second;
  for (size_t i = 1; i < sorted.size(); ++i)
    if (t <= sorted[i].first) {
      if (mode == GradientMode::Fixed) return sorted[i].second;
      const float span = sorted[i].first - sorted[i - 1].first;
      // With keys at 0.2 and 0.6, a time of 0.3 gives 0.25, a quarter of the way.
      const float f = span > 0 ? (t - sorted[i - 1].first) / span : 1.0f;
      return sorted[i - 1].second + (sorted[i].second - sorted[i - 1].second) * f;
    }
  return sorted.back().second;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
  const float t = Mathf::Clamp01(time);
  Color c = Sample(
      colorKeys, t, mode, [](const GradientColorKey& k) { return k.color; }, Color::white);
  // Replaces whatever alpha the colour keys carried.
  c.a = Sample(
      alphaKeys, t, mode, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
  return c;
}

}  // namespace engine

ENUM(engine::GradientMode, Blend, Fixed);
RECORD(engine::GradientColorKey, FIELDS(color, time));
RECORD(engine::GradientAlphaKey, FIELDS(alpha, time));
RECORD(engine::Gradient, FIELDS(colorKeys, alphaKeys, mode));
