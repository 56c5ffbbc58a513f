// The closing sequence: the full wipe, the two rewards, the slides sized to their pictures, the music let
// run through its track once more before the closing clip, and the fade out to the title.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "presentation/audio/audio_partners.h"
#include "presentation/music/music_crossfader.h"
#include "story/milestones/milestone_script.h"
#include "support/script_access.h"

namespace {

using audio_test::SoundWorld;
using test_support::Call;
using test_support::GetField;

// Length of one frame as these tests count time: frame 240 ends at 240 / 60 = 4 s. The tolerances
// of 2 * kFrame further down allow about 0.033 s either way.
constexpr double kFrame = 1.0 / 60;

// Appended to the `objects:` list that HubObjects opens, so entries must stay at two spaces. The
// three slides have indices 0 to 2. The Animator shares the Credits object with the sequencer, and
// the tests read its speed and enabled flag to see what the sequencer did to it.
const char* kClosing = R"(
  - {name: MilestoneObject, components: [{MilestoneScript: {}}]}
  - name: Canvas
    components: [{RectTransform: {}}, {Canvas: {}}]
    children:
      - {name: Slide, components: [{RectTransform: {}}, {Image: {}}]}
  - name: Credits
    components:
      - Animator: {controller: animation/credits.controller.yaml}
      - SoundtrackSequencer: {slideObject: Canvas/Slide, slides: [art/dawn.svg, art/noon.svg, art/FinalSlide.svg],
                              nextClip: sound/closing.wav, rewardsScript: MilestoneScript,
                              timedRewardMessage: MilestoneSetMessage, completionRewardMessage: CaughtGoalMessage}
)";

// The width and height attributes give the picture its size; the rectangle merely fills it. The
// scene gives its slides different sizes, so a size left over from the slide before shows up in
// the checks.
std::string Picture(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\"><rect width=\"100%\" height=\"100%\" fill=\"#c84\"/></svg>";
}

/// The closing scene, not yet started: its first frame runs the ending's start.
struct Ending : SoundWorld {
  // The theme is cut to 2.5 s so that two passes fit in a short run, while the second music object
  // plays the four-second sine from SoundWorld. The controller has a single state because its
  // speed and enabled flag are what the tests read. The title scene holds neither player nor hub,
  // so finding TitleCard and missing PlayerObject together prove the change of scene.
  Ending()
      : SoundWorld(
            kClosing, "[0, 0, 9]",
            {{"sound/theme.wav", audio_test::kBinHertz, 0.5f, 2.5}, {"sound/closing.wav", 440, 0.5f, 3}},
            {{"art/dawn.svg", Picture(64, 40)},
             {"art/noon.svg", Picture(80, 20)},
             {"art/FinalSlide.svg", Picture(32, 48)},
             {"animation/credits.controller.yaml", "states:\n  - {name: Rolling}\n"},
             {"scenes/Title.yaml", "objects:\n  - {name: TitleCard}\n"}},
            audio_test::MusicPlaying("MusicObjectA", "sound/theme.wav") +
                audio_test::MusicPlaying("MusicObjectB", "sound/sine.wav")) {}
  // Looked up by type name, with fields and methods reached through GetField and Call. These three
  // accessors search again at each call and dereference what they find, so use them while the
  // closing scene is loaded.
  Ref<Component> sequencer() { return test.Find("Credits")->GetComponent("SoundtrackSequencer"); }
  Ref<Image> slide() { return test.Find("Canvas/Slide")->GetComponent<Image>(); }
  Vector2 size() { return test.Find("Canvas/Slide")->GetComponent<RectTransform>()->sizeDelta; }
};

TEST(SoundtrackSequencer, StartsWithTheFullWipeThenGrantsBothRewardsIntoTheFreshProgress) {
  struct Case {
    float playTime;  // against the prompts' limit of 3600 s
    int timed;
  };
  // The limit itself still earns the timed reward: 3600 s grants it, 3600.5 s does not, and 12 s
  // lies well inside.
  for (const Case c : {Case{3600, 1}, Case{3600.5f, 0}, Case{12, 1}}) {
    SCOPED_TRACE(c.playTime);
    Ending w;
    // Everything up to the first frame is set after the scene has loaded but before the sequencer
    // starts, so the wipe meets values that are really there.
    PlayerPrefs::SetInt("QualityLevel", 2);
    PlayerPrefs::SetFloat("SavedLiftHeight", 4);
    w.player->store->SetInt("Earlier", 5);
    w.player->store->SetInt("RewardCheckKey", 1);  // gone with the wipe: the completion reward is due
    w.player->playTime = c.playTime;
    // Raised first, so that the 0 expected below must come from the ending's start.
    w.Source("VisualObject")->SetVolume(1);
    w.test.Frames(1);
    EXPECT_FALSE(PlayerPrefs::HasKey("QualityLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SavedLiftHeight"));
    // A surviving key would still read 5; a wiped one reads as 0.
    EXPECT_EQ(w.player->store->GetInt("Earlier"), 0);
    EXPECT_EQ(w.Source("VisualObject")->volume(), 0);
    EXPECT_TRUE(w.test.Logged("wiped"));
    const Ref<story::MilestoneScript> rewards =
        w.test.Find("MilestoneObject")->GetComponent<story::MilestoneScript>();
    EXPECT_EQ(rewards->Count("MilestoneSetMessage"), c.timed);
    // Read from the same store that the first frame wiped. A grant made before the wipe would be
    // erased and read 0, so these keys also prove the order: wipe first, rewards second. For
    // 3600.5 s the expected 0 is a key that was not written.
    EXPECT_EQ(w.player->store->GetInt("TimedRewardKey"), c.timed);
    EXPECT_EQ(rewards->Count("CaughtGoalMessage"), 1);
    EXPECT_EQ(w.player->store->GetInt("CompletionRewardKey"), 1);
    EXPECT_TRUE(w.test.errors().empty());
  }
}

TEST(SoundtrackSequencer, ShowsEachSlideAtItsPictureSizeAndSlowsOnTheLast) {
  Ending w;
  w.test.Frames(1);
  // Index of the last of three slides, not their number.
  EXPECT_EQ(GetField(w.sequencer(), "lastSlide").AsInt(), 2);
  EXPECT_EQ(w.slide()->sprite->name(), "dawn");
  EXPECT_EQ(w.size(), Vector2(64, 40));
  const Ref<Animator> animator = w.test.Find("Credits")->GetComponent<Animator>();
  // Called while slide 0 is up, where it must leave the animator at its normal speed.
  Call(w.sequencer(), "SlowOnLastSlide");
  EXPECT_EQ(animator->speed(), 1) << "not yet the last";
  Call(w.sequencer(), "FinishIfFinalSlide");
  // Five seconds outlast the four-second fade, so a finish started by mistake would have silenced
  // the listener and left the scene by now.
  w.test.Seconds(5);
  EXPECT_TRUE(animator->enabled()) << "another slide is shown: no finish";
  EXPECT_EQ(AudioListener::volume(), 1);

  // Moves from index 0 to 1; the next call reaches 2, the last slide, and logs it.
  Call(w.sequencer(), "NextSlide");
  EXPECT_EQ(w.slide()->sprite->name(), "noon");
  EXPECT_EQ(w.size(), Vector2(80, 20));
  Call(w.sequencer(), "NextSlide");
  EXPECT_EQ(w.slide()->sprite->name(), "FinalSlide");
  EXPECT_EQ(w.size(), Vector2(32, 48));
  EXPECT_TRUE(w.test.Logged("last slide"));
  Call(w.sequencer(), "SlowOnLastSlide");
  EXPECT_FLOAT_EQ(animator->speed(), 0.3f);
  // A third step takes the index from 2 to 3, outside the slide list. The picture must stay, with
  // no error from reading past the end.
  Call(w.sequencer(), "NextSlide");
  EXPECT_EQ(GetField(w.sequencer(), "slideIndex").AsInt(), 3);
  EXPECT_EQ(w.slide()->sprite->name(), "FinalSlide") << "past the last only the index moves";
  EXPECT_TRUE(w.test.errors().empty());
}

TEST(SoundtrackSequencer, OnTheFinalSlideTheSoundFadesOutOverFourSecondsAndTheTitleFollows) {
  Ending w;
  // The start has to run before the slides are stepped; the two calls after it then go from index
  // 0 to 2, where a finish is allowed.
  w.test.Frames(1);
  Call(w.sequencer(), "NextSlide");
  Call(w.sequencer(), "NextSlide");
  Call(w.sequencer(), "FinishIfFinalSlide");
  // The animator stops within the call itself, before any part of the fade has run.
  EXPECT_FALSE(w.test.Find("Credits")->GetComponent<Animator>()->enabled());
  // Two of four seconds: the volume has gone from 1 to 1 - 2 / 4 = 0.5, and the player is still
  // there because the title has not been loaded yet.
  w.test.Seconds(2);
  EXPECT_NEAR(AudioListener::volume(), 0.5f, 0.01f);
  EXPECT_TRUE(w.test.Find("PlayerObject"));
  // Brings the total to 4.1 s, just past the end of the fade.
  w.test.Seconds(2.1);
  EXPECT_TRUE(w.test.Find("TitleCard")) << "the title is loaded";
  EXPECT_FALSE(w.test.Find("PlayerObject")) << "and the player has left";
  EXPECT_NEAR(AudioListener::volume(), 0, 1e-3f) << "the title must turn the sound back up";
  // The listener's volume is shared by the whole test program and outlives this world, so the
  // silence must not be left behind.
  AudioListener::SetVolume(1);
}

TEST(SoundtrackSequencer, LetsTheTrackPlayThroughOnceMoreAndSwitchesASecondBeforeItsSecondEnd) {
  Ending w;
  const Ref<AudioSource> music = w.Source("MusicObjectA"), second = w.Source("MusicObjectB");
  // Zero means not seen yet. Frames are counted from 1, so no recorded time can be zero, and the
  // guards in the loop keep the first sighting.
  double switched = 0, stopped = 0;
  for (int frame = 1; frame <= 60 * 8; ++frame) {
    w.test.Frames(1);
    if (!switched && music->clip()->name() == "closing") {
      switched = frame * kFrame;
      EXPECT_TRUE(music->isPlaying());
      // A limit of three frames: a clip that took over the theme's position would be far beyond
      // it.
      EXPECT_LT(music->time(), 0.05f) << "the closing clip starts from its beginning";
    }
    // Recorded separately from the switch, because the second music has to go on for a while after
    // it.
    if (!stopped && !second->isPlaying()) stopped = frame * kFrame;
  }
  // The 2.5 s theme enters its last second at 1.5 s, starts over at 2.5 s, and is replaced at 4 s.
  EXPECT_NEAR(switched, 4, 2 * kFrame);
  // With the switch at 4 s this falls at 5.6 s. The second music's own clip is four seconds long,
  // so it must also have carried on past its end until then.
  EXPECT_NEAR(stopped, switched + 1.6, 2 * kFrame) << "the second music stops 1.6 s after the switch";
  EXPECT_TRUE(GetField(w.sequencer(), "trackWrapped").AsBool());
  // One track end is counted although the loop runs for eight seconds, well beyond the switch.
  EXPECT_EQ(GetField(w.sequencer(), "reachedTrackEnd").AsInt(), 1);
}

TEST(SoundtrackSequencer, MusicAlreadyOnTheClosingClipIsNeverSwitchedNorTheSecondStopped) {
  Ending w;
  // Handed over playing the closing clip by the scene before.
  const Ref<AudioClip> closing = Resources::Load<AudioClip>("sound/closing");
  // The clip is replaced in both places that MusicPlaying fills, the crossfader and the source, so
  // the two agree before the sequencer starts.
  w.test.Find("MusicObjectA")->GetComponent<presentation::MusicCrossfader>()->clip = closing;
  w.Source("MusicObjectA")->SetClip(closing);
  w.Source("MusicObjectA")->Play();
  // Long enough to pass the 5.6 s at which the second music stops in the test above, so its still
  // playing means that no stop was issued.
  w.test.Seconds(8);
  EXPECT_TRUE(w.Source("MusicObjectB")->isPlaying());
  EXPECT_EQ(w.Source("MusicObjectA")->clip()->name(), "closing");
  EXPECT_EQ(GetField(w.sequencer(), "reachedTrackEnd").AsInt(), 1) << "its ends come and go unheeded";
}

}  // namespace
