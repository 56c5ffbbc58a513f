/*
 * Declares the image effects to the binding layer, each with its base class and the fields it
 * exposes. The names listed must match the members in the header.
 */
#include "engine/render/image_effects.h"

#include "engine/core/binding.h"

// The base has no fields to list and is abstract: each effect's kind comes from its override of
// kind(), so it is not data and appears in none of the lists.
COMPONENT(engine::ImageEffect);
COMPONENT(engine::AntialiasingEffect, BASE(engine::ImageEffect), FIELDS(edgeThreshold, edgeSpan));
COMPONENT(engine::BloomEffect, BASE(engine::ImageEffect),
          FIELDS(threshold, intensity, blurSize, blurIterations));
COMPONENT(engine::MotionBlurEffect, BASE(engine::ImageEffect), FIELDS(blurAmount));
COMPONENT(engine::FilmGrainEffect, BASE(engine::ImageEffect),
          FIELDS(intensityMultiplier, generalIntensity, blackIntensity, whiteIntensity, monochrome));
COMPONENT(engine::ScratchesEffect, BASE(engine::ImageEffect),
          FIELDS(monochrome, grainIntensityMin, grainIntensityMax, scratchIntensityMin, scratchIntensityMax,
                 scratchFPS));
COMPONENT(engine::SunShaftsEffect, BASE(engine::ImageEffect),
          FIELDS(sunTransform, sunColor, sunThreshold, sunShaftIntensity, sunShaftBlurRadius));
COMPONENT(engine::VignetteEffect, BASE(engine::ImageEffect), FIELDS(intensity, chromaticAberration));
COMPONENT(engine::ColorRampEffect, BASE(engine::ImageEffect), FIELDS(rampTexture));
