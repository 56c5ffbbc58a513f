// What the loopback device mixes, and what a source's spectrum reads, for sines whose answers are known.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/script.h"

namespace {

using audio_test::kBinHertz;
using audio_test::Mix;
using audio_test::Rms;
using audio_test::WriteSine;
using test_support::TestWorld;

// Plays sines of known amplitude through an AudioSource and compares the loopback mix, or the
// source's spectrum, with levels worked out by hand. Room sets up the world, the clip and the
// speaker; Mix then advances the world and collects the output, and Rms reduces one channel of it
// to a level. Level checks first mix a frame or two and drop them, because gains ramp to a new
// value instead of jumping. The later tests bring in mixer groups and snapshots through YAML files
// handed to Room.
constexpr float kAmplitude = 0.8f;
/// The level of the sine of amplitude kAmplitude, mixed as it is.
const double kFullRms = kAmplitude / std::sqrt(2.0);

/// A world with a long sine at the centre of spectrum bin 20, a listener at the origin and a speaker.
struct Room {
  // The extra files go to the world as it is built, but no scene is loaded here, so a test can
  // pass a faulty one and see the error from its own Load. The sine has to be written before
  // Resources::Load looks for it.
  explicit Room(std::initializer_list<std::pair<std::string, std::string>> files = {}) : test(files) {
    WriteSine(test.data() / "sound/sine.wav", kBinHertz, 2.0, kAmplitude);
    sine = Resources::Load<AudioClip>("sound/sine");
    GameObject::Create("Ear")->AddComponent<AudioListener>();
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(sine);
  }
  // Declared first, so the world is built before the references below and outlives them.
  TestWorld test;
  Ref<AudioClip> sine;
  Ref<AudioSource> source;
};

TEST(AudioMix, ASineMixesAtTheLevelOfItsVolumesOnBothChannels) {
  struct Case {
    // A oneShotScale of 0 selects Play; a larger one selects PlayOneShot with that scale.
    float volume, listener, oneShotScale;
    double rms;
  };
  // The gains multiply: source 0.5 with a one-shot scale of 0.5 gives a quarter of the full level,
  // the same as source 0.5 with listener 0.5.
  for (Case c : {Case{1, 1, 0, kFullRms}, Case{0.5f, 1, 0, kFullRms / 2}, Case{1, 0.5f, 0, kFullRms / 2},
                 Case{0.5f, 0.5f, 0, kFullRms / 4}, Case{0.5f, 1, 0.5f, kFullRms / 4}, Case{0, 1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", listener " << c.listener << ", one-shot "
                                    << c.oneShotScale);
    Room room;
    ASSERT_TRUE(room.test.world().system<AudioSystem>()->mixing());
    EXPECT_FALSE(room.test.world().system<AudioSystem>()->hasDevice()) << "tests mix on the loopback device";
    if (c.oneShotScale > 0)
      room.source->PlayOneShot(room.sine, c.oneShotScale);
    else
      room.source->Play();
    // Set after the sound has started, so the volumes must also reach sounds already playing,
    // one-shots included.
    room.source->SetVolume(c.volume);
    AudioListener::SetVolume(c.listener);
    Mix(room.test, 2);  // past the mixer's ramp to the first gains
    const std::vector<float> mixed = Mix(room.test, 30);
    // 30 frames of 1/60 s are 24000 samples a channel. They hold 937.5 cycles of the sine, a whole
    // number of half cycles, so the RMS has no error from a cut cycle.
    ASSERT_EQ(mixed.size(), 2u * 24000);
    EXPECT_NEAR(Rms(mixed, 0), c.rms, 1e-4);
    EXPECT_NEAR(Rms(mixed, 1), c.rms, 1e-4);
  }
}

TEST(AudioMix, TheMixFollowsPitchAndFallsSilentAtTheClipsEnd) {
  Room room;
  WriteSine(room.test.data() / "sound/left.wav", kBinHertz, 0.5, kAmplitude, 2,
            SF_FORMAT_WAV | SF_FORMAT_FLOAT, true);
  room.source->SetPitch(2);
  room.source->Play();
  const std::vector<float> mixed = Mix(room.test, 30);  // half a second: the first second of the clip
  // Twice the tone: a sign change every 1 / (4 × 1875) s, 3750 in half a second.
  int crossings = 0;
  // Compares neighbouring samples of the left channel only. The opening ramp needs no skipping
  // here, as a positive gain leaves signs alone.
  for (size_t i = 2; i < mixed.size(); i += 2) crossings += (mixed[i] < 0) != (mixed[i - 2] < 0);
  EXPECT_NEAR(crossings, 3750, 2);
  // 60 frames at pitch 2 use up the two seconds of the clip.
  room.test.Frames(30);
  EXPECT_FALSE(room.source->isPlaying());
  EXPECT_EQ(Rms(Mix(room.test, 2), 0), 0.0);

  // A stereo clip keeps its sides.
  room.source->SetPitch(1);
  room.source->SetClip(Resources::Load<AudioClip>("sound/left"));
  room.source->Play();
  Mix(room.test, 2);
  // With the two frames before it this takes 22/60 s, about 0.37 s, so the half-second clip does
  // not end inside the measurement.
  const std::vector<float> sides = Mix(room.test, 20);
  EXPECT_NEAR(Rms(sides, 0), kFullRms, 1e-4);
  EXPECT_EQ(Rms(sides, 1), 0.0);
}

TEST(AudioMix, SpatialSourcesFadeWithDistanceFromTheListener) {
  struct Case {
    AudioRolloffMode mode;
    float blend, distance, gain;
  };
  // Logarithmic: minDistance / distance; linear: a straight line from 1 at minDistance to 0 at maxDistance.
  for (Case c :
       {Case{AudioRolloffMode::Logarithmic, 1, 4, 0.25f}, Case{AudioRolloffMode::Logarithmic, 1, 0.5f, 1},
        Case{AudioRolloffMode::Logarithmic, 0.5f, 4, 0.625f}, Case{AudioRolloffMode::Linear, 1, 6, 0.5f},
        Case{AudioRolloffMode::Linear, 1, 12, 0}, Case{AudioRolloffMode::Logarithmic, 0, 4, 1}}) {
    SCOPED_TRACE(testing::Message() << "blend " << c.blend << " at " << c.distance);
    Room room;
    // Lifting both objects to height 1 shows that distance is taken from the listener: measured
    // from the origin, 4 would become about 4.12 and the gain 0.243.
    room.test.Find("Ear")->transform()->SetPosition(Vector3(0, 1, 0));
    room.source->transform()->SetPosition(Vector3(0, 1, c.distance));
    room.source->SetSpatialBlend(c.blend);
    room.source->SetRolloffMode(c.mode);
    room.source->SetMinDistance(1);
    room.source->SetMaxDistance(11);
    room.source->Play();
    Mix(room.test, 2);
    EXPECT_NEAR(Rms(Mix(room.test, 30), 0), kFullRms * c.gain, 1e-4);
  }
}

TEST(AudioMix, TheSpectrumPeaksAtTheSinesBinWithItsAmplitudeInEveryWindow) {
  Room room;
  List<float> spectrum = List<float>::WithCount(256);
  room.source->GetSpectrumData(spectrum, 0, FFTWindow::Rectangular);
  EXPECT_EQ(*std::max_element(spectrum.begin(), spectrum.end()), 0.0f) << "silence reads 0";

  room.source->SetVolume(0.5f);
  room.source->Play();
  // Three frames bring 2400 samples, well over the 512 behind a 256-bin spectrum, so the analysed
  // stretch holds only the tone.
  room.test.Frames(3);
  for (FFTWindow window : {FFTWindow::Rectangular, FFTWindow::Triangle, FFTWindow::Hamming,
                           FFTWindow::Hanning, FFTWindow::Blackman, FFTWindow::BlackmanHarris}) {
    SCOPED_TRACE(int(window));
    room.source->GetSpectrumData(spectrum, 1, window);
    const auto peak = std::max_element(spectrum.begin(), spectrum.end());
    EXPECT_EQ(peak - spectrum.begin(), 20);
    // The peak reads 0.5 × 0.8 = 0.4 in all six windows, so each window's own loss of level has to
    // be divided out.
    EXPECT_NEAR(*peak, 0.5f * kAmplitude, 2e-3f);
    EXPECT_LT(spectrum[60], 0.05f * *peak);
  }
  // At pitch 2 the tone moves up to bin 40.
  room.source->SetPitch(2);
  // One frame is 800 samples, enough to push the old pitch out of the 512 analysed.
  room.test.Frames(1);
  room.source->GetSpectrumData(spectrum, 0, FFTWindow::Rectangular);
  EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 40);

  // 32 and 16384 are powers of two but out of range; 100 is in between but not a power of two.
  for (int bad : {32, 100, 16384}) {
    List<float> wrong = List<float>::WithCount(bad);
    EXPECT_THROW(room.source->GetSpectrumData(wrong, 0, FFTWindow::Rectangular), ArgumentException);
  }
  EXPECT_THROW(room.source->GetSpectrumData(spectrum, 2, FFTWindow::Rectangular), ArgumentException);
}

// Volumes are in decibels, so Night's -20 for Music is a gain of 0.1. Voices has no parent and
// stands beside Master.
constexpr const char* kMixer = R"(
groups:
  Master: {}
  Music: {parent: Master}
  Voices: {}
snapshots:
  Day: {Music: 0}
  Night: {Music: -20, Master: 0, Voices: -80}
)";

class SnapshotSwitch : public MonoBehaviour {
 public:
  Ref<AudioMixerSnapshot> night;
};

}  // namespace

// FIELDS(night) lets the scene file fill the reference by its key.
COMPONENT(SnapshotSwitch, FIELDS(night));

namespace {

TEST(AudioMix, ASnapshotTransitionReachesItsVolumesAfterItsTime) {
  Room room({{"sound/mixer.yaml", kMixer}, {"scenes/hall.yaml", R"(
objects:
  - name: Band
    components:
      - AudioSource: {clip: sound/sine.wav, outputAudioMixerGroup: sound/mixer.yaml#Music}
      - SnapshotSwitch: {night: "sound/mixer.yaml#Night"}
)"}});
  ASSERT_TRUE(room.test.Load("hall"));
  auto band = room.test.Find("Band");
  Ref<AudioMixerGroup> music = band->GetComponent<AudioSource>()->outputAudioMixerGroup();
  ASSERT_TRUE(music);
  Ref<AudioMixer> mixer = music->audioMixer();
  EXPECT_EQ(mixer->FindSnapshot("Day")->audioMixer(), mixer);
  EXPECT_FALSE(mixer->FindSnapshot("Dusk"));
  // Band's source plays on awake and Room's own speaker is not started, so the mix holds Band
  // alone. The test takes 83 frames of the clip's 120, so the sound lasts to the final
  // measurement.
  Mix(room.test, 2);
  EXPECT_NEAR(Rms(Mix(room.test, 10), 0), kFullRms, 1e-4);

  Time::SetTimeScale(0);  // the mixer keeps the player's clock too
  band->GetComponent<SnapshotSwitch>()->night->TransitionTo(1);
  room.test.Frames(30);
  // Halfway through, the volume is halfway in decibels, not in gain: -10 dB is a gain of about
  // 0.32, while the middle of 1 and 0.1 would be 0.55.
  EXPECT_NEAR(music->volume(), -10, 1e-3);
  room.test.Frames(30);
  EXPECT_FLOAT_EQ(music->volume(), -20);
  // -80 dB counts as full silence; the plain formula would give 0.0001.
  EXPECT_FLOAT_EQ(mixer->FindGroup("Voices")->gain(), 0);
  Mix(room.test, 1);
  EXPECT_NEAR(Rms(Mix(room.test, 10), 0), kFullRms / 10, 1e-4);

  // A transition of 0 seconds takes effect inside the call, with no frame in between.
  mixer->FindSnapshot("Day")->TransitionTo(0);
  EXPECT_FLOAT_EQ(music->volume(), 0);
}

TEST(AudioMix, AFaultyMixerOrAMissingPartIsOneErrorNamingTheFile) {
  struct Case {
    const char* mixer;
    const char* group;
    const char* error;
  };
  // The first three files are faulty in themselves, so the error carries the line of the bad
  // entry. The last mixer is sound and only the scene's reference misses, so the error names the
  // file and the group.
  for (Case c :
       {Case{"groups: {Master: {}}\nsnapshots:\n  Day: {Drums: -6}\n", "Master", "sound/mixer.yaml:3:"},
        Case{"groups:\n  Master: {}\n  Music: {parent: Drums}\n", "Master", "sound/mixer.yaml:3:"},
        Case{"snapshots: {}\n", "Master", "sound/mixer.yaml:1:"},
        Case{kMixer, "Drums", "sound/mixer.yaml has no AudioMixerGroup named Drums"}}) {
    Room room({{"sound/mixer.yaml", c.mixer},
               {"scenes/hall.yaml", std::string(R"(
objects:
  - name: Band
    components:
      - AudioSource: {outputAudioMixerGroup: sound/mixer.yaml#)") +
                                        c.group + "}\n"}});
    EXPECT_FALSE(room.test.Load("hall"));
    ASSERT_EQ(room.test.errors().size(), 1u) << c.mixer;
    EXPECT_NE(room.test.errors()[0].find(c.error), std::string::npos) << room.test.errors()[0];
  }
}

}  // namespace
