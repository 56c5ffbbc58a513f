// The page slider: the stored page shown, stepped forward and back, the controls hidden at the ends, and
// the milestone of the eleven set keys sent at start.

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "story/story_scene.h"

namespace {

using namespace story_test;
using test_support::TestWorld;

// The pages lie 10 apart, so a page's number times 10 is the x the strip should have. The strip
// starts far away at -50 and at a height of 2, which shows that it takes over the x of a page but
// keeps its own height.
const char* kPages = R"(
  - {name: Page0, position: [0, 0, 0]}
  - {name: Page1, position: [10, 0, 0]}
  - {name: Page2, position: [20, 0, 0]}
  - {name: Page3, position: [30, 0, 0]}
  - {name: Strip, position: [-50, 2, 5]}
  - {name: Forward}
  - {name: Back}
  - {name: Veil, components: [{Image: {}}]}
  - {name: MilestoneObject, components: [{MilestoneScript: {}}]}
  - name: Slider
    components:
      - PageSlider: {pages: [Page0, Page1, Page2, Page3], nextControl: Forward, previousControl: Back,
                     fadeObject: Veil, fadeImage: true, slider: Strip}
)";

struct Slider {
  TestWorld world;
  // The keys are stored between the load and the first frame, because the slider reads them when
  // it starts. Stored any later, they would not decide the page shown first. milestoneKeys sets
  // that many keys from the front of the list and must not exceed its eleven entries.
  explicit Slider(int stored, int milestoneKeys = 0) {
    world.Write("scenes/album.yaml", StoryScene(kPages));
    loaded = world.Load("album");
    Store(world)->SetInt("HandOverValueKey", stored);
    for (int i = 0; i < milestoneKeys; ++i)
      Store(world)->SetInt(std::string(names::MilestoneSetKeys[size_t(i)]), 1);
    world.Frames(1);
  }
  bool loaded = false;
  int Stored() { return Store(world)->GetInt("HandOverValueKey"); }
  float StripX() { return world.Find("Strip")->transform()->position().x; }
  // Calls the operation by name without running a frame, so the stored page changes at once while
  // the strip has not yet moved.
  void Press(const char* operation) { Call(world.Find("Slider"), "PageSlider", operation); }
};

TEST(PageSlider, StartsOnTheStoredPageWithAPageBeyondTheEndCountingAsTheLast) {
  struct Case {
    int stored;
    float x;
    bool forward, back;
  };
  // With four pages the last is number 3, so a stored 9 gives the same picture as 3: x 30, no way
  // forward and a way back.
  for (const Case c : {Case{0, 0, true, false}, Case{2, 20, true, true}, Case{3, 30, false, true},
                       Case{9, 30, false, true}}) {
    Slider s(c.stored);
    ASSERT_TRUE(s.loaded);
    // One frame has passed, so this also shows that the strip is put on the page at the start and
    // does not glide there.
    EXPECT_FLOAT_EQ(s.StripX(), c.x) << c.stored;
    EXPECT_FLOAT_EQ(s.world.Find("Strip")->transform()->position().y, 2);
    EXPECT_EQ(Shown(s.world, "Forward"), c.forward) << c.stored;
    EXPECT_EQ(Shown(s.world, "Back"), c.back) << c.stored;
    EXPECT_TRUE(Player(s.world)->scriptedControl);  // the player is held while the album is open
  }
}

TEST(PageSlider, StepsForwardAndBackAndGlidesToThePage) {
  Slider s(1);
  s.Press("Previous");
  EXPECT_EQ(s.Stored(), 0);
  EXPECT_TRUE(Shown(s.world, "Forward"));
  EXPECT_FALSE(Shown(s.world, "Back"));
  s.Press("Previous");  // already on the first page
  EXPECT_EQ(s.Stored(), 0);

  for (int page = 1; page <= 3; ++page) s.Press("Next");
  EXPECT_EQ(s.Stored(), 3);
  EXPECT_FALSE(Shown(s.world, "Forward"));
  EXPECT_TRUE(Shown(s.world, "Back"));
  s.Press("Next");
  EXPECT_EQ(s.Stored(), 3);  // nothing beyond the last page

  // The glide is measured as a share of the distance left, whatever the starting point. From x 10
  // to 30, 98 % of the way is about 29.6.
  const float from = s.StripX();
  s.world.Seconds(1);
  EXPECT_NEAR((s.StripX() - from) / (30 - from), 0.98f, 0.01f);  // about 98 % of the way in a second
}

TEST(PageSlider, BackFromAStoredPageBeyondTheEndGoesToTheOneBeforeTheLast) {
  Slider s(9);
  // The 9 counts as page 3 before the step, so one step back stores 2 and not 8.
  s.Press("Previous");
  EXPECT_EQ(s.Stored(), 2);
  EXPECT_TRUE(Shown(s.world, "Forward"));
  s.Press("Next");
  EXPECT_EQ(s.Stored(), 3);
  EXPECT_FALSE(Shown(s.world, "Forward"));
}

TEST(PageSlider, TheMilestoneGoesOutOnlyWhenAllElevenKeysHoldOne) {
  // Ten keys are the nearest miss: one key without its 1 must hold the message back.
  for (const int keys : {10, 11}) {
    Slider s(0, keys);
    const Value received = GetField(s.world.Find("MilestoneObject"), "MilestoneScript", "received");
    EXPECT_EQ(received.AsList().size(), keys == 11 ? 1u : 0u) << keys;
  }
}

TEST(PageSlider, TheVeilFadesBySecondsAndKeepsGoingBelowZero) {
  Slider s(0);
  const Ref<Image> veil = s.world.Find("Veil")->GetComponent<Image>();
  const float start = veil->color.a;
  s.world.Seconds(1.5);
  // The fade is linear, one unit of alpha per second. From a start of 1 it reaches about -0.5
  // after 1.5 seconds, with no stop at 0.
  EXPECT_NEAR(veil->color.a, start - 1.5f, 0.02f);
  EXPECT_LT(veil->color.a, 0);
}

}  // namespace
