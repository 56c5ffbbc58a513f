#pragma once
// Time: the clocks of the frame. Game time is scaled by timeScale; the unscaled clock is real time.

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled seconds of this frame; inside a fixed step, the fixed step.
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float smoothDeltaTime() { return smoothDeltaTime_; }
  /// Scaled seconds since the start; inside a fixed step, the fixed clock.
  static float time() { return float(inFixedStep_ ? fixedTime_ : time_); }
  static float unscaledTime() { return float(unscaledTime_); }
  static float realtimeSinceStartup() { return float(unscaledTime_); }
  static float fixedTime() { return float(fixedTime_); }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float seconds);
  static float timeScale() { return timeScale_; }
  /// Negative or non-finite scales are refused with an error.
  static void SetTimeScale(float scale);
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static float timeSinceLevelLoad() { return float(time_ - levelLoadTime_); }
  static int frameCount() { return int(frameCount_); }
  static bool inFixedTimeStep() { return inFixedStep_; }

  // Precise clocks for the engine.
  static double timeAsDouble() { return time_; }
  static double unscaledTimeAsDouble() { return unscaledTime_; }

 private:
  friend class World;
  static void Reset();
  static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, smoothDeltaTime_ = 0;
  static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, levelLoadTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f, timeScale_ = 1, maximumDeltaTime_ = 1.0f / 3.0f;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
