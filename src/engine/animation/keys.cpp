/*
 * Finds the two neighbouring keys around a time, shapes the fraction between them with the earlier
 * key's ease, and blends their values number by number.
 */
#include "engine/animation/keys.h"

#include <algorithm>

namespace engine {

float ApplyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::Step:
      return 0.0f;
    case Ease::In:
      return t * t;
    case Ease::Out:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOut:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  return t;
}

size_t KeyIndexAt(const std::vector<AnimationKey>& keys, float time) {
  // upper_bound gives the first key later than `time`, so the one before it is wanted: keys at 0,
  // 1 and 2 with time 1 give index 1.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const AnimationKey& key) { return t < key.time; });
  return after == keys.begin() ? 0 : size_t(after - keys.begin()) - 1;
}

std::array<float, 4> EvaluateKeys(const std::vector<AnimationKey>& keys, float time, int count) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Both ends have returned already, so `time` lies before the last key and keys[i + 1] exists.
  const size_t i = KeyIndexAt(keys, time);
  const AnimationKey& from = keys[i];
  const AnimationKey& to = keys[i + 1];
  const float span = to.time - from.time;
  const float t = ApplyEase(from.ease, span > 0 ? (time - from.time) / span : 1.0f);
  std::array<float, 4> out = from.value;
  for (int c = 0; c < count; ++c)
    out[size_t(c)] = from.value[size_t(c)] + (to.value[size_t(c)] - from.value[size_t(c)]) * t;
  return out;
}

}  // namespace engine
