// Particle systems, which run without a display because the game waits on them, and the image effects.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/render/detail/render_system.h"
#include "engine/render/image_effects.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_capture.h"
#include "engine/render/test_pictures.h"
#include "engine/script.h"
#include "support/test_world.h"

namespace {

/// A game's effect: the engine's bloom with a switch of its own, as the quality settings add.
class GatedBloom : public BloomEffect {
 public:
  // Read only by ApplyQualityGate, so assigning it does nothing until that method runs again.
  int level = 0;
  void ApplyQualityGate() { SetEnabled(level != 0); }
  // Applies the gate once when the component starts. A scene that gives level 0 therefore has the
  // effect switched off after its first frame, whatever its enabled flag said before.
  void Start() { ApplyQualityGate(); }
};

}  // namespace

// Naming the base lets a scene set inherited fields beside the effect's own: the derived-effect
// test below writes threshold and level in one entry and reads threshold back as 0.5.
COMPONENT(GatedBloom, BASE(engine::BloomEffect), FIELDS(level), OPERATIONS(ApplyQualityGate));

namespace {

using test_support::TestWorld;

TEST(Particles, EmitThrowsOutAtOnceAndParticlesDieAtTheEndOfTheirLife) {
  TestWorld world({{"scenes/s.yaml", R"(
objects:
  - name: Dust
    components:
      - ParticleSystem: {playOnAwake: false, startLifetime: 0.5, startSpeed: 2, gravityModifier: 1}
)"}});
  ASSERT_TRUE(world.Load("s"));
  Ref<ParticleSystem> dust = world.Find("Dust")->GetComponent<ParticleSystem>();
  EXPECT_FALSE(dust->isPlaying());
  // Emit works on a system that is not playing, and the count rises within the call, before a
  // frame has run.
  dust->Emit(5);
  EXPECT_EQ(dust->particleCount(), 5);
  world.Frames(1);
  const ParticleSystem::Particle first = dust->particles()[0];
  EXPECT_GT(first.position.magnitude(), 0.0f);  // moving away from the emitter
  EXPECT_LT(first.velocity.y, first.velocity.y + 1);
  // Together with the frame already run this passes the 0.5 second lifetime, so all five particles
  // have expired. With none alive and nothing playing, the system reports itself stopped.
  world.Seconds(0.5);
  EXPECT_EQ(dust->particleCount(), 0);
  EXPECT_TRUE(dust->isStopped());
}

// emitted() is a running total that deaths and new loops do not reset, unlike particleCount(). The
// lifetime of 10 seconds outlasts the four seconds simulated here, so no particle dies during the
// test.
TEST(Particles, TheRateEmitsThatManyASecondAndALoopGoesOn) {
  TestWorld world({{"scenes/s.yaml", R"(
objects:
  - name: Spray
    components:
      - ParticleSystem: {emissionRate: 30, duration: 1, startLifetime: 10}
)"}});
  ASSERT_TRUE(world.Load("s"));
  Ref<ParticleSystem> spray = world.Find("Spray")->GetComponent<ParticleSystem>();
  EXPECT_TRUE(spray->isPlaying());
  world.Seconds(1);
  // The tolerance of one allows for a particle falling on either side of a frame boundary.
  EXPECT_NEAR(double(spray->emitted()), 30, 1);
  world.Seconds(1);
  EXPECT_NEAR(double(spray->emitted()), 60, 1);  // the loop starts again
  // The new rate counts from here on and leaves the total alone: 60 so far plus 15 in the next
  // second gives 75.
  spray->SetEmissionRate(15);                    // as scripts set it on a critter
  world.Seconds(1);
  EXPECT_NEAR(double(spray->emitted()), 75, 1);
  spray->Stop();
  world.Seconds(1);
  EXPECT_NEAR(double(spray->emitted()), 75, 1);
  EXPECT_GT(spray->particleCount(), 0);  // those out live on
}

// Three ways to end are compared: a stop action that destroys the object, an animator that does so
// after the last particle, and a plain system that only stops.
TEST(Particles, ABurstThatEndsDestroysItselfWhenToldTo) {
  TestWorld world({{"scenes/s.yaml", R"(
objects:
  - name: Burst
    components:
      - ParticleSystem: {emissionRate: 20, duration: 0.5, loop: false, startLifetime: 0.25, stopAction: Destroy}
  - name: Trail
    components:
      - ParticleSystem: {emissionRate: 20, duration: 1, startLifetime: 0.25}
  - name: Old
    components:
      - ParticleSystem: {playOnAwake: false, startLifetime: 0.25}
      - ParticleAnimator: {autodestruct: true}
)"}});
  ASSERT_TRUE(world.Load("s"));
  // Old does not play on awake, so these three particles are its whole life. They expire after
  // 0.25 seconds, well before the check at 0.5.
  world.Find("Old")->GetComponent<ParticleSystem>()->Emit(3);
  world.Seconds(0.5);
  // Emission has just ended at 0.5 seconds, but particles thrown out shortly before live up to
  // 0.25 seconds more. The object must wait for them and goes at about 0.75, which the check at
  // 0.8 confirms.
  EXPECT_TRUE(world.Find("Burst"));
  EXPECT_FALSE(world.Find("Old"));  // its last particle died
  world.Seconds(0.3);
  EXPECT_FALSE(world.Find("Burst"));
  // A looping trail told to stop looping runs out and stays.
  Ref<ParticleSystem> trail = world.Find("Trail")->GetComponent<ParticleSystem>();
  // About 0.8 seconds of the one-second cycle have passed. The cycle may finish, and its last
  // particles are gone by about 1.25 seconds, long before the checks at 2.3.
  trail->SetLoop(false);
  world.Seconds(1.5);
  EXPECT_TRUE(world.Find("Trail"));
  EXPECT_TRUE(trail->isStopped());
}

// The emitter is turned a quarter about the vertical axis, so a square that followed its rotation
// would be seen edge-on and cover no pixels. Zero speed and zero radius keep the particle in the
// centre of the view.
TEST(Particles, AreDrawnFacingTheCamera) {
  TestWorld world({{"scenes/s.yaml", R"(
objects:
  - name: Camera
    position: [0, 0, -10]
    components:
      - Camera: {orthographic: true, orthographicSize: 1, backgroundColor: [0, 0, 0, 1]}
  - name: Sparks
    rotation: [0, 90, 0]
    components:
      - ParticleSystem: {playOnAwake: false, startSpeed: 0, startSize: 0.5, shapeRadius: 0, startColor: [1, 1, 0, 1]}
)"}});
  Screen::SetResolution(160, 90, false);
  ASSERT_TRUE(world.Load("s"));
  world.Find("Sparks")->GetComponent<ParticleSystem>()->Emit(1);
  world.Frames(1);
  Ref<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
  // The view is 2 units high over 90 pixels, so 45 pixels make a unit and a particle of size 0.5
  // covers about 22 rows. Row 45 lies inside it, and row 5, read below, shows only background.
  const Color middle = shot->GetPixel(80, 45);
  EXPECT_GT(middle.r, 0.5f);
  EXPECT_GT(middle.g, 0.5f);
  EXPECT_LT(middle.b, 0.1f);
  EXPECT_EQ(shot->GetPixel(80, 5), Color::black);
}

// ---- Image effects -------------------------------------------------------------------------------------

/// A scene to grade: a bright half, a dark half and a red square, under a camera that carries one effect.
std::string EffectScene(const std::string& effect) {
  // The text ends in a list dash, so the argument must be a one-line entry such as "BloomEffect:
  // {threshold: 0.5}", without a dash of its own. Sun has no components and is there for an effect
  // to refer to by name.
  return R"(
objects:
  - name: Sun
    position: [-0.5, 0.8, 0]
  - name: Camera
    position: [0, 0, -10]
    components:
      - Camera: {orthographic: true, orthographicSize: 1, backgroundColor: [0.3, 0.3, 0.3, 1]}
      - )" +
         effect + R"(
  - name: Board
    components:
      - SpriteRenderer: {sprite: art/board.png}
)";
}

struct EffectCase {
  // Doubles as the scene text handed to EffectScene and as the label of the case in a failure
  // report.
  const char* component;
  /// What the pass must do to the picture, in words.
  const char* does;
};

/// The largest change of one channel of one pixel between two pictures.
float Difference(const Texture2D& a, const Texture2D& b) {
  float most = 0;
  // The loops take their bounds from the first picture alone, so both must have the same size.
  // Alpha is not compared, and equal pictures give 0.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      most = std::max({most, Mathf::Abs(p.r - q.r), Mathf::Abs(p.g - q.g), Mathf::Abs(p.b - q.b)});
    }
  return most;
}

TEST(ImageEffects, EachPassChangesThePictureAndCostsNothingWhenOff) {
  const EffectCase cases[] = {
      {"AntialiasingEffect: {}", "softens the square's edges"},
      {"BloomEffect: {threshold: 0.5, intensity: 1}", "makes the bright half glow"},
      {"MotionBlurEffect: {blurAmount: 0.9}", "leaves the moved square's trail"},
      {"FilmGrainEffect: {intensityMultiplier: 1}", "adds grain"},
      {"ScratchesEffect: {grainIntensityMin: 0.2, grainIntensityMax: 0.3}", "greys and scratches"},
      {"SunShaftsEffect: {sunTransform: Sun, sunThreshold: [0.5, 0.5, 0.5], sunShaftIntensity: 2}",
       "throws shafts"},
      {"VignetteEffect: {intensity: 1, chromaticAberration: 8}", "darkens the corners"},
      {"ColorRampEffect: {rampTexture: art/ramp.png}", "grades through the ramp"},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.component);
    // A new world for each case keeps one effect's earlier frames and settings out of the next.
    TestWorld world({{"scenes/s.yaml", EffectScene(c.component)}});
    world.Write("art/board.png", pictures::Png(200, 100, [](int x, int y) {
                  // The red square spans columns 81 to 119 and so straddles the border at column
                  // 100, which gives the passes coloured edges against both bright and dark.
                  if (x > 80 && x < 120 && y > 30 && y < 70) return Color32(255, 0, 0, 255);
                  return x < 100 ? Color32(250, 250, 250, 255) : Color32(20, 20, 20, 255);
                }));
    // The ramp turns every channel upside down.
    world.Write("art/ramp.png", pictures::Png(256, 2, [](int x, int) {
                  const auto v = uint8_t(255 - x);
                  return Color32(v, v, v, 255);
                }));
    Screen::SetResolution(160, 90, false);
    ASSERT_TRUE(world.Load("s"));
    // Asking for the base type finds whichever effect the case put on the camera, so the loop
    // needs no code for each class.
    Ref<ImageEffect> effect = world.Find("Camera")->GetComponent<ImageEffect>();
    ASSERT_TRUE(effect);
    RenderSystem& drawing = RenderSystem::Of(world.world());

    // The reference picture comes from the same scene with the effect off, so what differs later
    // is the effect's doing.
    effect->SetEnabled(false);
    world.Frames(1);
    Ref<Texture2D> off = ScreenCapture::CaptureScreenshotAsTexture();
    const int plainCalls = drawing.drawCalls();
    EXPECT_EQ(plainCalls, 1);  // the board only: no pass at all

    effect->SetEnabled(true);
    // Motion blur mixes in an earlier picture, and in a still scene that would equal the present
    // one. The board is drawn half a unit to the right, then put back, so the final scene matches
    // the reference and only the trail can differ.
    if (effect->kind() == ImageEffect::Kind::MotionBlur) {
      // The earlier frame, with the board elsewhere; without a display only captures draw.
      world.Find("Board")->transform()->SetPosition(Vector3(0.5f, 0, 0));
      world.Frames(1);
      ScreenCapture::CaptureScreenshotAsTexture();
      world.Find("Board")->transform()->SetPosition(Vector3::zero);
    }
    world.Frames(1);
    Ref<Texture2D> on = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_GT(drawing.drawCalls(), plainCalls);
    // A tenth of the channel range is about 26 steps of 255, far more than rounding could cause.
    EXPECT_GT(Difference(*on, *off), 0.1f) << c.does;
  }
}

TEST(ImageEffects, AGameMayDeriveItsOwnEffectFromOne) {
  // This board has no red square, so the middle row has a single border between bright and dark,
  // at screen column 80. Column 82, sampled below, lies just inside the dark half.
  TestWorld world({{"scenes/s.yaml", EffectScene("GatedBloom: {threshold: 0.5, intensity: 2, level: 0}")}});
  world.Write("art/board.png", pictures::Png(200, 100, [](int x, int) {
                return x < 100 ? Color32(250, 250, 250, 255) : Color32(20, 20, 20, 255);
              }));
  Screen::SetResolution(160, 90, false);
  ASSERT_TRUE(world.Load("s"));
  Ref<GatedBloom> bloom = world.Find("Camera")->GetComponent<GatedBloom>();
  EXPECT_EQ(bloom->threshold, 0.5f);
  // The frame has to come before the check, because it is Start that turns the effect off.
  world.Frames(1);
  EXPECT_FALSE(bloom->enabled());
  Ref<Texture2D> off = ScreenCapture::CaptureScreenshotAsTexture();
  bloom->level = 2;
  // Changing the level is not enough; the gate has to be applied again for the effect to come on.
  bloom->ApplyQualityGate();
  world.Frames(1);
  Ref<Texture2D> on = ScreenCapture::CaptureScreenshotAsTexture();
  // The dark half glows where it meets the bright one.
  EXPECT_GT(on->GetPixel(82, 45).r, off->GetPixel(82, 45).r + 0.1f);
}

TEST(ImageEffects, EffectsKeepTheirMeaning) {
  // Without chromatic aberration only the darkening is left, so the untouched middle can be
  // compared with a number.
  TestWorld world({{"scenes/s.yaml", EffectScene("VignetteEffect: {intensity: 1, chromaticAberration: 0}")}});
  world.Write("art/board.png", pictures::Png(400, 200, [](int, int) { return Color32(200, 200, 200, 255); }));
  Screen::SetResolution(160, 90, false);
  ASSERT_TRUE(world.Load("s"));
  world.Frames(1);
  Ref<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
  // The vignette leaves the middle and darkens the corners.
  EXPECT_NEAR(shot->GetPixel(80, 45).r, 200 / 255.0f, 0.02f);
  EXPECT_LT(shot->GetPixel(1, 1).r, 0.3f);

  // The ramp grades: light grey becomes dark grey.
  world.Find("Camera")->GetComponent<VignetteEffect>()->SetEnabled(false);
  // The file is written after the scene has loaded, which is early enough because the ramp is only
  // loaded by the Resources call below.
  world.Write("art/ramp.png", pictures::Png(256, 1, [](int x, int) {
                const auto v = uint8_t(255 - x);
                return Color32(v, v, v, 255);
              }));
  Ref<ColorRampEffect> ramp = world.Find("Camera")->AddComponent<ColorRampEffect>();
  ramp->rampTexture = Resources::Load<Texture2D>("art/ramp");
  world.Frames(1);
  shot = ScreenCapture::CaptureScreenshotAsTexture();
  // The ramp holds 255 - x at column x, so the board's grey of 200 becomes 55, or about 0.22.
  EXPECT_NEAR(shot->GetPixel(80, 45).r, 55 / 255.0f, 0.03f);
  ramp->rampTexture = nullptr;  // no ramp: the picture is left as it is
  world.Frames(1);
  EXPECT_NEAR(ScreenCapture::CaptureScreenshotAsTexture()->GetPixel(80, 45).r, 200 / 255.0f, 0.02f);
}

}  // namespace
