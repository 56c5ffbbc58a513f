// Sounds on cue: the object's own source, four clips at a random pitch on a target, the listener turned
// back up, a sound under a hidden parent, and the level read from a source's spectrum.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/script.h"
#include "presentation/audio/audio_partners.h"
#include "support/script_access.h"

namespace {

using audio_test::SoundWorld;
using test_support::Call;
using test_support::GetField;

// The three components differ in type but answer the same message, so one loop can drive them by
// object name.
TEST(SoundCues, ThePlayersStartTheirOwnSourceAndTheResetTurnsTheListenerUp) {
  SoundWorld w(R"(
  - {name: A, components: [{AudioSource: {clip: sound/sine.wav, playOnAwake: false}}, {PlaySound: {}}]}
  - {name: B, components: [{AudioSource: {clip: sound/sine.wav, playOnAwake: false}}, {PlaySound2: {}}]}
  - {name: C, components: [{AudioSource: {clip: sound/sine.wav, playOnAwake: false}}, {AudioPlayOnObject: {}}]}
  - {name: Reset, components: [{ListenerVolumeReset: {}}]}
)");
  w.test.Frames(1);
  for (const char* name : {"A", "B", "C"}) {
    SCOPED_TRACE(name);
    // Checked first, so that playing afterwards is the message's doing and not the source starting
    // by itself.
    EXPECT_FALSE(w.Source(name)->isPlaying());
    w.test.Find(name)->SendMessage("Play");
    EXPECT_TRUE(w.Source(name)->isPlaying());
  }
  // Silenced first: the world begins with the volume at 1, and the reset would otherwise have
  // nothing to show.
  AudioListener::SetVolume(0);
  Call(w.test.Find("Reset")->GetComponent("ListenerVolumeReset"), "ResetVolume");
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_TRUE(w.test.errors().empty());
}

TEST(SoundCues, TheSoundUnderAHiddenParentWaitsAtDepthEightUntilTheParentShowsAgain) {
  SoundWorld w(R"(
  - name: Nest
    children:
      - name: Chirp
        position: [2, 5, 3]
        components: [{AudioSource: {clip: sound/sine.wav, playOnAwake: false}}, {HideParentAndPlay: {}}]
)");
  // The hiding and the move both happen in this first frame. It hides Nest, and Chirp goes
  // inactive with it as its child.
  w.test.Frames(1);
  const Ref<GameObject> nest = w.test.Find("Nest"), chirp = w.test.Find("Nest/Chirp");
  EXPECT_FALSE(nest->activeSelf());
  EXPECT_FALSE(chirp->activeInHierarchy());
  // Only the depth changes, from 3 to 8; x and y stay as the scene placed them.
  EXPECT_EQ(chirp->transform()->position(), Vector3(2, 5, 8));
  // The parent is shown before the message goes out, so the sound is asked for on an object that
  // is active again.
  nest->SetActive(true);
  chirp->SendMessage("Play");
  EXPECT_TRUE(w.Source("Nest/Chirp")->isPlaying());
}

TEST(RandomPitchSoundPlayer, BendsItsOwnPitchOnlyWithinARangeThatDoesNotTouchOne) {
  struct Case {
    Vector2 range;
    bool bends;
  };
  // What matters is whether a bound equals 1, not whether 1 lies between them: 1 to 1.3 and 0.8 to
  // 1 leave the pitch alone, while 0.9 to 1.2 bends it although 1 is inside. The range 0 to 0 also
  // leaves it alone, rather than setting a pitch of 0.
  for (const Case c :
       {Case{{0, 0}, false}, Case{{1, 1.3f}, false}, Case{{0.8f, 1}, false}, Case{{0.9f, 1.2f}, true}}) {
    SCOPED_TRACE(testing::Message() << c.range.x << ".." << c.range.y);
    SoundWorld w(R"(
  - name: Bell
    components:
      - AudioSource: {playOnAwake: false}
      - RandomPitchSoundPlayer: {clipA: sound/sine.wav, clipC: sound/sine.wav, pitchRange: [)" +
                 std::to_string(c.range.x) + ", " + std::to_string(c.range.y) + "]}\n");
    w.test.Frames(1);
    const Ref<AudioSource> bell = w.Source("Bell");
    // Alternates C, A, C, A, C, the two clips the scene fills in. Several plays let a pitch that
    // strays out of the range, or changes when it should not, show itself.
    for (int i = 0; i < 5; ++i) {
      w.test.Find("Bell")->SendMessage(i % 2 ? "PlayClipA" : "PlayClipC");
      EXPECT_TRUE(bell->isPlaying());
      if (c.bends) {
        EXPECT_GE(bell->pitch(), 0.9f);
        EXPECT_LE(bell->pitch(), 1.2f);
        // The range contains 1, so the bounds alone would also accept a pitch that was left
        // untouched.
        EXPECT_NE(bell->pitch(), 1);
      } else {
        EXPECT_EQ(bell->pitch(), 1);
      }
    }
  }
}

TEST(RandomPitchSoundPlayer, ATargetPlaysTheClipWhileOnlyTheOwnSourceIsBent) {
  SoundWorld w(R"(
  - {name: Horn, components: [{AudioSource: {playOnAwake: false}}]}
  - name: Bell
    components:
      - AudioSource: {playOnAwake: false}
      - RandomPitchSoundPlayer: {clipB: sound/sine.wav, pitchRange: [0.5, 0.6], targetName: Horn}
  - name: Lost
    components:
      - AudioSource: {playOnAwake: false}
      - RandomPitchSoundPlayer: {clipD: sound/sine.wav, targetName: Nobody}
)");
  w.test.Frames(1);
  // The range 0.5 to 0.6 lies well away from 1, so the pitch of each source shows whether it was
  // bent. The clip sounds on Horn, at normal pitch, while the bend lands on Bell, which stays
  // silent.
  w.test.Find("Bell")->SendMessage("PlayClipB");
  EXPECT_TRUE(w.Source("Horn")->isPlaying());
  EXPECT_FALSE(w.Source("Bell")->isPlaying());
  EXPECT_EQ(w.Source("Horn")->pitch(), 1);
  EXPECT_GE(w.Source("Bell")->pitch(), 0.5f);
  EXPECT_LE(w.Source("Bell")->pitch(), 0.6f);

  // Lost has been through its start with a target that does not exist, and this has raised no
  // error so far; the error comes with the play.
  EXPECT_TRUE(w.test.errors().empty());
  w.test.Find("Lost")->SendMessage("PlayClipD");
  EXPECT_EQ(w.test.errors().size(), 1u) << "a target that was not found fails the play";
  // There is no falling back to the component's own source when the named target is missing.
  EXPECT_FALSE(w.Source("Lost")->isPlaying());
}

TEST(AudioSpectrumReader, ReadsTheLogarithmOfBin253AndSilenceAsMinusInfinity) {
  // Bin k of 256 is centred on k x rate / 512 Hz.
  const double bin253 = 253.0 * AudioSettings::outputSampleRate() / 512;
  // For the High case the expected level is ln(0.5) + 10, about 9.31, which counts as loud.
  struct Case {
    const char* clip;
    float level;  // ln(amplitude at bin 253) + 10
    int loud;
  };
  // High puts a sine on the very bin being read, Low puts one at bin 20, and Quiet has a source
  // without a clip. The two clips loop so that there is sound in every frame.
  SoundWorld w(R"(
  - {name: High, components: [{AudioSource: {clip: sound/high.wav, loop: true}}, {AudioSpectrumReader: {}}]}
  - {name: Low, components: [{AudioSource: {clip: sound/sine.wav, loop: true}}, {AudioSpectrumReader: {}}]}
  - {name: Quiet, components: [{AudioSource: {}}, {AudioSpectrumReader: {}}]}
)",
               "[0, 0, 9]", {{"sound/high.wav", bin253, 0.5f}});
  // Gives the sources a few frames to play before the levels are read.
  w.test.Frames(5);
  for (const Case c : {Case{"High", std::log(0.5f) + 10, 1}, Case{"Quiet", -INFINITY, 0}}) {
    SCOPED_TRACE(c.clip);
    const Ref<Component> reader = w.test.Find(c.clip)->GetComponent("AudioSpectrumReader");
    // The logarithm of an empty bin is infinite, and the difference of two infinities is not a
    // number, so this case is checked apart from the one with a tolerance.
    if (std::isinf(c.level)) {
      EXPECT_TRUE(std::isinf(GetField(reader, "level").AsFloat()));
    } else {
      EXPECT_NEAR(GetField(reader, "level").AsFloat(), c.level, 0.05f);
    }
    EXPECT_EQ(GetField(reader, "loud").AsInt(), c.loud);
  }
  // A sine far below that bin leaves it all but empty: the level is far below the loud mark.
  EXPECT_LT(GetField(w.test.Find("Low")->GetComponent("AudioSpectrumReader"), "level").AsFloat(), 1);
  // Together with High this brackets the loud mark: a level below 1 is not loud, one of about 9.31
  // is.
  EXPECT_EQ(GetField(w.test.Find("Low")->GetComponent("AudioSpectrumReader"), "loud").AsInt(), 0);
}

}  // namespace
