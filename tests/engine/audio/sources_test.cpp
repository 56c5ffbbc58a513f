// Sources as scripts drive them: how long a clip plays, what stops it, and what the clamps hold.

#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/script.h"

namespace {

using audio_test::WriteSine;
using test_support::TestWorld;

/// A world with a one-second tone and a speaker to play it.
struct Speaker {
  Speaker() { source->SetClip(tone); }
  /// Frames until the source falls silent, up to a limit.
  int FramesPlaying(int limit = 1000) {
    // A frame is counted once it has run, so the result is the number of frames after which
    // isPlaying turns false. A source that does not stop returns the limit instead of hanging the
    // test.
    int frames = 0;
    while (source->isPlaying() && frames < limit) test.Frames(1), ++frames;
    return frames;
  }
  // Members are initialised in the order they are declared, and this struct depends on it: world,
  // then files, then clips, then source.
  TestWorld test;
  // The value is not the point: the comma expression writes both files after the world exists and
  // before the clips below are loaded.
  bool written = (WriteSine(test.data() / "sound/tone.wav", 1000, 1.0, 0.5),
                  WriteSine(test.data() / "sound/other.wav", 500, 0.5, 0.5), true);
  Ref<AudioClip> tone = Resources::Load<AudioClip>("sound/tone");
  Ref<AudioClip> other = Resources::Load<AudioClip>("sound/other.wav");
  Ref<AudioSource> source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
};

TEST(AudioSource, PlaysForItsClipsLengthDividedByThePitchWhateverTheTimeScale) {
  struct Case {
    float pitch, timeScale;
    int frames;
  };
  // The expected count is 60 / pitch. Time scales of 0 and almost 0 leave it at 60, since sound
  // runs on unscaled time.
  for (Case c : {Case{1, 1, 60}, Case{2, 1, 30}, Case{0.5f, 1, 120}, Case{1, 0, 60}, Case{1, 1e-17f, 60}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.timeScale);
    Speaker s;
    ASSERT_TRUE(s.tone);
    EXPECT_FLOAT_EQ(s.tone->length(), 1.0f);
    Time::SetTimeScale(c.timeScale);
    s.source->SetPitch(c.pitch);
    s.source->Play();
    EXPECT_TRUE(s.source->isPlaying());
    s.test.Frames(c.frames / 2);
    // time() is a position in the clip, not time elapsed: at pitch 2 it reaches 0.5 after 15
    // frames, at pitch 0.5 after 60.
    EXPECT_NEAR(s.source->time(), 0.5f, 1e-4f);
    EXPECT_EQ(c.frames / 2 + s.FramesPlaying(), c.frames);
    EXPECT_EQ(s.source->time(), 0.0f);
  }
}

TEST(AudioSource, LoopsSeeksAndRestarts) {
  Speaker s;
  s.source->SetLoop(true);
  s.source->Play();
  s.test.Frames(90);
  EXPECT_TRUE(s.source->isPlaying());
  // 90 frames are 1.5 s, which wraps once round the one-second clip.
  EXPECT_NEAR(s.source->time(), 0.5f, 1e-4f);

  s.source->SetLoop(false);
  s.source->SetTime(0.75f);
  EXPECT_FLOAT_EQ(s.source->time(), 0.75f);
  // A seek while playing goes on from the new place: the remaining 0.25 s is 15 frames.
  EXPECT_EQ(s.FramesPlaying(), 15);

  // A time written while stopped is where the next Play starts; Play while playing starts over.
  s.source->SetTime(0.5f);
  s.source->Play();
  s.test.Frames(6);
  EXPECT_NEAR(s.source->time(), 0.6f, 1e-4f);
  s.source->Play();
  EXPECT_EQ(s.source->time(), 0.0f);
  EXPECT_EQ(s.FramesPlaying(), 60);
}

TEST(AudioSource, OneShotsCountAsPlayingAndStopEndsThem) {
  Speaker s;
  // One-shots carry their own clip, so they play on a source that has none.
  s.source->SetClip(Ref<AudioClip>());
  s.source->PlayOneShot(s.other);
  s.source->PlayOneShot(s.tone, 0.5f);
  EXPECT_TRUE(s.source->isPlaying());
  s.test.Frames(30);
  EXPECT_TRUE(s.source->isPlaying()) << "the longer one-shot still plays";
  // The clips last 30 and 60 frames and overlap; after the first 30 only the longer is left.
  EXPECT_EQ(s.FramesPlaying(), 30);

  s.source->PlayOneShot(s.tone);
  s.test.Frames(5);
  s.source->Stop();
  EXPECT_FALSE(s.source->isPlaying());
  s.test.Frames(1);
  EXPECT_FALSE(s.source->isPlaying());
}

TEST(AudioSource, AssigningAnotherClipStopsTheSourceAndTheSameClipDoesNot) {
  Speaker s;
  s.source->Play();
  s.test.Frames(10);
  s.source->SetClip(s.tone);
  EXPECT_TRUE(s.source->isPlaying());
  EXPECT_GT(s.source->time(), 0.1f);

  s.source->PlayOneShot(s.other);
  // Changing the clip ends the one-shot as well as the main sound, otherwise isPlaying would stay
  // true.
  s.source->SetClip(s.other);
  EXPECT_FALSE(s.source->isPlaying());
  EXPECT_EQ(s.source->time(), 0.0f);
  s.source->Play();
  EXPECT_EQ(s.FramesPlaying(), 30);
}

TEST(AudioSource, VolumeClampsWhenWrittenAndPitchDoesNot) {
  Speaker s;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN has to become 0; it compares false with both bounds, so a clamp built on comparisons alone
  // can let it through.
  for (auto [written, read] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.7f, 1.0f}, {nan, 0.0f}}) {
    s.source->SetVolume(written);
    EXPECT_EQ(s.source->volume(), read) << written;
    AudioListener::SetVolume(written);
    EXPECT_EQ(AudioListener::volume(), read) << written;
  }
  for (float pitch : {-1.0f, 0.0f, 3.0f}) {
    s.source->SetPitch(pitch);
    EXPECT_EQ(s.source->pitch(), pitch);
  }
  // At pitch 0 the sound holds still and goes on being heard as playing.
  s.source->SetPitch(0);
  // Both volumes are 0 after the loop above, and the source still counts as playing: silence is
  // not a stop.
  s.source->Play();
  s.test.Frames(30);
  EXPECT_TRUE(s.source->isPlaying());
  EXPECT_EQ(s.source->time(), 0.0f);
}

/// Starts its object's sound from Awake, which may run before the source's own.
class EarlyStarter : public MonoBehaviour {
 public:
  // Box lists this script before its source and turns playOnAwake off, so only this early call can
  // explain the sound.
  void Awake() { GetComponent<AudioSource>()->Play(); }
};

}  // namespace

COMPONENT(EarlyStarter);

namespace {

TEST(AudioSource, FollowsItsObjectBeingShownHiddenAndDestroyed) {
  TestWorld test({{"scenes/room.yaml", R"(
objects:
  - name: Radio
    components:
      - AudioSource: {clip: sound/tone.wav, loop: true, volume: 3}
  - name: Box
    components:
      - EarlyStarter: {}
      - AudioSource: {clip: sound/tone.wav, playOnAwake: false}
)"}});
  WriteSine(test.data() / "sound/tone.wav", 1000, 1.0, 0.5);
  ASSERT_TRUE(test.Load("room"));
  auto radio = test.Find("Radio")->GetComponent<AudioSource>();
  auto box = test.Find("Box")->GetComponent<AudioSource>();
  // The scene file says 3, so the clamp also covers loaded values.
  EXPECT_EQ(radio->volume(), 1.0f);
  EXPECT_TRUE(radio->isPlaying()) << "it plays on awake";
  EXPECT_TRUE(box->isPlaying()) << "started by a script's Awake";
  test.Frames(30);

  radio->gameObject()->SetActive(false);
  EXPECT_FALSE(radio->isPlaying());
  radio->Play();
  EXPECT_FALSE(radio->isPlaying()) << "a hidden source cannot play";
  EXPECT_TRUE(test.Logged("Cannot play a disabled audio source on Radio"));
  radio->gameObject()->SetActive(true);
  EXPECT_TRUE(radio->isPlaying());
  // Showing the object again plays on awake once more, from the start and not from where hiding
  // cut it off.
  EXPECT_EQ(radio->time(), 0.0f);

  // Box is now halfway through its clip with a one-shot on top, so it is destroyed while two
  // sounds run.
  box->PlayOneShot(radio->clip());
  Destroy(box->gameObject());
  test.Frames(2);
  EXPECT_FALSE(box);
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
