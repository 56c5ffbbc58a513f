#pragma once
// Keys: values at times, eased from one to the next. Clips and skeleton animations share them.

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

/// The shape of the segment that starts at a key and ends at the next one.
enum class Ease {
  Linear,
  Step,   ///< holds the key's value until the next key
  In,     ///< starts slowly: t²
  Out,    ///< ends slowly: 1 − (1 − t)²
  InOut,  ///< both: 2t² up to the middle, then mirrored
};

/// Maps the fraction `t` (0..1) of a segment through `ease`.
float ApplyEase(Ease ease, float t);

/// One keyed value: a number, or up to four of them (a vector, a colour, a rotation's quaternion).
struct AnimationKey {
  float time = 0;
  std::array<float, 4> value{};
  Ease ease = Ease::Linear;
};

/// The first `count` numbers of `keys` at `time`: held before the first key and after the last, eased
/// between. `keys` are sorted by time and not empty.
std::array<float, 4> EvaluateKeys(const std::vector<AnimationKey>& keys, float time, int count);

/// The index of the segment that holds `time`: the last key at or before it (0 before the first).
size_t KeyIndexAt(const std::vector<AnimationKey>& keys, float time);

}  // namespace engine
