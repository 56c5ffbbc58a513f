#pragma once
// Image effects: passes over a camera's finished picture, in the order of the camera's components.
// A disabled effect is skipped; a camera with none enabled draws straight to the screen.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

template <class T>
struct Binding;

/// The base of the effects. Each kind has its own pass in the drawing back-end.
class ImageEffect : public MonoBehaviour {
 public:
  enum class Kind { Antialiasing, Bloom, MotionBlur, FilmGrain, Scratches, SunShafts, Vignette, ColorRamp };
  virtual Kind kind() const = 0;
};

/// Softens stair-stepped edges: where brightness jumps, a pixel is blended with its neighbours along the
/// edge.
class AntialiasingEffect : public ImageEffect {
 public:
  Kind kind() const override { return Kind::Antialiasing; }
  /// The smallest jump in brightness (0..1) that counts as an edge.
  float edgeThreshold = 0.125f;
  /// How far along an edge pixels are blended, in pixels.
  float edgeSpan = 1.5f;
};

/// Makes bright parts glow: what is brighter than `threshold` is blurred and added back.
class BloomEffect : public ImageEffect {
 public:
  Kind kind() const override { return Kind::Bloom; }
  float threshold = 0.25f;
  float intensity = 0.75f;
  /// Blur radius in pixels of the half-size glow picture.
  float blurSize = 1.0f;
  int blurIterations = 1;
};

/// Leaves trails: each frame is blended over the blend of those before it.
class MotionBlurEffect : public ImageEffect {
 public:
  Kind kind() const override { return Kind::MotionBlur; }
  /// How much of the previous frames stays, 0..0.92.
  float blurAmount = 0.8f;
};

/// Film grain: noise that changes every frame, strongest in the mid tones.
class FilmGrainEffect : public ImageEffect {
 public:
  Kind kind() const override { return Kind::FilmGrain; }
  float intensityMultiplier = 0.25f;
  float generalIntensity = 0.5f;
  float blackIntensity = 1.0f;
  float whiteIntensity = 1.0f;
  bool monochrome = false;
};

/// An old film: grey, grainy and scratched, the scratches moving `scratchFPS` times a second.
class ScratchesEffect : public ImageEffect {
 public:
  Kind kind() const override { return Kind::Scratches; }
  bool monochrome = true;
  float grainIntensityMin = 0.1f, grainIntensityMax = 0.2f;
  float scratchIntensityMin = 0.05f, scratchIntensityMax = 0.25f;
  float scratchFPS = 10.0f;
};

/// Light streaming from the sun: bright pixels are smeared away from the sun's place on the screen.
class SunShaftsEffect : public ImageEffect {
 public:
  Kind kind() const override { return Kind::SunShafts; }
  /// Where the sun is; without it, above the middle of the view.
  Ref<Transform> sunTransform;
  Color sunColor = Color::white;
  /// Only pixels brighter than this throw shafts.
  Color sunThreshold{0.87f, 0.74f, 0.65f, 1};
  float sunShaftIntensity = 1.15f;
  /// The length of the shafts, as a part of the screen's width.
  float sunShaftBlurRadius = 0.25f;
};

/// Darkens the corners and splits the colours apart towards the edges, as a cheap lens does.
class VignetteEffect : public ImageEffect {
 public:
  Kind kind() const override { return Kind::Vignette; }
  float intensity = 0.375f;
  /// The split at the edges, in pixels.
  float chromaticAberration = 2.0f;
};

/// Grades colours through a ramp texture: each channel's value picks that channel's value along the ramp's
/// middle row. With no ramp the picture is unchanged.
class ColorRampEffect : public ImageEffect {
 public:
  Kind kind() const override { return Kind::ColorRamp; }
  Ref<Texture> rampTexture;
};

}  // namespace engine
