// The two music objects over time: fades, switches, the hold for the alternate music, the restart after
// silence, and music that outlives a scene load.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "presentation/music/music_crossfader.h"
#include "support/player_hub.h"
#include "support/test_world.h"

namespace {

using presentation::MusicCrossfader;
using test_support::TestWorld;

constexpr float kFrame = 1.0f / 60;

Ref<AudioClip> Silence(const char* name) { return AudioClip::Create(name, 44100 * 30, 1, 44100, false); }

/// The player as the game has it, with what it keeps: its two music players among it.
std::string PlayerScene(std::string_view objects = "") {
  return "objects:\n" + test_support::PlayerHub("", "  ", false, test_support::StillViewer()) +
         test_support::Player() + std::string(objects);
}

struct Music {
  TestWorld test{{"scenes/music.yaml", PlayerScene()}};
  Ref<player::PlayerController> player;
  Ref<AudioClip> theme = Silence("theme"), other = Silence("other");

  Music() {
    EXPECT_TRUE(test.Load("music"));
    player = test.Find(names::PlayerObject)->GetComponent<player::PlayerController>();
  }

  struct Object {
    Ref<AudioSource> source;
    Ref<MusicCrossfader> fader;
  };
  /// One of the kept music players, given its clip before it starts.
  Object Take(std::string_view name, Ref<AudioClip> clip) {
    Ref<GameObject> object = test.Find(name);
    Object taken{object->GetComponent<AudioSource>(), object->GetComponent<MusicCrossfader>()};
    taken.fader->clip = clip;
    return taken;
  }
  /// Brings an object to steady playing at the target volume through an immediate switch.
  void StartPlaying(const Object& o) {
    o.fader->PlayClip(o.fader->clip, true, true);
    o.fader->playing = true;
    o.source->SetVolume(o.fader->targetVolume);
  }
  int FramesUntil(const std::function<bool()>& done, int limit = 100000) {
    int frames = 0;
    while (!done() && frames < limit) test.Frames(1), ++frames;
    return frames;
  }
};

TEST(MusicCrossfader, StartsIdleWithItsClipSetAndSilentUntilTheRestartDelay) {
  Music m;
  auto a = m.Take(names::MusicObjectA, m.theme);
  a.fader->restartDelay = 2;
  m.test.Frames(1);
  EXPECT_EQ(a.source->clip(), m.theme);
  EXPECT_FALSE(a.source->isPlaying());
  EXPECT_EQ(a.fader->player, m.player);
  // The clip starts on the first frame whose silence passes two seconds, then fades in from 0.
  const int frames = m.FramesUntil([&] { return a.source->isPlaying(); });
  EXPECT_NEAR((frames + 1) * kFrame, 2.0f, 2 * kFrame);
  EXPECT_TRUE(a.fader->playing);
  EXPECT_EQ(a.fader->silenceTimer, 0.0f);
  m.test.Seconds(2);
  // Two seconds cover 1 - e^-1 of the way with a time constant of two seconds.
  EXPECT_NEAR(a.source->volume(), 0.47f * 0.632f, 0.004f);
  m.test.Seconds(20);
  EXPECT_NEAR(a.source->volume(), 0.47f, 1e-4f);
}

TEST(MusicCrossfader, ASwitchFadesOutInTwoAndAQuarterSecondsThenBringsTheNewClip) {
  Music m;
  auto a = m.Take(names::MusicObjectA, m.theme);
  a.fader->restartDelay = 1;
  m.test.Frames(1);
  m.StartPlaying(a);
  m.player->altMusicActive = true;  // a switch lowers the alternate-music flag
  a.fader->PlayClip(m.other, false, false);
  m.player->altMusicActive = false;
  EXPECT_TRUE(a.fader->fadingOut);
  a.fader->PlayClip(m.other, false, false);  // the same clip again changes nothing
  const int fadeFrames = m.FramesUntil([&] { return a.source->volume() <= 0; });
  EXPECT_NEAR(fadeFrames * kFrame, 2.35f, 1.5f * kFrame);
  EXPECT_FALSE(a.fader->fadingOut);
  EXPECT_FALSE(a.fader->playing);
  EXPECT_EQ(a.source->clip(), m.theme);  // the old clip, silent, until the wait is over
  const int silentFrames = m.FramesUntil([&] { return a.fader->playing; });
  EXPECT_NEAR(silentFrames * kFrame, 1.0f, 1.5f * kFrame);
  EXPECT_EQ(a.source->clip(), m.other);
  EXPECT_TRUE(a.source->isPlaying());
  EXPECT_NEAR(a.source->time(), kFrame, 1e-4f);  // from its beginning, one frame ago
}

TEST(MusicCrossfader, SwitchesThatChangeNothingOrCutAtOnce) {
  Music m;
  auto a = m.Take(names::MusicObjectA, m.theme);
  m.test.Frames(1);

  // The clip already set, without force: not even the alternate-music flag moves.
  m.player->altMusicActive = true;
  a.fader->PlayClip(m.theme, false, true);
  EXPECT_TRUE(m.player->altMusicActive);
  EXPECT_FALSE(a.fader->fadingOut);
  EXPECT_FALSE(a.source->isPlaying());
  m.player->altMusicActive = false;

  // An immediate switch while idle plays the new clip at full volume, and it stays there.
  a.fader->PlayClip(m.other, false, true);
  EXPECT_TRUE(a.source->isPlaying());
  EXPECT_EQ(a.source->clip(), m.other);
  EXPECT_EQ(a.source->volume(), 1.0f);
  m.test.Seconds(3);
  EXPECT_EQ(a.source->volume(), 1.0f);
  EXPECT_FALSE(a.fader->fadingOut);

  // The clip the source already holds is not restarted, and its volume is left alone.
  const float position = a.source->time();
  a.source->SetVolume(0.3f);
  m.player->altMusicActive = true;
  a.fader->PlayClip(m.other, true, true);
  EXPECT_EQ(a.source->time(), position);
  EXPECT_EQ(a.source->volume(), 0.3f);
  EXPECT_FALSE(a.fader->fadingOut);
  EXPECT_FALSE(m.player->altMusicActive);

  // While playing, a cut to another clip eases from full volume back down to the target.
  a.fader->playing = true;
  a.fader->PlayClip(m.theme, false, true);
  EXPECT_EQ(a.source->volume(), 1.0f);
  m.test.Seconds(2);
  EXPECT_NEAR(a.source->volume(), 0.47f + 0.53f * 0.368f, 0.004f);
}

TEST(MusicCrossfader, TheAlternateMusicHoldsObjectASilentButNeverObjectB) {
  Music m;
  auto a = m.Take(names::MusicObjectA, m.theme);
  auto b = m.Take(names::MusicObjectB, m.other);
  a.fader->restartDelay = 1;
  m.test.Frames(1);
  m.StartPlaying(a);
  m.StartPlaying(b);
  m.player->altMusicActive = true;
  m.test.Seconds(10);
  EXPECT_EQ(a.source->volume(), 0.0f);
  EXPECT_TRUE(a.fader->fadingOut);  // held, not idle: no restart however long it lasts
  EXPECT_EQ(a.fader->silenceTimer, 0.0f);
  EXPECT_NEAR(b.source->volume(), 0.47f, 1e-4f);

  // A switch on B lowers the flag; A then comes back after its full silence wait.
  b.fader->PlayClip(m.theme, false, false);
  EXPECT_FALSE(m.player->altMusicActive);
  m.test.Frames(1);
  EXPECT_FALSE(a.fader->fadingOut);
  const int frames = m.FramesUntil([&] { return a.fader->playing; });
  EXPECT_NEAR(frames * kFrame, 1.0f, 1.5f * kFrame);
  EXPECT_TRUE(a.source->isPlaying());
}

TEST(MusicCrossfader, ARaisedTargetIsApproachedAndADisabledObjectFadesAndStaysSilent) {
  Music m;
  auto a = m.Take(names::MusicObjectA, m.theme);
  a.fader->restartDelay = 0;
  m.test.Frames(1);
  m.StartPlaying(a);
  a.fader->targetVolume = 1;
  m.test.Seconds(2);
  EXPECT_NEAR(a.source->volume(), 1 - 0.53f * 0.368f, 0.004f);

  a.fader->musicEnabled = false;
  m.test.Seconds(10);
  EXPECT_EQ(a.source->volume(), 0.0f);
  EXPECT_FALSE(a.fader->playing);
  EXPECT_EQ(a.fader->silenceTimer, 0.0f);
  // Enabled again with no delay: the clip restarts on the first idle frame.
  a.fader->musicEnabled = true;
  m.test.Frames(1);
  EXPECT_TRUE(a.fader->playing);
  EXPECT_TRUE(a.source->isPlaying());
}

TEST(MusicCrossfader, StopAndClearSilencesAPlayingObjectForGoodAndAnIdleOneUntilTheWait) {
  Music m;
  auto a = m.Take(names::MusicObjectA, m.theme);
  auto b = m.Take(names::MusicObjectB, m.other);
  b.fader->restartDelay = 1;
  m.test.Frames(1);
  m.StartPlaying(a);
  a.fader->StopAndClear();
  b.fader->StopAndClear();
  EXPECT_FALSE(a.source->clip());
  EXPECT_FALSE(a.source->isPlaying());
  m.test.Seconds(5);
  EXPECT_FALSE(a.source->isPlaying());
  EXPECT_TRUE(a.fader->playing);
  EXPECT_EQ(b.source->clip(), m.other);  // the idle object restarted its own clip
  EXPECT_TRUE(b.source->isPlaying());
}

TEST(MusicCrossfader, AMissingPlayerEndsTheStepsThatNeedIt) {
  TestWorld test;
  Ref<GameObject> object = GameObject::Create(names::MusicObjectA);
  Ref<AudioSource> source = object->AddComponent<AudioSource>();
  Ref<MusicCrossfader> fader = object->AddComponent<MusicCrossfader>();
  Ref<AudioClip> theme = Silence("theme");
  fader->clip = theme;
  test.Frames(1);
  EXPECT_EQ(source->clip(), theme);  // set before the player was looked for
  EXPECT_FALSE(test.errors().empty());
  test.ClearLog();
  test.Frames(10);  // idle steps do not read the player
  EXPECT_TRUE(test.errors().empty());
  fader->playing = true;
  test.Frames(1);
  EXPECT_FALSE(test.errors().empty());
}

TEST(PersistentMusic, StartsAtOnceRisesByAHundredthAFrameAndOutlivesALoad) {
  TestWorld test({{"scenes/first.yaml", PlayerScene(R"(
  - name: Gramophone
    components:
      - AudioSource: {volume: 0, loop: true, playOnAwake: false}
      - PersistentMusic: {clip: sound/theme.wav}
)")},
                  {"scenes/second.yaml", "objects:\n  - name: Stage\n"}});
  audio_test::WriteSine(test.data() / "sound/theme.wav", 440, 1.0, 0.5);
  ASSERT_TRUE(test.Load("first"));
  Ref<AudioSource> source = test.Find("Gramophone")->GetComponent<AudioSource>();
  test.Frames(1);  // Start, then the first frame plays the source
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->clip());
  EXPECT_EQ(source->volume(), 0.0f);
  test.Frames(20);
  EXPECT_NEAR(source->volume(), 0.2f, 1e-4f);

  ASSERT_TRUE(test.Load("second"));
  ASSERT_TRUE(test.Find("Gramophone"));
  ASSERT_TRUE(test.Find(names::PlayerObject)) << "the player keeps itself, as in the game";
  EXPECT_TRUE(source->isPlaying());
  test.Frames(40);
  // 0.47 is passed by less than a step and kept.
  EXPECT_GE(source->volume(), 0.47f);
  EXPECT_LT(source->volume(), 0.48f);
  const float kept = source->volume();
  test.Frames(10);
  EXPECT_EQ(source->volume(), kept);
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

TEST(PersistentMusic, ASourceAlreadyAboveTheTargetKeepsItsVolume) {
  TestWorld test({{"scenes/first.yaml", PlayerScene(R"(
  - name: Gramophone
    components: [{AudioSource: {volume: 0.8}}, {PersistentMusic: {}}]
)")}});
  ASSERT_TRUE(test.Load("first"));
  const Ref<AudioSource> source = test.Find("Gramophone")->GetComponent<AudioSource>();
  test.Frames(30);
  EXPECT_EQ(source->volume(), 0.8f);
}

}  // namespace
