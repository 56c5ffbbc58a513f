// Clips from files and from scripts: what they hold, and what a damaged file does.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/script.h"

namespace {

using audio_test::kRate;
using audio_test::WriteSine;
using test_support::TestWorld;

// Checks clips from both of their origins, sound files read through Resources::Load and buffers
// made by AudioClip::Create, by reading samples back with GetData and comparing them with known
// values. Each test builds its own TestWorld, and WriteSine puts files in that world's data
// folder, so a file has to be written before the load that names it. The last test reaches the
// loader through a scene, to see how a failure is reported.
TEST(AudioClip, WavAndOggFilesLoadWithTheirSamples) {
  TestWorld test;
  WriteSine(test.data() / "sound/tone.wav", 1000, 0.25, 0.5, 2);
  WriteSine(test.data() / "sound/tone.ogg", 1000, 0.5, 0.5, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  Ref<AudioClip> wav = Resources::Load<AudioClip>("sound/tone.wav");
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->name(), "tone");
  EXPECT_EQ(wav->channels(), 2);
  EXPECT_EQ(wav->frequency(), kRate);
  EXPECT_EQ(wav->samples(), kRate / 4);
  EXPECT_FLOAT_EQ(wav->length(), 0.25f);
  // Room for ten stereo frames. The offset given to GetData counts frames, not floats: at 1000 Hz
  // a cycle is 48 frames, so frame 12 is the crest and the first pair reads 0.5.
  List<float> data = List<float>::WithCount(2 * 10);
  ASSERT_TRUE(wav->GetData(data, 12));
  for (int i = 0; i < 10; ++i) {
    const float expected = float(0.5 * std::sin(2 * std::numbers::pi * 1000 * (12 + i) / kRate));
    EXPECT_FLOAT_EQ(data[2 * i], expected);
    EXPECT_FLOAT_EQ(data[2 * i + 1], expected);
  }

  // Vorbis is lossy and may pad its last packet: the length and the level are what survive.
  Ref<AudioClip> ogg = Resources::Load<AudioClip>("sound/tone");
  ASSERT_TRUE(ogg) << "an extension-less path tries .ogg first";
  EXPECT_EQ(ogg->channels(), 1);
  EXPECT_NEAR(ogg->length(), 0.5f, 0.01f);
  List<float> all = List<float>::WithCount(ogg->samples());
  ASSERT_TRUE(ogg->GetData(all, 0));
  double sum = 0;
  for (float sample : all) sum += double(sample) * sample;
  EXPECT_NEAR(std::sqrt(sum / all.size()), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(AudioClip, ScriptsMakeClipsAndReadAndWriteTheirSamplesRoundTheEnd) {
  TestWorld test;
  Ref<AudioClip> clip = AudioClip::Create("made", 4, 2, 8000, false);
  EXPECT_EQ(clip->name(), "made");
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000);
  ASSERT_TRUE(clip->SetData(List<float>{1, 2, 3, 4, 5, 6, 7, 8}, 0));
  ASSERT_TRUE(clip->SetData(List<float>{-5, -6, -7, -8}, 3));  // frame 3, then round to frame 0
  List<float> read = List<float>::WithCount(10);
  ASSERT_TRUE(clip->GetData(read, 2));
  // Five frames read from frame 2 of a four-frame clip are frames 2, 3, 0, 1, 2, so the pair 5, 6
  // stands at both ends.
  EXPECT_EQ(read, (List<float>{5, 6, -5, -6, -7, -8, 3, 4, 5, 6}));
  // Only the length wraps. An offset outside 0 to samples() - 1 makes the call return false.
  EXPECT_FALSE(clip->GetData(read, 4));
  EXPECT_FALSE(clip->GetData(read, -1));

  struct Bad {
    int samples, channels, frequency;
  };
  // The last case asks for 2^30 frames of 2 channels, 2^31 values, one more than a 32-bit int can
  // hold.
  for (Bad bad : {Bad{10, 0, 8000}, Bad{10, 9, 8000}, Bad{10, 1, 0}, Bad{-1, 1, 8000}, Bad{1 << 30, 2, 8000}})
    EXPECT_THROW(AudioClip::Create("bad", bad.samples, bad.channels, bad.frequency, false),
                 ArgumentException);
}

TEST(AudioClip, ADamagedOrMissingFileIsOneErrorNamingIt) {
  for (const char* file : {"sound/broken.wav", "sound/broken.ogg", "sound/cut.wav", "sound/missing.wav"}) {
    SCOPED_TRACE(file);
    TestWorld test({{"scenes/room.yaml", std::string(R"(
objects:
  - name: Radio
    components:
      - AudioSource: {clip: )") + file + "}\n"}});
    WriteSine(test.data() / "sound/whole.wav", 1000, 0.1, 0.5);
    std::ofstream(test.data() / "sound/broken.wav") << "RIFF, but nothing a sound is made of";
    std::ofstream(test.data() / "sound/broken.ogg") << "OggS\x01\x02 not a stream";
    std::filesystem::copy_file(test.data() / "sound/whole.wav", test.data() / "sound/cut.wav");
    std::filesystem::resize_file(test.data() / "sound/cut.wav", 20);  // the header breaks off

    EXPECT_FALSE(test.Load("room"));
    // The failure must not be reported again by the component or the scene; the assert also guards
    // the indexing below.
    ASSERT_EQ(test.errors().size(), 1u);
    EXPECT_NE(test.errors()[0].find(file), std::string::npos) << test.errors()[0];
    EXPECT_FALSE(test.Find("Radio"));
  }
}

}  // namespace
