#include "engine/math/random.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

/// Marsaglia's xorshift128: four words of state, fast, and the same everywhere.
struct Xorshift128 {
  std::uint32_t s[4];

  static constexpr Xorshift128 Seeded(std::uint32_t seed) {
    // Spread one word over four; the added index keeps the state from being all zero.
    Xorshift128 g{};
    g.s[0] = seed;
    for (std::uint32_t i = 1; i < 4; ++i) g.s[i] = 1812433253u * (g.s[i - 1] ^ (g.s[i - 1] >> 30)) + i;
    return g;
  }

  std::uint32_t Next() {
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
  }
};

Xorshift128 stream = Xorshift128::Seeded(1);

constexpr float kTwoPi = Mathf::PI * 2.0f;

}  // namespace

void Random::InitState(int seed) { stream = Xorshift128::Seeded(static_cast<std::uint32_t>(seed)); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The span fits 32 bits unsigned; scaling a 32-bit draw by it keeps every value reachable.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  const std::uint64_t offset = (static_cast<std::uint64_t>(stream.Next()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(offset));
}

float Random::value() {
  // 23 bits over 2^23 - 1 steps, so that 0 and 1 are both drawn exactly.
  return static_cast<float>(stream.Next() >> 9) / 8388607.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::onUnitSphere() {
  // Equal areas of a sphere have equal spans of z.
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, kTwoPi);
  const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
  const float angle = Range(0.0f, kTwoPi);
  const float r = std::sqrt(value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Quaternion Random::rotation() {
  // Shoemake's uniform quaternion from three uniform draws.
  const float u = value(), a = Range(0.0f, kTwoPi), b = Range(0.0f, kTwoPi);
  const float p = std::sqrt(1.0f - u), q = std::sqrt(u);
  return Quaternion(p * std::sin(a), p * std::cos(a), q * std::sin(b), q * std::cos(b)).normalized();
}

}  // namespace engine
