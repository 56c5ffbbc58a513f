// Sounds that follow state: a sequence's start and end, an emitter that cycles until the player falls
// out of a sequence, a landing and a bounce, a turn of the player, a rolling body, a spin that winds up
// once progress allows, and an ambience with a creature that shows itself now and then.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/animation.h"
#include "engine/audio/audio.h"
#include "engine/input/input_feed.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "presentation/audio/audio_partners.h"
#include "support/script_access.h"

namespace {

using audio_test::SoundWorld;
using test_support::GetField;
using test_support::SetField;

// Length of one test frame in seconds. Loops that count frames multiply by it to get a time, so
// frame 300 stands for 5 s, and tolerances are given in whole frames.
constexpr double kFrame = 1.0 / 60;

/// The strongest of the 256 bins a source plays now.
int LoudestBin(const Ref<AudioSource>& source) {
  // The length of this list sets how many bins are filled, so it has to stay at 256 for the bin
  // numbers in the tests to hold.
  List<float> spectrum(std::vector<float>(256));
  source->GetSpectrumData(spectrum, 0, FFTWindow::Rectangular);
  // On a tie max_element returns the first element, so a silent source, with every bin 0, gives 0.
  // Expecting bin 20 or 60 therefore also proves that something is heard.
  return int(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
}

// The sequence is played by hand through the player's levelInputBlock. The two clips peak in
// different bins, so the spectrum tells which one is sounding where isPlaying alone could not.
TEST(SoundCue, TheStartClipSoundsAsASequenceBeginsAndTheEndClipAsItEnds) {
  // The start clip at bin 20, the end clip at bin 60.
  SoundWorld w(R"(
  - {name: Gong, components: [{AudioSource: {}}, {SoundCue: {startClip: sound/sine.wav, endClip: sound/end.wav}}]}
)",
               "[0, 0, 9]", {{"sound/end.wav", audio_test::kBinHertz * 3, 0.8f}});
  const Ref<AudioSource> gong = w.Source("Gong");
  w.player->levelInputBlock = true;  // already running at the start
  w.test.Frames(2);
  EXPECT_TRUE(gong->isPlaying());
  EXPECT_EQ(LoudestBin(gong), 20);
  w.test.Frames(30);
  EXPECT_EQ(LoudestBin(gong), 20) << "cued once";
  w.player->levelInputBlock = false;
  // The start clip may still be playing here. Bin 60 as the strongest shows that the end clip has
  // taken its place.
  w.test.Frames(2);
  EXPECT_EQ(LoudestBin(gong), 60) << "the end stops the start and sounds";
  // The flag is down again after the end, so it does not carry this sequence's cue over into a
  // later one.
  EXPECT_FALSE(GetField(gong->gameObject()->GetComponent("SoundCue"), "played").AsBool());
}

// An emitter with a drawing, a short animation and a short chirp.
const char* kEmitter = R"(
  - name: Geyser
    components:
      - SpriteRenderer: {}
      - Animation: {clip: animation/puff.clip.yaml, playAutomatically: false}
      - AudioSource: {clip: sound/chirp.wav, playOnAwake: false}
      - AnimatedSoundEmitter: {fallClip: sound/sine.wav}
)";
// Half a second long, far shorter than the gap between two cycles or two shows. An animation found
// playing at such a moment was therefore started by it and is not left over from the one before.
constexpr const char* kPuff =
    "length: 0.5\ncurves:\n  - property: Transform.localPosition.y\n    keys: [[0, 0], [0.5, 1]]\n";

// The scene shared by the emitter tests. Each test builds its own, so timers and stored progress
// start afresh.
struct EmitterWorld : SoundWorld {
  EmitterWorld()
      : SoundWorld(kEmitter, "[0, 1, 9]", {{"sound/chirp.wav", audio_test::kBinHertz, 0.5f, 0.2}},
                   {{"animation/puff.clip.yaml", kPuff}}) {}
  Ref<Component> emitter() { return test.Find("Geyser")->GetComponent("AnimatedSoundEmitter"); }
  // Reads the renderer and not the object's active state: the emitter hides its drawing while its
  // object, and the sound on it, go on working.
  bool shown() { return test.Find("Geyser")->GetComponent<Renderer>()->enabled(); }
};

// Nothing announces a cycle, so the test recognises one by the timer being lower after a frame
// than before it. With cycles at 5, 9 and 13 s, the next would come at 17 s, outside the 14 s
// watched.
TEST(AnimatedSoundEmitter, CyclesAfterFiveSecondsAndThenEveryFourWhileNoSequenceRuns) {
  EmitterWorld w;
  std::vector<double> cycles;
  for (int frame = 1; frame <= 60 * 14; ++frame) {
    // Has to be read before the frame runs, since the drop across that one frame is the sign of a
    // cycle.
    const float before = GetField(w.emitter(), "timer").AsFloat();
    w.test.Frames(1);
    if (GetField(w.emitter(), "timer").AsFloat() < before) {
      // Frames are counted from 1, so this is the time at the end of the frame just run.
      cycles.push_back(frame * kFrame);
      EXPECT_TRUE(w.Source("Geyser")->isPlaying());
      EXPECT_TRUE(w.test.Find("Geyser")->GetComponent<Animation>()->isPlaying());
    }
  }
  // Fatal on purpose: the lines below index three entries.
  ASSERT_EQ(cycles.size(), 3u);
  EXPECT_NEAR(cycles[0], 5, 2 * kFrame);
  EXPECT_NEAR(cycles[1], 9, 2 * kFrame);
  EXPECT_NEAR(cycles[2], 13, 2 * kFrame);

  // A sequence pauses the cycle; the timer runs on, so the cycle comes at once when the sequence ends.
  w.player->levelInputBlock = true;
  // The last cycle was about 1 s ago, so the timer reaches about 6 here, well past the 4 at which
  // it would otherwise have started over.
  w.test.Seconds(5);
  EXPECT_GT(GetField(w.emitter(), "timer").AsFloat(), 4);
  w.player->levelInputBlock = false;
  w.test.Frames(1);
  EXPECT_LT(GetField(w.emitter(), "timer").AsFloat(), 0.1f);
  EXPECT_TRUE(w.shown());
}

// Covers the whole path of a fall: the height that triggers it, the looping sound, the end of the
// sequence that records it, and the next visit that finds the record.
TEST(AnimatedSoundEmitter, APlayerFallingOutOfASequenceLoopsTheFallUntilItEndsAndIsRecordedForGood) {
  EmitterWorld w;
  w.player->levelInputBlock = true;
  w.player->transform()->SetPosition({0, 0, 9});
  w.test.Frames(3);
  EXPECT_FALSE(GetField(w.emitter(), "triggered").AsBool()) << "height 0 is no fall";
  // Just below zero, where the check above stood exactly on it. The pair pins the limit as strict.
  w.player->transform()->SetPosition({0, -0.01f, 9});
  w.test.Frames(2);
  EXPECT_TRUE(GetField(w.emitter(), "triggered").AsBool());
  const Ref<AudioSource> source = w.Source("Geyser");
  EXPECT_FALSE(w.shown());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop());
  // The source began with the chirp as its clip, so this shows that the emitter swapped in its
  // fallClip. The name is the file's without folder and extension.
  EXPECT_EQ(source->clip()->name(), "sine");
  EXPECT_EQ(w.player->store->GetInt("EmitterProgressKey"), 0) << "not before the sequence ends";

  w.player->levelInputBlock = false;
  // One frame has to do all of it: show the drawing again, stop the loop and write the progress.
  w.test.Frames(1);
  EXPECT_TRUE(w.shown());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(w.player->store->GetInt("EmitterProgressKey"), 1);

  // On the next visit the emitter is off from the start: no cycle, no sound.
  ASSERT_TRUE(w.Reload());
  // Six seconds go past the fifth, when a working emitter would have cycled for the first time.
  w.test.Seconds(6);
  EXPECT_FALSE(w.test.Find("Geyser")->GetComponent("AnimatedSoundEmitter").As<Behaviour>()->enabled());
  EXPECT_FALSE(w.Source("Geyser")->isPlaying());
  // A timer still at 0 shows that the emitter did not run at all, not merely that it kept quiet.
  EXPECT_EQ(GetField(w.test.Find("Geyser")->GetComponent("AnimatedSoundEmitter"), "timer").AsFloat(), 0);
}

// A drum set flush in the floor: the player stands on the drum from x = -3 to 3, on the floor beyond.
const char* kDrumFloor = R"(
  - {name: Room}
  - name: Drum
    position: [0, -0.5, 9]
    components:
      - BoxCollider: {size: [6, 1, 4]}
      - AudioSource: {clip: sound/sine.wav, playOnAwake: false}
      - LandAndBounceSound: {}
  - name: Floor
    position: [23, -0.5, 9]
    components: [{BoxCollider: {size: [40, 1, 4]}}]
)";

// The drum's box spans x from -3 to 3 and the floor's from 3 to 43, both with their top at y = 0,
// so walking across the seam is neither a step nor a fall. What changes there is the player's
// groundObject.
TEST(LandAndBounceSound, ALandingSoundsOnceAndLeavingSoundsOnlyAfterAJump) {
  SoundWorld w(kDrumFloor, "[0, 1.5, 9]", {}, {}, "", "Room");
  const Ref<AudioSource> drum = w.Source("Drum");
  const Ref<GameObject> floor = w.test.Find("Floor");
  // The drum's sounds over the frames up to the one after which `done` holds, each start counted once.
  const auto sounds = [&](const std::function<bool()>& done, int limit = 240) {
    int started = 0;
    // The condition is tested before each frame, so one that already holds runs none. The limit of
    // 240 frames, 4 s, keeps a condition that never comes true from hanging the test; the count so
    // far is returned then.
    for (int frame = 0; frame < limit && !done(); ++frame) {
      w.test.Frames(1);
      // Stopping the source after counting it makes the next isPlaying mean a new start. Without
      // it one long sound would be counted in every frame.
      if (drum->isPlaying()) ++started, drum->Stop();
    }
    return started;
  };
  // A condition that lets exactly `count` frames pass: for 40 it answers false forty times and
  // then true. The lambda keeps its own counter, so each call to frames() starts a new count.
  const auto frames = [](int count) { return [count]() mutable { return count-- <= 0; }; };
  const auto onFloor = [&] { return w.player->groundObject == floor; };
  const auto onDrum = [&] { return w.player->groundObject == drum->gameObject(); };

  EXPECT_EQ(sounds(onDrum), 1) << "falling on it";
  EXPECT_EQ(sounds(frames(40)), 0) << "standing on it";

  InputFeed::KeyDown(KeyCode::RightArrow);
  EXPECT_EQ(sounds(onFloor), 0) << "walking off";
  InputFeed::KeyUp(KeyCode::RightArrow);
  // Time for the player to come to rest on the floor before it turns back.
  w.test.Seconds(0.5);
  InputFeed::KeyDown(KeyCode::LeftArrow);
  EXPECT_EQ(sounds(onDrum), 1) << "walking on again";
  // Walks on to the middle of the drum, which leaves room for the run-up to the jump.
  EXPECT_EQ(sounds([&] { return w.player->transform()->position().x < 0; }), 0);
  InputFeed::KeyUp(KeyCode::LeftArrow);

  // A jump from the drum over to the floor: the drum sounds as the jump leaves it for the floor.
  w.test.Seconds(0.5);
  InputFeed::KeyDown(KeyCode::RightArrow);
  // Takes off at x = 1.5, still 1.5 units inside the drum's edge, so the jump starts on the drum
  // and carries over to the floor.
  EXPECT_EQ(sounds([&] { return w.player->transform()->position().x > 1.5f; }), 0);
  InputFeed::KeyDown(KeyCode::W);
  EXPECT_EQ(sounds([&] { return !w.player->isGrounded; }), 0) << "taking off";
  InputFeed::KeyUp(KeyCode::W);
  EXPECT_EQ(sounds(onFloor), 1) << "in the air, its ground still the drum until the floor comes near";
  // Still in the jump when the ground changed. This is what sets the case apart from walking off,
  // which stayed silent above.
  EXPECT_TRUE(w.player->isJumping);
  EXPECT_EQ(sounds(frames(60)), 0) << "already off";
  InputFeed::KeyUp(KeyCode::RightArrow);
  EXPECT_GT(w.player->transform()->position().x, 3.5f);
  // The text after << is evaluated when the check fails, that is when the list has an entry, so
  // front() is not called on an empty list.
  EXPECT_TRUE(w.test.errors().empty()) << w.test.errors().front();
}

TEST(AnimatedPitchSound, EachTurnOfThePlayerSoundsAtARandomPitchAndRestartsTheTurnState) {
  SoundWorld w(R"(
  - name: Weathervane
    components:
      - AudioSource: {clip: sound/sine.wav, playOnAwake: false}
      - Animator: {controller: animation/vane.controller.yaml}
      - AnimatedPitchSound: {}
)",
               "[0, 0, 9]", {},
               {{"animation/swing.clip.yaml",
                 "length: 1\ncurves:\n  - property: Transform.localPosition.y\n    keys: [[0, 0], [1, 1]]\n"},
                {"animation/vane.controller.yaml",
                 "states:\n  - {name: Still}\n  - {name: TurnState, clip: animation/swing.clip.yaml}\n"}});
  const Ref<AudioSource> vane = w.Source("Weathervane");
  const Ref<Animator> animator = w.test.Find("Weathervane")->GetComponent<Animator>();
  int turns = 0;
  for (const float facing : {1.0f, 0.5f, 0.0f, -1.0f, -1.0f, 1.0f}) {
    SCOPED_TRACE(facing);
    // Silences the last turn's sound, so that isPlaying below speaks for this frame alone.
    vane->Stop();
    w.player->facing = facing;
    w.test.Frames(1);
    // Traced through the list: the first 1 finds turns at 0 and is no turn, the first -1 is one,
    // the second -1 finds turns at 1 and is not, and the last 1 is the second turn.
    const bool turned = facing == -1 ? turns == 0 : (facing == 1 && turns == 1);
    EXPECT_EQ(vane->isPlaying(), turned);
    if (turned) {
      ++turns;
      EXPECT_GE(vane->pitch(), 0.8f);
      EXPECT_LE(vane->pitch(), 1.1f);
      EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("TurnState"));
      // One frame into a clip of one second is about 0.017. The bound of 0.1 allows for that but
      // not for a state that kept running.
      EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
      // Leaves the state at about 0.5, so the next turn passes the check above only if it plays
      // the state from its beginning again.
      w.test.Frames(30);  // half through the turn state
    }
  }
  EXPECT_EQ(turns, 2);
}

// Without gravity and angular drag the spin set by the test stays as it is, so one frame is enough
// to read the matching volume.
TEST(RollingSound, IsSilentAtRestAndFullFromHalfARadianASecond) {
  SoundWorld w(R"(
  - name: Barrel
    components:
      - Rigidbody: {useGravity: false, angularDrag: 0}
      - SphereCollider: {}
      - AudioSource: {clip: sound/sine.wav, loop: true}
      - RollingSound: {}
)");
  const Ref<Rigidbody> body = w.test.Find("Barrel")->GetComponent<Rigidbody>();
  w.test.Frames(2);
  EXPECT_EQ(w.Source("Barrel")->volume(), 0);
  // The volume is the spin divided by 0.5 and held at 1: 0.25 gives 0.5, 0.4 gives 0.8, and 3
  // would give 6 but stays at 1.
  for (const auto& [spin, volume] : {std::pair{0.25f, 0.5f}, std::pair{0.4f, 0.8f}, std::pair{3.0f, 1.0f}}) {
    body->SetAngularVelocity({0, 0, spin});
    w.test.Frames(1);
    EXPECT_NEAR(w.Source("Barrel")->volume(), volume, 1e-3f) << spin;
  }
}

const char* kSpinner = R"(
  - name: Rattle
    components:
      - AudioSource: {playOnAwake: false}
      - RandomSpinSound: {firstKey: SpinKey, clickInterval: 0.5, clickClip: sound/sine.wav}
)";

// Runs through three stages: locked, where neither the ramp nor the click timer moves; the ramp up
// to 100 after the flag is set; and two seconds at the top, watched frame by frame.
TEST(RandomSpinSound, WaitsForItsFlagThenWindsUpToFullPitchAndClicksAStepEveryHalfSecond) {
  SoundWorld w(kSpinner);
  const Ref<Component> spinner = w.test.Find("Rattle")->GetComponent("RandomSpinSound");
  const Ref<AudioSource> rattle = w.Source("Rattle");
  w.test.Seconds(2);
  EXPECT_EQ(GetField(spinner, "spin").AsFloat(), 0) << "locked: not even the ramp runs";
  EXPECT_EQ(GetField(spinner, "clickTimer").AsFloat(), 0);

  w.player->store->SetInt("SpinKey", 1);
  w.test.Seconds(20.5);
  EXPECT_GE(GetField(spinner, "spin").AsFloat(), 100);
  // The ramp's last step may carry the spin slightly past 100, so the check allows a small excess
  // instead of asking for the exact value.
  EXPECT_LT(GetField(spinner, "spin").AsFloat(), 100.1f);
  // Watch two seconds: a click every half second turns the object one step; between them the pitch is
  // the spin's share of its top, 1.
  int clicks = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const float angle = w.test.Find("Rattle")->transform()->eulerAngles().z;
    w.test.Frames(1);
    // DeltaAngle gives the shortest difference, between -180 and 180, so a step across 360 degrees
    // is still read as the step itself.
    const float turned = Mathf::DeltaAngle(angle, w.test.Find("Rattle")->transform()->eulerAngles().z);
    if (turned != 0) {
      ++clicks;
      // One click turns 100 * 50 / 60, about 83.33 degrees. The subtracted term folds the step
      // into the same range as DeltaAngle; here 83.33 / 360 rounds to 0 and nothing is taken off.
      EXPECT_NEAR(turned, 100 * 50 * kFrame - 360 * std::round(100 * 50 * kFrame / 360), 0.05f);
      // A click sets a pitch of its own, so the share of the spin is checked in the frames without
      // one.
      EXPECT_GE(rattle->pitch(), 0.8f);
      EXPECT_LE(rattle->pitch(), 1.0f);
      EXPECT_TRUE(rattle->isPlaying());
    } else {
      EXPECT_FLOAT_EQ(rattle->pitch(), GetField(spinner, "spin").AsFloat() / 100);
    }
  }
  // 120 frames are 2 s, and a clickInterval of 0.5 fits into them four times.
  EXPECT_EQ(clicks, 4);
}

TEST(RandomSpinSound, WithNoKeysItRunsFromTheFirstFrameAndWithTwoBothMustBeSet) {
  struct Case {
    const char* keys;
    int first, second;
    bool runs;
  };
  // A key left out of the scene sets no condition: with only secondKey given, A at 0 does not hold
  // the spin back. Where both are given, one set flag is not enough.
  for (const Case c : {Case{"", 0, 0, true}, Case{"firstKey: A, secondKey: B", 1, 0, false},
                       Case{"firstKey: A, secondKey: B", 1, 1, true}, Case{"firstKey: A", 1, 0, true},
                       Case{"secondKey: B", 0, 1, true}}) {
    SCOPED_TRACE(c.keys);
    SoundWorld w(std::string(R"(
  - name: Rattle
    components: [{RandomSpinSound: {)") +
                 c.keys + "}}]\n");
    w.player->store->SetInt("A", c.first);
    w.player->store->SetInt("B", c.second);
    // A single frame is enough, since an unlocked spin leaves 0 in its first update.
    w.test.Frames(1);
    const float spin = GetField(w.test.Find("Rattle")->GetComponent("RandomSpinSound"), "spin").AsFloat();
    EXPECT_EQ(spin > 0, c.runs);
    EXPECT_TRUE(w.test.errors().empty()) << "no audio source is needed";
  }
}

// Each show flips the perch's x scale, which the test uses as its signal, as nothing else reports
// a show. The creature and its parent both start inactive, so the component has to wake both.
TEST(RandomisedAmbientSound, FadesTheAmbienceInAndShowsItsCreatureEveryTenToFourteenSeconds) {
  SoundWorld w(R"(
  - {name: Wind, components: [{AudioSource: {clip: sound/sine.wav, loop: true}}]}
  - name: Perch
    active: false
    children:
      - name: Owl
        active: false
        components:
          - Animation: {clip: animation/puff.clip.yaml, playAutomatically: false}
          - AudioSource: {clip: sound/sine.wav, playOnAwake: false}
  - name: Night
    components:
      - AudioSource: {clip: sound/sine.wav, loop: true}
      - RandomisedAmbientSound: {ambienceObject: Wind, appearingObject: Perch/Owl}
)",
               "[0, 0, 9]", {}, {{"animation/puff.clip.yaml", kPuff}});
  const Ref<AudioSource> wind = w.Source("Wind"), owl = w.Source("Perch/Owl"), own = w.Source("Night");
  w.test.Frames(1);
  EXPECT_TRUE(w.test.Find("Perch")->activeSelf());
  EXPECT_TRUE(w.test.Find("Perch/Owl")->activeSelf());
  // 0.002 a frame: 0.6 after 300 frames, and no further.
  w.test.Frames(150);
  // By now 151 frames have run, and 151 * 0.002 is 0.302.
  EXPECT_NEAR(wind->volume(), 0.3f, 0.005f);
  w.test.Frames(200);
  // After 351 frames an unlimited fade would stand at 0.702, so this proves the stop at 0.6. The
  // tolerance is little more than one step.
  EXPECT_NEAR(wind->volume(), 0.6f, 0.0025f);

  std::vector<double> shows;
  const Ref<Transform> perch = w.test.Find("Perch")->transform();
  float mirror = perch->localScale().x;
  // The count carries on from the frames already run, so the times are measured from the start of
  // the scene; the watch ends after a minute.
  for (int frame = 351; frame <= 60 * 60; ++frame) {
    w.test.Frames(1);
    if (perch->localScale().x != mirror) {
      mirror = perch->localScale().x;
      shows.push_back(frame * kFrame);
      EXPECT_TRUE(owl->isPlaying());
      EXPECT_NEAR(owl->volume(), 0.4f, 1e-6f);
      EXPECT_GE(owl->pitch(), 1.0f);
      EXPECT_LE(owl->pitch(), 1.4f);
      EXPECT_TRUE(w.test.Find("Perch/Owl")->GetComponent<Animation>()->isPlaying());
    }
  }
  // Even the latest allowed times, 29.2 + 14.2 + 14.2 = 57.6 s, put three shows within the minute.
  ASSERT_GE(shows.size(), 3u);
  EXPECT_GE(shows[0], 25);
  EXPECT_LE(shows[0], 29.2);
  for (size_t i = 1; i < shows.size(); ++i) {
    EXPECT_GE(shows[i] - shows[i - 1], 10);
    EXPECT_LE(shows[i] - shows[i - 1], 14.2);
  }

  // With no health left its own sound fades out in half a second.
  w.player->health = 0;
  w.test.Frames(15);
  // A fade from 1 over 30 frames has come half way after 15.
  EXPECT_NEAR(own->volume(), 0.5f, 0.02f);
  // One frame more than the fade needs, so the volume has reached its floor and can be compared
  // with 0 exactly.
  w.test.Frames(16);
  EXPECT_EQ(own->volume(), 0);
}

}  // namespace
