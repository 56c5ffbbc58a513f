// A counter on the HUD: the number eases toward the stored value, ticks as it climbs, pops its panel on
// a change and fades with the panel's frame.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "story/counters/counter_display.h"
#include "story/story_scene.h"
#include "support/still_clip.h"
#include "support/test_world.h"

namespace {

using story::CounterDisplay;
using test_support::TestWorld;

// Watches a CounterDisplay turn a stored number into a label, tick sounds and a pop of its panel.
// CounterWorld stores a starting value, loads a panel with the counter on its child and runs one
// frame; a test then changes the store, calls Refresh and steps frames while the shown value eases
// toward the target. Without Refresh a stored change stays unseen, apart from SyncAfterDelay,
// which takes it over by itself after a second. The controller lists two states with the same clip
// and no transitions, so a pop stays readable until a test plays Idle again.
constexpr const char* kPanelController = R"(
states:
  - {name: Idle, clip: animation/still.clip.yaml}
  - {name: CounterChangeState, clip: animation/still.clip.yaml}
)";
using test_support::kStillClip;

struct CounterWorld {
  TestWorld test;
  Ref<CounterDisplay> counter;

  // The extra fields are spliced into the counter's inline map, so they must be comma-separated
  // key and value pairs; with none, the comma left at the end is valid YAML.
  explicit CounterWorld(int stored = 0, const std::string& counterFields = "")
      : test({{"scenes/hud.yaml", story_test::StoryScene(R"(
  - name: Panel
    components:
      - Image: {color: [1, 1, 1, 0.5]}
      - Animator: {controller: animation/panel.controller.yaml}
    children:
      - name: Count
        components:
          - Text: {color: [0.2, 0.4, 0.6, 1]}
          - AudioSource: {}
          - CounterDisplay: {counterKey: TokenCount, label: "Panel/Count:Text", )" +
                                                         counterFields + R"(}
)")},
              {"animation/panel.controller.yaml", kPanelController},
              {"animation/still.clip.yaml", kStillClip}}) {
    {
      // Stored before the load, so the counter starts on this value and its first frame has no
      // change to pop for.
      state::ProgressStore store;
      store.SetInt("TokenCount", stored);
    }
    EXPECT_TRUE(test.Load("hud")) << test.errors().front();
    counter = test.Find("Panel/Count")->GetComponent<CounterDisplay>();
    test.Frames(1);
  }
  std::string Label() const { return counter->label->text(); }
  bool Popped() const {
    return test.Find("Panel")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
        "CounterChangeState");
  }
  void SetStored(int value) { story_test::Store(test)->SetInt("TokenCount", value); }
};

TEST(CounterDisplay, TheNumberEasesTowardTheStoredValueAfterARefresh) {
  CounterWorld w(0);
  EXPECT_EQ(w.Label(), "0");
  w.SetStored(10);
  w.test.Frames(3);
  EXPECT_EQ(w.Label(), "0") << "a stored change shows only after a refresh";
  EXPECT_FALSE(w.Popped());
  w.counter->Refresh();
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60; ++frame) {
    w.test.Frames(1);
    if (seen.empty() || seen.back() != w.Label()) seen.push_back(w.Label());
  }
  // Ten times one minus e to the -2 is about 8.65, so the label has gone from 0 to 9.
  EXPECT_NEAR(w.counter->shown, 10 * (1 - std::exp(-2.0f)), 0.15f) << "rate 2 per second for one second";
  EXPECT_GE(seen.size(), 8u) << "the label passes through the numbers between";
  EXPECT_TRUE(w.Popped());
  for (const std::string& error : w.test.errors())
    EXPECT_EQ(error.find("CounterDisplay"), std::string::npos) << error;

  // Down again: it eases down, and the label stays as bright as the panel's frame.
  w.SetStored(2);
  w.counter->Refresh();
  // In four seconds the gap of about 6.65 shrinks by e to the -8 to roughly 0.002, leaving the
  // shown value a hair above 2.
  w.test.Seconds(4);
  EXPECT_EQ(w.Label(), "2");
  EXPECT_FLOAT_EQ(w.counter->label->color.a, 0.5f);
  EXPECT_FLOAT_EQ(w.counter->label->color.b, 0.6f);
  w.test.Find("Panel")->GetComponent<Image>()->SetEnabled(false);
  w.test.Frames(1);
  EXPECT_FALSE(w.counter->label->enabled());
}

TEST(CounterDisplay, OnlyTheFirstRefreshAfterAChangePopsThePanel) {
  CounterWorld w(4);
  EXPECT_FALSE(w.Popped()) << "the start finds the value unchanged";
  w.SetStored(5);
  w.counter->Refresh();
  w.test.Frames(1);
  EXPECT_TRUE(w.Popped());
  // Put back to Idle by hand, so a second pop would show; the next Refresh finds the same value
  // and gives none.
  w.test.Find("Panel")->GetComponent<Animator>()->Play("Idle");
  w.test.Frames(1);
  w.counter->Refresh();
  w.test.Frames(1);
  EXPECT_FALSE(w.Popped());
}

TEST(CounterDisplay, AShownHalfRoundsToTheEvenNumber) {
  struct Case {
    float shown;
    const char* label;
  };
  for (const Case& c : {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{-2.5f, "-2"}, Case{-3.2f, "-3"}}) {
    // A rate of 0 stops the easing, so the value set by hand is still there when the label is
    // written.
    CounterWorld w(0, "rate: 0");
    w.counter->shown = c.shown;
    w.test.Frames(1);
    EXPECT_EQ(w.Label(), c.label) << c.shown;
  }
}

TEST(CounterDisplay, TicksComeWhileTheNumberClimbsAndAreQuieterUnderAnOpaqueGraphic) {
  for (const float alpha : {1.0f, 0.0f}) {
    CounterWorld w(0, "tickClip: sound/props/pop.wav, volumeGraphic: \"Panel:Image\"");
    w.test.Find("Panel")->GetComponent<Image>()->color = Color(1, 1, 1, alpha);
    w.SetStored(20);
    w.counter->Refresh();
    w.test.Frames(20);
    EXPECT_GT(w.counter->lastTick, 0) << "ticked on the way up";
    EXPECT_LE(float(w.counter->lastTick), w.counter->shown + 0.5f);
    // An alpha of 1 halves the volume to 0.5 and an alpha of 0 leaves it at 1.
    EXPECT_FLOAT_EQ(w.test.Find("Panel/Count")->GetComponent<AudioSource>()->volume(), 1 - 0.5f * alpha);
  }
  CounterWorld w(20, "tickClip: sound/props/pop.wav");
  w.SetStored(0);
  w.counter->Refresh();
  w.test.Seconds(2);
  EXPECT_EQ(w.counter->lastTick, 20) << "no tick on the way down";
}

TEST(CounterDisplay, ACountRaisedByOneTicksOnce) {
  CounterWorld w(3, "tickClip: sound/props/pop.wav");
  const Ref<AudioSource> source = w.test.Find("Panel/Count")->GetComponent<AudioSource>();
  w.SetStored(4);
  w.counter->Refresh();
  int ticks = 0;
  bool wasPlaying = false;
  for (int frame = 0; frame < 120; ++frame) {
    w.test.Frames(1);
    // Counts the starts of playback, not the frames it lasts, so one sound over many frames is one
    // tick.
    if (source->isPlaying() && !wasPlaying) ++ticks;
    wasPlaying = source->isPlaying();
  }
  EXPECT_EQ(w.Label(), "4");
  EXPECT_EQ(ticks, 1) << "the one step the label climbs is heard once";
  EXPECT_EQ(w.counter->lastTick, 4);
}

TEST(CounterDisplay, SyncAfterDelayShowsTheStoredValueASecondLaterWithoutEasing) {
  // With the easing stopped, a label of 7 can come from the sync alone.
  CounterWorld w(0, "rate: 0");
  w.SetStored(7);
  w.test.Find("Panel/Count")->SendMessage("SyncAfterDelay");
  w.test.Seconds(0.9);
  EXPECT_EQ(w.Label(), "0");
  w.test.Seconds(0.2);
  EXPECT_EQ(w.Label(), "7");
  EXPECT_EQ(w.counter->target, 7);
  EXPECT_EQ(w.counter->lastTick, 7);
  EXPECT_FALSE(w.Popped()) << "no pop without a refresh";
}

}  // namespace
