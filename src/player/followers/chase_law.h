#pragma once
// How both followers close on a target x: they speed up towards it from far away, and within the brake
// distance they let their speed decay, twice as fast to the right of the target.

namespace player {

/// `follower` has `speedX`, `braking`, `maxSpeed`, `acceleration`, `smoothing` and `brakeDistance`;
/// `k` is the frame's share of a reference frame.
template <class Follower>
void ChaseTarget(Follower& follower, float x, float tx, float k) {
  const float b = follower.brakeDistance;
  if (x < tx - b) {
    follower.braking = false;
    if (follower.speedX < follower.maxSpeed) follower.speedX += follower.acceleration * k;
  } else if (tx - b < x && x < tx) {
    follower.braking = true;
    follower.speedX += (0 - follower.speedX) / follower.smoothing * k;
  }
  if (x > tx + b) {
    follower.braking = false;
    if (follower.speedX > -follower.maxSpeed) follower.speedX -= follower.acceleration * k;
  } else if (tx < x && x < tx + b) {
    follower.braking = true;
    follower.speedX += (0 - follower.speedX) / follower.smoothing * 2 * k;
  }
}

}  // namespace player
