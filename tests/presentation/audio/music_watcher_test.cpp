// The music watcher on the first music object's clip, and the audio mixer moved to a snapshot as a scene
// starts, heard in what the engine's mixer puts out.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "presentation/audio/audio_partners.h"
#include "presentation/music/music_crossfader.h"
#include "support/script_access.h"

namespace {

using audio_test::Mix;
using audio_test::Rms;
using audio_test::SoundWorld;
using test_support::GetField;

// Root mean square of a sine of amplitude 0.8: 0.8 / 1.414, about 0.566. This is the level
// expected with the music group at 0 dB.
const double kFullRms = 0.8 / std::sqrt(2.0);

// Secret starts inactive, so its being active later can be put down to the watcher. The threshold
// of 3 s is what the listening times in the second test are built around.
const char* kWatcher = R"(
  - {name: Secret, active: false}
  - name: Jukebox
    components:
      - Animator: {controller: animation/jukebox.controller.yaml}
      - MusicClipWatcher: {watchedClip: sound/song.wav, revealObject: Secret, revealAfter: 3}
)";
// The animator rests in Idle until the watcher asks for another state, which lets the first test
// tell "nothing happened yet" from the off state.
constexpr const char* kJukebox =
    "states:\n  - {name: Idle}\n  - {name: WatcherOnState}\n  - {name: WatcherOffState}\n";

// Both music objects start on the sine, so the watched clip is not on at first. The song lasts
// twenty seconds and does not run out during a test.
struct Jukebox : SoundWorld {
  Jukebox()
      : SoundWorld(kWatcher, "[0, 0, 9]", {{"sound/song.wav", audio_test::kBinHertz * 2, 0.8f, 20}},
                   {{"animation/jukebox.controller.yaml", kJukebox}},
                   audio_test::MusicPlaying("MusicObjectA", "sound/sine.wav") +
                       audio_test::MusicPlaying("MusicObjectB", "sound/sine.wav")) {}
  Ref<Component> watcher() { return test.Find("Jukebox")->GetComponent("MusicClipWatcher"); }
  std::string state() {
    return test.Find("Jukebox")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name;
  }
  // Changes the clip on the source alone and leaves the crossfader's own clip as it was, so the
  // watcher's response here follows from the source. Resource names go without the extension that
  // scene files use.
  void Put(const char* clip) {
    const Ref<AudioSource> music = Source("MusicObjectA");
    music->SetClip(Resources::Load<AudioClip>(clip));
    music->Play();
  }
};

TEST(MusicClipWatcher, TheWatchedClipComingOnPlaysTheOnStateAndStopsTheSecondMusicOnce) {
  Jukebox w;
  w.test.Frames(2);
  EXPECT_EQ(w.state(), "Idle");
  w.Put("sound/song");
  w.test.Frames(1);
  EXPECT_EQ(w.state(), "WatcherOnState");
  EXPECT_FALSE(w.Source("MusicObjectB")->isPlaying());
  EXPECT_TRUE(GetField(w.watcher(), "active").AsBool());
  // Restarted by hand while the watched clip is still on. A watcher that stopped the second music
  // on every frame, rather than on the change, would silence it again within these ten frames.
  w.Source("MusicObjectB")->Play();
  w.test.Frames(10);
  EXPECT_TRUE(w.Source("MusicObjectB")->isPlaying()) << "only as the clip comes on";

  w.Put("sound/sine");
  w.test.Frames(1);
  EXPECT_EQ(w.state(), "WatcherOffState");
  EXPECT_FALSE(GetField(w.watcher(), "active").AsBool());
  // More frames on the other clip must neither leave the off state nor touch the second music.
  w.test.Frames(10);
  EXPECT_EQ(w.state(), "WatcherOffState");
  EXPECT_TRUE(w.Source("MusicObjectB")->isPlaying());
}

TEST(MusicClipWatcher, AudibleMusicOfAnyClipCountsAndRevealsTheObjectOnlyWhileUncovered) {
  Jukebox w;
  const Ref<Component> watcher = w.watcher();
  w.test.Seconds(2);  // the other clip, at full volume
  // The time counts although the clip is not the watched one. The tolerance of 0.05 s is three
  // frames.
  EXPECT_NEAR(GetField(watcher, "listenTime").AsFloat(), 2, 0.05f);
  const Ref<presentation::MusicCrossfader> crossfader =
      w.test.Find("MusicObjectA")->GetComponent<presentation::MusicCrossfader>();
  // The target and the source's actual volume are lowered together, and later raised together, so
  // that they agree for the whole stretch.
  crossfader->targetVolume = 0.5f;
  w.Source("MusicObjectA")->SetVolume(0.5f);
  w.test.Seconds(1);
  EXPECT_NEAR(GetField(watcher, "listenTime").AsFloat(), 2, 0.05f) << "half volume is not heard";
  crossfader->targetVolume = 1;
  w.Source("MusicObjectA")->SetVolume(1);
  // Listening goes on with another clip: about 2 s of the sine plus 2 s of the song make 4 s, past
  // the 3 s threshold.
  w.Put("sound/song");
  const Ref<Image> cover = w.test.Find("OverlayObject")->GetComponent<Image>();
  // Covered before the threshold is crossed, so the reveal falls due while the cover is up and has
  // to wait.
  cover->SetEnabled(true);
  w.test.Seconds(2);
  EXPECT_GT(GetField(watcher, "listenTime").AsFloat(), 3);
  EXPECT_FALSE(w.test.Find("Secret")->activeSelf()) << "not under the cover";
  cover->SetEnabled(false);
  // One frame is enough: the time gathered under the cover was kept, not started over.
  w.test.Frames(1);
  EXPECT_TRUE(w.test.Find("Secret")->activeSelf());
  w.Put("sound/sine");
  w.test.Frames(5);
  EXPECT_TRUE(w.test.Find("Secret")->activeSelf()) << "never hidden again";
}

// The levels are decibels of the Music group. The three snapshots lie far apart, so the level
// reached tells which one was chosen.
constexpr const char* kMixer = R"(groups:
  Master: {}
  Music: {parent: Master}
snapshots:
  Day: {Music: 0}
  Dusk: {Music: -20}
  FlaggedSnapshot: {Music: -80}
)";

TEST(MixerSnapshotSwitcher, MovesTheMixerOverTwoSecondsToTheSnapshotThatProgressChooses) {
  struct Case {
    const char* settings;
    int flag, gate;
    float decibels;  // of the music group once the scene has run three seconds
  };
  // In order: no condition, so Dusk; Gate is 2 as asked, so Dusk; Gate is 1, so the mixer stays at
  // 0 dB; the flag is set, so FlaggedSnapshot wins although Gate does not match.
  const Case cases[] = {
      {"snapshot: sound/mixer.yaml#Dusk", 0, 0, -20},
      {"snapshot: sound/mixer.yaml#Dusk, conditionKey: Gate, conditionValue: 2", 0, 2, -20},
      {"snapshot: sound/mixer.yaml#Dusk, conditionKey: Gate, conditionValue: 2", 0, 1, 0},
      {"snapshot: sound/mixer.yaml#Dusk, conditionKey: Gate, conditionValue: 2", 1, 1, -80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.settings << ", flag " << c.flag << ", gate " << c.gate);
    // The band's clip loops because the measuring goes on past the four seconds that the sine
    // lasts.
    SoundWorld w(std::string(R"(
  - name: Band
    components: [{AudioSource: {clip: sound/sine.wav, loop: true, outputAudioMixerGroup: sound/mixer.yaml#Music}}]
  - name: Mood
    components: [{MixerSnapshotSwitcher: {mixer: sound/mixer.yaml, )") +
                     c.settings + "}}]\n",
                 "[0, 0, 9]", {}, {{"sound/mixer.yaml", kMixer}});
    // The store hangs on the player, which exists once the world is built. Reload keeps both, so
    // the scene starts again with these values in place.
    w.player->store->SetInt("SnapshotFlagKey", c.flag);
    w.player->store->SetInt("Gate", c.gate);
    ASSERT_TRUE(w.Reload());
    // Fetched after the reload, from the Band of the visit under test.
    const Ref<AudioMixerGroup> music = w.Source("Band")->outputAudioMixerGroup();
    w.test.Seconds(1);
    // The move is even in decibels, not in amplitude: on the way to -20 the group stands near -10
    // after one of two seconds, and on the way to -80 near -40.
    EXPECT_NEAR(music->volume(), c.decibels / 2, 0.5f) << "half way after a second";
    w.test.Seconds(2);
    EXPECT_FLOAT_EQ(music->volume(), c.decibels);
    // This first stretch is dropped, so the level is measured on what comes after it.
    Mix(w.test, 2);
    // Decibels become an amplitude factor of 10^(dB / 20): -20 dB gives 0.1 and a level of about
    // 0.057, while -80 dB gives 0.0001, which the tolerance cannot tell from silence.
    EXPECT_NEAR(Rms(Mix(w.test, 10), 0), kFullRms * std::pow(10.0, c.decibels / 20), 1e-3);
    EXPECT_TRUE(w.test.errors().empty());
  }
}

}  // namespace
