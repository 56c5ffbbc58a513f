#pragma once

#include <climits>
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

namespace mathf_detail {

/// The two number types scripts compute with. Anything else (a double, a size) is a mistake to be told of.
template <class T>
concept Number = std::same_as<T, int> || std::same_as<T, float>;

/// What a mix of ints and floats computes in: a float as soon as one of them is.
template <Number... T>
using Promoted = std::conditional_t<(std::same_as<T, float> || ...), float, int>;

}  // namespace mathf_detail

/// Scalar maths in 32-bit floats. Angles are in degrees except where a name says radians (the trigonometry).
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  /// The nearest float to 180/π; 360 / (PI * 2) in floats would land two steps below it.
  static constexpr float Rad2Deg = 57.2957795f;
  /// The smallest positive float (a subnormal), not the gap above 1.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  // Conversions to int: truncation toward zero that saturates at the int range, and NaN gives 0.
  // Every float-to-int conversion goes through these; a plain cast of an out-of-range float is undefined.

  static constexpr int ToInt(float f) {
    if (f != f) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
  }
  static constexpr int ToInt(double d) {
    if (d != d) return 0;
    if (d >= 2147483648.0) return INT_MAX;
    if (d <= -2147483649.0) return INT_MIN;
    return static_cast<int>(d);
  }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  /// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. (The default rounding mode,
  /// which nothing in the engine changes.)
  static float Round(float f) { return std::nearbyint(f); }
  static int FloorToInt(float f) { return ToInt(Floor(f)); }
  static int CeilToInt(float f) { return ToInt(Ceil(f)); }
  static int RoundToInt(float f) { return ToInt(Round(f)); }

  static float Abs(float f) { return std::fabs(f); }
  /// The int form saturates: the magnitude of INT_MIN does not fit, and gives INT_MAX.
  static constexpr int Abs(int i) { return i >= 0 ? i : (i == INT_MIN ? INT_MAX : -i); }

  /// 1 for zero and for positive numbers, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // Min, Max and Clamp take ints and floats in any mix; the result is a float when any argument is.

  template <mathf_detail::Number A, mathf_detail::Number B>
  static constexpr mathf_detail::Promoted<A, B> Min(A a, B b) {
    using T = mathf_detail::Promoted<A, B>;
    return T(a) < T(b) ? T(a) : T(b);
  }
  template <mathf_detail::Number A, mathf_detail::Number B>
  static constexpr mathf_detail::Promoted<A, B> Max(A a, B b) {
    using T = mathf_detail::Promoted<A, B>;
    return T(a) > T(b) ? T(a) : T(b);
  }
  /// An empty list gives 0.
  static constexpr float Min(std::initializer_list<float> values) { return Fold(values, false); }
  static constexpr float Max(std::initializer_list<float> values) { return Fold(values, true); }
  static constexpr int Min(std::initializer_list<int> values) { return Fold(values, false); }
  static constexpr int Max(std::initializer_list<int> values) { return Fold(values, true); }

  template <mathf_detail::Number V, mathf_detail::Number L, mathf_detail::Number H>
  static constexpr mathf_detail::Promoted<V, L, H> Clamp(V value, L min, H max) {
    using T = mathf_detail::Promoted<V, L, H>;
    if (T(value) < T(min)) return T(min);
    if (T(value) > T(max)) return T(max);
    return T(value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  /// `t` is clamped to 0..1.
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where `value` lies between `a` and `b`, clamped to 0..1; 0 when they are equal.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  /// Moves `current` toward `target` by at most `maxDelta`, never past it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  /// Hermite ease between `from` and `to`; `t` is clamped to 0..1.
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
  }

  /// Wraps `t` into 0..length.
  static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
  /// Goes from 0 up to `length` and back down as `t` grows.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  /// The shortest turn from `current` to `target`, in -180..180.
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
  }
  /// Lerp along the shortest turn; `t` is clamped to 0..1.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }

  /// A critically damped spring toward `target` that takes about `smoothTime` seconds and never overshoots.
  /// `currentVelocity` is the caller's state between calls.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                               float maxSpeed, float deltaTime);

  /// Equal within a millionth of the larger magnitude (or a few subnormals near zero).
  static bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  // Radians.
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

 private:
  template <class T>
  static constexpr T Fold(std::initializer_list<T> values, bool largest) {
    if (values.size() == 0) return T(0);
    T result = *values.begin();
    for (T v : values) result = largest ? (v > result ? v : result) : (v < result ? v : result);
    return result;
  }
};

}  // namespace engine
