// Screen overlays that show themselves, beside the real player and its kept HUD: a caption that fades in and
// out once for a player on its side, an overlay kept across loads until the end scene, and the closing
// overlay after a scene's sequence.

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/fixtures.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "engine/ui/gui_texture.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/still_clip.h"
#include "support/test_world.h"

namespace {

using test_support::TestWorld;

/// The ground the player stands on, at x 0: the captions' tests put their thresholds there.
constexpr const char* kGround = R"(  - name: Ground
    position: [0, 2, 9]
    components: [{BoxCollider: {size: [100, 1, 4]}}])";

/// The closing overlay's animator, which the overlay switches on.
constexpr const char* kPopController = R"(
parameters: [{name: HudShowBool, type: Bool}]
states: [{name: IdleState, clip: animation/still.clip.yaml}]
)";

/// A hall beside the real player and what it keeps, the cover clear.
struct OverlayWorld {
  // The world comes before the player reference, so the initializer list can build the scene files
  // first and the reference is dropped before the world is.
  TestWorld test;
  Ref<player::PlayerController> player;

  // `objects` is scene text added after the ground, `progress` holds store values to find at
  // start, `longSound` adds the sound file that a test seeks in, and `hubSet` is passed on to the
  // kept HUD's own scene text.
  explicit OverlayWorld(const std::string& objects,
                        std::initializer_list<std::pair<const char*, int>> progress = {},
                        bool longSound = false, const std::string& hubSet = "")
      : test({{"scenes/hall.yaml", "objects:\n" + test_support::PlayerHub("Hall", "  ", false, hubSet) +
                                       test_support::Player("", ", position: [0, 3, 9]") + kGround + objects},
              {"animation/pop.controller.yaml", kPopController},
              {"animation/still.clip.yaml", test_support::kStillClip}}) {
    // The file must exist before the scene that names it is loaded, and must last beyond the 35.5
    // seconds that the test seeks to.
    if (longSound) audio_test::WriteSine(test.data() / "sound/long.wav", 220, 40, 0.1f);
    {
      // This store lives only for the block and is gone before the load. The values have to be in
      // place by then, because an overlay may decide at its start, as the gated caption does when
      // it removes itself.
      state::ProgressStore store;
      for (const auto& [key, value] : progress) store.SetInt(key, value);
    }
    EXPECT_TRUE(test.Load("hall")) << test.errors().front();
    player = test.Find("PlayerObject")->GetComponent<player::PlayerController>();
    test.Frames(1);
  }
  float Alpha(const char* name) const { return test.Find(name)->GetComponent<GUITexture>()->color.a; }
};

// The fields go inside the braces of the overlay's own settings. The texture starts with alpha 1,
// so an alpha of 0 in a test was set by the overlay, and its three unequal colour parts would show
// a change to the wrong one.
std::string Caption(const std::string& fields) {
  return R"(
  - name: Caption
    scale: [0, 0, 1]
    components:
      - GUITexture: {pixelInset: [0, 0, 100, 40], color: [0.5, 0.6, 0.7, 1]}
      - GuiFadeOverlay: {)" +
         fields + "}\n";
}

TEST(GuiFadeOverlay, FadesInAndOutOnceAfterItsDelayAndRecordsIt) {
  // The player stands at x 0, which is right of the threshold at -1, so this caption is meant for
  // it.
  OverlayWorld w(Caption("doneKey: CaptionShown, rightSide: true, thresholdX: -1, delay: 0.5"));
  EXPECT_FLOAT_EQ(w.Alpha("Caption"), 0);
  w.test.Seconds(0.45);
  EXPECT_FLOAT_EQ(w.Alpha("Caption"), 0) << "still in its delay";
  // 0.4 a second: above 1 after about 2.5 s, then down to -0.05 in about 2.6 s more.
  w.test.Seconds(1.3);
  // 0.45 and 1.3 seconds make 1.75; less the delay of 0.5 that leaves 1.25 seconds, and 1.25 times
  // 0.4 is 0.5.
  EXPECT_NEAR(w.Alpha("Caption"), 0.5f, 0.03f);
  w.test.Seconds(1.3);
  // After 3.05 seconds the fade has run for 2.55, and 2.55 times 0.4 is 1.02. The alpha has just
  // passed 1 and turned, so it is still above 0.9.
  EXPECT_TRUE(
      test_support::GetField(w.test.Find("Caption")->GetComponent("GuiFadeOverlay"), "fadingOut").AsBool());
  EXPECT_GT(w.Alpha("Caption"), 0.9f);
  // The key is written when the fade out ends, not when the caption is fully visible.
  EXPECT_EQ(w.player->store->GetInt("CaptionShown"), 0);
  w.test.Seconds(2.7);
  // The last step may overshoot -0.05 by part of a frame's change but not go on falling, so the
  // two limits enclose the place where the fade stops.
  EXPECT_LE(w.Alpha("Caption"), -0.05f + 1e-4f);
  EXPECT_GT(w.Alpha("Caption"), -0.06f);
  EXPECT_EQ(w.player->store->GetInt("CaptionShown"), 1);
  Ref<GUITexture> texture = w.test.Find("Caption")->GetComponent<GUITexture>();
  EXPECT_FLOAT_EQ(texture->color.b, 0.7f) << "only the alpha moves";
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();

  // Once done, a caption that stops when done stays where its last step left it.
  OverlayWorld again(Caption("doneKey: CaptionShown, stopWhenDone: true"), {{"CaptionShown", 1}});
  // The whole second would be enough to reach about 0.4 if the caption played again.
  again.test.Seconds(1);
  EXPECT_FLOAT_EQ(again.Alpha("Caption"), 0) << "shown before";
}

TEST(GuiFadeOverlay, WaitsForTheCoverAndPlaysOnlyForItsSideAndGate) {
  {
    OverlayWorld w(Caption("rightSide: true, thresholdX: -1"));
    Ref<Image> cover = w.player->overlayObject->GetComponent<Image>();
    // The cover is raised by both its enabled flag and its alpha, and cleared below by both.
    cover->SetEnabled(true);
    cover->color = Color(0, 0, 0, 1);
    w.test.Frames(10);
    EXPECT_FLOAT_EQ(w.Alpha("Caption"), 0) << "the cover is up";
    cover->SetEnabled(false);
    cover->color = Color(0, 0, 0, -1);
    w.test.Seconds(1);
    // One second at 0.4 a second gives about 0.4, so 0.3 leaves room for the frames around it.
    EXPECT_GT(w.Alpha("Caption"), 0.3f);
  }
  {
    // A player exactly on the threshold started on the left.
    OverlayWorld w(Caption("rightSide: true, thresholdX: 0"));
    // The comparison is strict: 0 is not greater than 0, so a right-side caption stays hidden for
    // this player.
    w.test.Seconds(1);
    EXPECT_FLOAT_EQ(w.Alpha("Caption"), 0);
  }
  {
    // The same player and threshold with the other side chosen: the two cases together show that a
    // player on the line belongs to exactly one side.
    OverlayWorld w(Caption("rightSide: false, thresholdX: 0"));
    w.test.Seconds(1);
    EXPECT_GT(w.Alpha("Caption"), 0.3f);
  }
  {
    // The store holds 1 and the gate asks for 2, so the caption's object is gone after the first
    // frame.
    OverlayWorld w(Caption("gateKey: CaptionGate, gateValue: 2"), {{"CaptionGate", 1}});
    EXPECT_FALSE(w.test.Find("Caption")) << "removed at start";
  }
}

TEST(TimedOverlayReveal, TurnsOpaqueAfterItsSoundAndLeavesAtTheEndScene) {
  OverlayWorld w(R"(
  - name: Kept
    scale: [0, 0, 1]
    components:
      - GUITexture: {pixelInset: [0, 0, 100, 40], color: [1, 1, 1, 0]}
      - AudioSource: {clip: sound/long.wav, playOnAwake: false}
      - TimedOverlayReveal: {}
)",
                 {}, true);
  Ref<AudioSource> sound = w.test.Find("Kept")->GetComponent<AudioSource>();
  // The source does not play on awake, so it is started by hand. Setting its time then stands in
  // for more than half a minute of waiting.
  sound->Play();
  sound->SetTime(34.5f);
  w.test.Frames(2);
  EXPECT_FLOAT_EQ(w.Alpha("Kept"), 0);
  // The overlay was still clear at 34.5 seconds and must be opaque one frame after 35.5, so the
  // turning point lies between the two.
  sound->SetTime(35.5f);
  w.test.Frames(1);
  EXPECT_FLOAT_EQ(w.Alpha("Kept"), 1);
  // No scene is loaded here. The overlay reads the stored scene name, and writing that is enough
  // to make it leave.
  w.player->store->SetString("CurrentScene", "EndScene");
  w.test.Frames(2);
  EXPECT_FALSE(w.test.Find("Kept"));
}

// The overlay waits for the input block to rise and fall again, then works through timed steps:
// the curtain object at once, its texture with the music's end after about 3 seconds, and the
// final object after about 7.
TEST(AfterSequenceOverlay, ShowsTheClosingOverlayOnceTheSequenceHasComeAndGone) {
  OverlayWorld w(R"(
  - name: Closing
    components:
      - Animator: {controller: animation/pop.controller.yaml, enabled: false}
      - AfterSequenceOverlay: {overlayObject: Curtain, finalObject: Final}
  - name: Curtain
    active: false
    scale: [0, 0, 1]
    components:
      - GUITexture: {pixelInset: [0, 0, 100, 40], enabled: false}
      - AudioSource: {clip: sound/props/pop.wav, playOnAwake: false}
  - {name: Final, active: false}
)",
                 {}, false,
                 "      MusicObjectA: {MusicCrossfader: {clip: sound/props/pop.wav, restartDelay: 0}}\n");
  // The scene's music plays on the kept music player, its crossfader holding the clip.
  Ref<AudioSource> music = w.test.Find("MusicObjectA")->GetComponent<AudioSource>();
  w.test.Seconds(1);
  // The test stops here if no music plays, since the later check that it has ended would otherwise
  // prove nothing.
  ASSERT_TRUE(music->isPlaying());
  EXPECT_FALSE(w.test.Find("Curtain")->activeSelf()) << "no sequence yet";

  w.player->levelInputBlock = true;
  w.test.Frames(2);
  EXPECT_FALSE(w.test.Find("Curtain")->activeSelf()) << "the sequence still runs";
  // Time is all but stopped before the block falls, so the scale of 1 checked below must have been
  // restored by the overlay. The waits after it depend on that.
  Time::SetTimeScale(1e-17f);
  w.player->levelInputBlock = false;
  w.test.Frames(1);
  EXPECT_TRUE(w.test.Find("Curtain")->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(w.test.Find("Closing")->GetComponent<Animator>()->enabled());
  EXPECT_TRUE(w.test.Find("Curtain")->GetComponent<AudioSource>()->isPlaying());

  // 2.9 and then 3.1 seconds after the curtain appears enclose the 3 second mark, where its
  // texture comes on and the music stops.
  w.test.Seconds(2.9);
  EXPECT_FALSE(w.test.Find("Curtain")->GetComponent<GUITexture>()->enabled());
  EXPECT_TRUE(music->isPlaying());
  w.test.Seconds(0.2);
  EXPECT_TRUE(w.test.Find("Curtain")->GetComponent<GUITexture>()->enabled());
  EXPECT_FALSE(music->isPlaying());
  // This brings the time to 6.9 seconds and the next wait to 7.1, so the final object appears at
  // about 7, some 4 seconds after the texture.
  w.test.Seconds(3.8);
  EXPECT_FALSE(w.test.Find("Final")->activeSelf());
  w.test.Seconds(0.2);
  EXPECT_TRUE(w.test.Find("Final")->activeSelf());
  // The script switches itself off after its last step, so it cannot run the sequence a second
  // time.
  EXPECT_FALSE(test_support::GetField(w.test.Find("Closing")->GetComponent("AfterSequenceOverlay"), "enabled")
                   .AsBool());
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

}  // namespace
