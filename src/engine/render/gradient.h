#pragma once
// Gradient: colours and opacities keyed along 0..1, kept as data and read back by Evaluate.

#include "engine/core/list.h"
#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::white;
  float time = 0;
  GradientColorKey() = default;
  GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  GradientAlphaKey() = default;
  GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode { Blend, Fixed };

struct Gradient {
  /// White and opaque from end to end.
  Gradient();
  List<GradientColorKey> colorKeys;
  List<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;

  void SetKeys(const List<GradientColorKey>& colors, const List<GradientAlphaKey>& alphas) {
    colorKeys = colors;
    alphaKeys = alphas;
  }
  /// The colour at `time` (clamped to 0..1): blended between the keys around it, or in Fixed mode the
  /// first key at or after it.
  Color Evaluate(float time) const;
};

}  // namespace engine
