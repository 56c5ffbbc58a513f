#pragma once
// Playback time: where an ever-growing (or shrinking) play time falls in a clip, and which of the clip's
// moments a step of it crosses. Clips, animator states and skeleton tracks all play this way.

#include <span>

#include "engine/animation/animation_clip.h"

namespace engine::detail {

/// How play time maps onto a clip of some length.
enum class Playback { Clamp, Loop, PingPong };

Playback PlaybackOf(WrapMode mode);

/// The clip time shown at play time `time`. A looping clip shows its last frame at a whole number of
/// lengths past its start, so that a time of 1 (normalised) shows the end.
float LocalTime(double time, float length, Playback playback);

/// Calls `crossed(i)` for each moment `moments[i]` (sorted, within 0..length) that play time passes going
/// from `from` to `to`, once per crossing and in the order crossed. `includeFrom` also counts a moment
/// lying exactly at `from`, as a fresh start does.
template <class Crossed>
void ForEachCrossing(std::span<const float> moments, float length, Playback playback, double from, double to,
                     bool includeFrom, Crossed&& crossed);

}  // namespace engine::detail

#include "engine/animation/detail/timeline_inl.h"
