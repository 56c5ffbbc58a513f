#pragma once
// A clip for the animator states whose motion a test does not look at.

namespace test_support {

/// One second that keeps the object's scale as it is; tests give it as `animation/still.clip.yaml`.
inline constexpr const char* kStillClip =
    "curves: [{property: Transform.localScale.x, keys: [[0, 1], [1, 1]]}]\n";

}  // namespace test_support
