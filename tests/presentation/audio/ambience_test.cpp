// Sound that follows the character, heard in what the engine's mixer puts out: an ambience that falls
// away with distance or with the screen cover, gated by progress or played once per save; a sound that
// falls with height; and a prop the character pushes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation.h"
#include "engine/audio/audio.h"
#include "engine/input/input_feed.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "presentation/audio/audio_partners.h"
#include "support/script_access.h"

namespace {

using audio_test::Mix;
using audio_test::Rms;
using audio_test::SoundWorld;
using test_support::GetField;
using test_support::SetField;

constexpr float kFrame = 1.0f / 60;
/// The mixed level of the 0.8 sine at full volume.
const double kFullRms = 0.8 / std::sqrt(2.0);

std::string Ambience(const std::string& settings) {
  return R"(
  - name: Brook
    components:
      - AudioSource: {clip: sound/sine.wav, loop: true, playOnAwake: false}
      - AmbienceMixer: {)" +
         settings + "}\n";
}

/// The mixed level over a sixth of a second, as a share of the sine at full volume.
double Heard(SoundWorld& w) { return Rms(Mix(w.test, 10), 0) / kFullRms; }

TEST(AmbienceMixer, TheMixedLevelFallsWithTheCharactersDistanceToNothingAtEightUnits) {
  struct Case {
    float x, y;  // of the player; the emitter stands at the origin, and depth does not count
    const char* scale;
    double heard;  // 0.8 - distance / 10, times the scale
  };
  for (const Case c : {Case{0, 0, "1", 0.8}, Case{3, 0, "1", 0.5}, Case{0, -3, "1", 0.5},
                       Case{3, 4, "1", 0.3}, Case{3, 0, "0.5", 0.25}, Case{10, 0, "1", 0}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " x " << c.scale);
    SoundWorld w(Ambience(std::string("volumeScale: ") + c.scale),
                 "[" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", 9]");
    w.test.Seconds(9);  // a time constant of one second
    EXPECT_NEAR(Heard(w), c.heard, 2e-3);
    EXPECT_NEAR(GetField(w.test.Find("Brook")->GetComponent("AmbienceMixer"), "distance").AsFloat(),
                std::hypot(c.x, c.y), 1e-4);
  }
}

TEST(AmbienceMixer, EasesAfterTheCharacterWithATimeConstantOfOneSecond) {
  SoundWorld w(Ambience(""), "[0, 0, 9]");
  w.test.Seconds(9);
  EXPECT_NEAR(Heard(w), 0.8, 2e-3);
  w.player->transform()->SetPosition({5, 0, 9});  // level 0.3
  w.test.Seconds(1);
  // After a second 1/e of the gap is left.
  EXPECT_NEAR(w.Source("Brook")->volume(), 0.3 + 0.5 * std::exp(-1.0), 0.01);
  w.test.Seconds(8);
  EXPECT_NEAR(Heard(w), 0.3, 2e-3);
}

TEST(AmbienceMixer, ProgressFlagsGateItAndAFailedConditionSilencesAllButAPlayOnceAmbience) {
  SoundWorld w(Ambience("requiredKey: Thaw, secondRequiredKey: Spring") + R"(
  - name: Loose
    components:
      - AudioSource: {clip: sound/sine.wav, loop: true}
      - AmbienceMixer: {secondRequiredKey: Never}
)");
  w.test.Seconds(3);
  EXPECT_EQ(w.Source("Brook")->volume(), 0);
  EXPECT_GT(w.Source("Loose")->volume(), 0.7f) << "with no first key the second is ignored";
  w.player->store->SetInt("Thaw", 1);
  w.test.Seconds(1);
  EXPECT_EQ(w.Source("Brook")->volume(), 0) << "both keys must hold";
  w.player->store->SetInt("Spring", 1);
  w.test.Seconds(9);
  w.test.Find("Loose")->SetActive(false);
  EXPECT_NEAR(Heard(w), 0.8, 2e-3);
  w.player->store->SetInt("Spring", 0);
  w.test.Frames(1);
  EXPECT_EQ(w.Source("Brook")->volume(), 0) << "silenced at once";
}

TEST(AmbienceMixer, APlayOnceAmbiencePlaysOncePerSaveAndKeepsItsVolumeWhenGatedOff) {
  const std::string once = "playOnce: true, coverMode: true, requiredKey: Thaw";
  SoundWorld w(Ambience(once));
  w.test.Frames(1);  // a visit before the thaw, resumed from elsewhere
  w.player->store->SetString(std::string(names::ResumeScene), "Meadow");
  w.player->store->SetInt("Thaw", 1);
  ASSERT_TRUE(w.Reload());
  w.test.Frames(1);
  EXPECT_TRUE(w.Source("Brook")->isPlaying());
  EXPECT_EQ(w.Source("Brook")->volume(), 1) << "not silenced at the start";
  EXPECT_EQ(w.player->store->GetInt("MeadowBrookAmbienceOnceSuffix"), 1);
  w.player->store->SetInt("Thaw", 0);
  w.test.Frames(5);
  EXPECT_EQ(w.Source("Brook")->volume(), 1) << "a failed condition leaves a play-once volume";

  // The next visit of the same save plays nothing at the start.
  ASSERT_TRUE(w.Reload());
  w.test.Frames(5);
  EXPECT_FALSE(w.Source("Brook")->isPlaying());
}

TEST(AmbienceMixer, ADistanceAmbienceStartsOnItsFirstFrameEvenWhenItsOnceKeyIsSpent) {
  SoundWorld w(Ambience("playOnce: true"), "[3, 0, 9]");
  w.player->store->SetInt("BrookAmbienceOnceSuffix", 1);
  ASSERT_TRUE(w.Reload());
  w.test.Frames(1);
  EXPECT_TRUE(w.Source("Brook")->isPlaying()) << "started by the distance mode, not by the start";
  EXPECT_TRUE(GetField(w.test.Find("Brook")->GetComponent("AmbienceMixer"), "started").AsBool());
}

TEST(AmbienceMixer, InCoverModeItFadesOutUnderTheCoverAndBackInWhenItLifts) {
  SoundWorld w(Ambience("coverMode: true, coverActive: true, coverVolume: 0.6"));
  const Ref<Image> cover = w.test.Find("OverlayObject")->GetComponent<Image>();
  w.test.Frames(1);
  EXPECT_TRUE(w.Source("Brook")->isPlaying()) << "the cover is down: it plays";
  w.test.Seconds(5);
  EXPECT_NEAR(Heard(w), 0.6, 2e-3);
  cover->SetEnabled(true);
  w.test.Seconds(5);
  EXPECT_NEAR(Heard(w), 0, 2e-3);
  cover->SetEnabled(false);
  w.test.Seconds(0.5);
  // Half a second at twice the rate: 1 - 1/e of the way back.
  EXPECT_NEAR(w.Source("Brook")->volume(), 0.6 * (1 - std::exp(-1.0)), 0.01);

  SetField(w.test.Find("Brook")->GetComponent("AmbienceMixer"), "coverActive", false);
  cover->SetEnabled(true);
  const float held = w.Source("Brook")->volume();
  w.test.Seconds(1);
  EXPECT_EQ(w.Source("Brook")->volume(), held) << "the cover is not consulted";
}

TEST(DistanceVolumeSound, PlaysQuieterTheFurtherTheCharacterIsAboveOrBelowAndReplaysItsAnimation) {
  SoundWorld w(
      R"(
  - name: Bell
    position: [0, 4, 0]
    components:
      - Animation: {clip: animation/ring.clip.yaml, playAutomatically: false}
      - AudioSource: {clip: sound/sine.wav, playOnAwake: false}
      - DistanceVolumeSound: {delay: 1, animationName: ring}
)",
      "[0, 0, 9]", {},
      {{"animation/ring.clip.yaml",
        "length: 0.5\ncurves:\n  - property: Transform.localScale.y\n    keys: [[0, 1], [0.5, 2]]\n"}});
  const Ref<Animation> ring = w.test.Find("Bell")->GetComponent<Animation>();
  int plays = 0;
  bool playing = false;
  for (int frame = 0; frame < 210; ++frame) {  // 3.5 s
    w.test.Frames(1);
    if (ring->isPlaying() && !playing) ++plays;
    playing = ring->isPlaying();
  }
  EXPECT_EQ(plays, 3) << "at 1, 2 and 3 s";

  struct Case {
    float playerY, volume;
  };
  for (const Case c : {Case{0, 0.25f}, Case{4, 0.5f}, Case{8, 0.25f}, Case{12, 0}, Case{20, 0}}) {
    SCOPED_TRACE(c.playerY);
    w.player->transform()->SetPosition({0, c.playerY, 9});
    w.test.Find("Bell")->SendMessage("PlaySound");
    const Ref<AudioSource> bell = w.Source("Bell");
    EXPECT_NEAR(bell->volume(), c.volume, 1e-6f);
    EXPECT_GE(bell->pitch(), 0.4f);
    EXPECT_LE(bell->pitch(), 0.8f);
    EXPECT_TRUE(bell->isPlaying());
  }
}

TEST(DistanceVolumeSound, ARandomDelayIsAWholeNumberOfSecondsUpToFour) {
  SoundWorld w(R"(
  - {name: Bell, components: [{AudioSource: {}}, {DistanceVolumeSound: {delay: 0.5, randomDelay: true}}]}
)");
  w.test.Frames(1);
  const float delay = GetField(w.test.Find("Bell")->GetComponent("DistanceVolumeSound"), "delay").AsFloat();
  EXPECT_EQ(delay, std::round(delay));
  EXPECT_GE(delay, 0);
  EXPECT_LE(delay, 4);
}

// A crate on the floor beside the player, and a wide chest whose top the player can stand on.
const char* kCrates = R"(
  - {name: Room}
  - name: Floor
    position: [0, -0.5, 9]
    components: [{BoxCollider: {size: [100, 1, 4]}}]
  - name: Crate
    position: [1, 0.5, 9]
    components:
      - BoxCollider: {size: [1, 1, 1]}
      - AudioSource: {clip: sound/sine.wav, loop: true}
      - PushableSlidingProp: {pushFactor: 1.5, damping: 0.1, minX: -5, maxX: 5}
  - name: Chest
    position: [-20, 0.5, 9]
    components:
      - BoxCollider: {size: [6, 1, 1]}
      - AudioSource: {clip: sound/sine.wav, loop: true}
      - PushableSlidingProp: {pushFactor: 1.5, damping: 0.1, minX: -30, maxX: -10}
)";

float Speed(const Ref<GameObject>& prop) {
  return GetField(prop->GetComponent("PushableSlidingProp"), "speed").AsFloat();
}

TEST(PushableSlidingProp, PushedFromTheSideItSlidesSoundsItsSpeedAndBouncesBackAtALimit) {
  SoundWorld w(kCrates, "[0, 0, 9]", {}, {}, "", "Room");
  const Ref<GameObject> crate = w.test.Find("Crate");
  w.test.Seconds(0.5);  // standing on the floor
  ASSERT_EQ(Speed(crate), 0);

  // Walking into it: a quarter second from the first frame of the push, the character pressing on.
  InputFeed::KeyDown(KeyCode::RightArrow);
  int frames = 0;
  while (Speed(crate) == 0 && frames < 60) w.test.Frames(1), ++frames;
  ASSERT_LT(frames, 60) << "the walk reached the crate";
  w.test.Frames(14);
  const float speed = Speed(crate);
  EXPECT_NEAR(speed, 1.5 * (1 - std::exp(-0.1 * 0.25)) / 0.1, 0.005f)
      << "push 1.5 a second less a tenth of it";
  EXPECT_NEAR(w.Source("Crate")->pitch(), speed / 20 + 0.7f, 1e-5f);
  EXPECT_NEAR(w.Source("Crate")->volume(), speed * 0.5f, 1e-5f);
  EXPECT_GT(crate->transform()->position().x, 1.04f);

  // A jump against it does not push: in the air its speed only falls.
  InputFeed::KeyDown(KeyCode::W);
  bool flew = false;
  for (int frame = 0; frame < 30; ++frame) {
    const float before = Speed(crate);
    w.test.Frames(1);
    if (frame == 3) InputFeed::KeyUp(KeyCode::W);
    if (!w.player->isJumping) continue;
    flew = true;
    EXPECT_LE(Speed(crate), before) << frame;
  }
  EXPECT_TRUE(flew);
  InputFeed::KeyUp(KeyCode::RightArrow);

  // Past the limit at 2 a second: back on the limit at -1, and a frame's travel to the left.
  crate->transform()->SetPosition({5.1f, 0.5f, 9});
  SetField(crate->GetComponent("PushableSlidingProp"), "speed", 2.0f);
  w.test.Frames(1);
  EXPECT_FLOAT_EQ(Speed(crate), -1);
  EXPECT_NEAR(crate->transform()->position().x, 5 - kFrame, 1e-5f);
  EXPECT_NEAR(w.Source("Crate")->pitch(), 0.75f, 1e-6f);
  EXPECT_NEAR(w.Source("Crate")->volume(), 0.5f, 1e-6f);
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(PushableSlidingProp, StandingOnItAndWalkingDoesNotPush) {
  SoundWorld w(kCrates, "[-20, 1, 9]", {}, {}, "", "Room");
  const Ref<GameObject> chest = w.test.Find("Chest");
  w.test.Seconds(0.5);
  ASSERT_EQ(w.player->lastCollisionObject, chest) << "the player stands on the chest";
  InputFeed::KeyDown(KeyCode::RightArrow);
  w.test.Seconds(0.3);
  InputFeed::KeyUp(KeyCode::RightArrow);
  EXPECT_GT(w.player->transform()->position().x, -19.5f) << "the player walked on it";
  EXPECT_EQ(Speed(chest), 0);
  EXPECT_EQ(chest->transform()->position().x, -20);
}

}  // namespace
