// Scenery that moves on its own and the diagnostic labels, in small scenes run at chosen frame rates.

#include <gtest/gtest.h>

#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace {

using test_support::Call;
using test_support::GetField;
using test_support::SetField;
using test_support::TestWorld;

/// The player as the game has it, with what it keeps, and the scenery around it.
const std::string kScene = "objects:\n" + test_support::PlayerHub("", "  ", false) +
                           test_support::Player("", ", position: [3, 5, 9]") + R"(
  - {name: Spinner, components: [{SpinningProp: {}}]}
  - {name: Tumbler, components: [{TumblingProp: {}}]}
  - {name: Watcher, position: [3, 0, 2], components: [{LookAtPlayer: {}}]}
  - {name: Needle, position: [1, 1, 0], components: [{OrientationFollower: {target: Mark, angleOffset: 30}}]}
  - {name: Mark, position: [1, 1, 0]}
  - {name: Shown, active: false}
  - {name: Activator, components: [{DelayedActivator: {target: Shown, delay: 2}}]}
  - {name: Lasting, components: [{DestroyAfterTime: {}}]}
  - {name: Brief, components: [{SelfDestructTimer: {}}]}
  - name: Rail
    position: [5, 0, 0]
    children: [{name: Drifter, position: [2, 2, 0], components: [{RandomSpeedDrifter: {}}]}]
  - {name: Character, scale: [-0.5, 1, 1]}
  - {name: Mirror, scale: [2, 2, 2], components: [{SpriteFacing: {facingSource: Character}}]}
)";

struct Scenery : ::testing::Test {
  TestWorld world{{"scenes/scenery.yaml", kScene}};
  void SetUp() override { ASSERT_TRUE(world.Load("scenery")); }
  Ref<Transform> At(std::string_view name) { return world.Find(name)->transform(); }
  // Steps the world with a frame length chosen by the caller, so a test can vary the frame rate or
  // pick steps that add up exactly.
  void Run(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) world.world().RunFrame(seconds);
  }
};

// Compares rotations rather than Euler angles, so different spellings of one rotation count as
// equal: -600 degrees about y is the same turn as 120.
float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// Each case covers one second in total, as 60, 30 or 20 frames, so the expected turn is the same
// for all three.
TEST_F(Scenery, SpinAndTumbleKeepTheirSpeedWhateverTheFrameRate) {
  struct Case {
    int frames;
    double frameSeconds;
  };
  for (Case c : {Case{60, 1.0 / 60}, Case{30, 1.0 / 30}, Case{20, 1.0 / 20}}) {
    // The cases share one world, so without this reset the second would start from the first one's
    // turn.
    At("Spinner")->SetLocalRotation(Quaternion::identity);
    At("Tumbler")->SetLocalRotation(Quaternion::identity);
    Run(c.frames, c.frameSeconds);
    // One second: -600 degrees about y, -24 degrees about x.
    EXPECT_LT(AngleBetween(At("Spinner")->localRotation(), Quaternion::Euler(0, -600, 0)), 0.05f) << c.frames;
    EXPECT_LT(AngleBetween(At("Tumbler")->localRotation(), Quaternion::Euler(-24, 0, 0)), 0.05f) << c.frames;
  }
}

TEST_F(Scenery, SpinStopsWithAReferenceRateOfZero) {
  // The spinner takes its reference rate from this field of the player; at zero the prop must hold
  // still, not turn at some default speed.
  world.Find(names::PlayerObject)->GetComponent<player::PlayerController>()->normalSmoothing = 0;
  const Quaternion before = At("Spinner")->localRotation();
  world.Frames(30);
  EXPECT_LT(AngleBetween(At("Spinner")->localRotation(), before), 1e-3f);
}

// The side is the sign of the player's x against the watcher's x of 3: equal gives 0, 10 gives 1
// and -10 gives -1. The differences in height and depth do not count.
TEST_F(Scenery, LookAtPlayerKnowsTheSideAndKeepsItsDepth) {
  // Found by its type name, and its field read by name, since this test includes no header that
  // declares the script.
  auto watcher = world.Find("Watcher")->GetComponent("LookAtPlayer");
  auto side = [&] { return GetField(watcher, "side").AsInt(); };
  world.Frames(1);
  EXPECT_EQ(side(), 0);  // the player stands straight above
  At(names::PlayerObject)->SetPosition(Vector3(10, 5, 9));
  world.Frames(1);
  EXPECT_EQ(side(), 1);
  At(names::PlayerObject)->SetPosition(Vector3(-10, 5, 9));
  // The side changes within a frame; the 200 frames are there for the look point, which closes on
  // the player gradually.
  world.Frames(200);
  EXPECT_EQ(side(), -1);
  // The look point has closed on the player but stays at the watcher's own depth: facing straight left.
  EXPECT_NEAR(At("Watcher")->forward().z, 0.0f, 1e-3f);
  // From the watcher at (3, 0) to the player at (-10, 5) is 13 to the left and 5 up, which makes x
  // about -0.93, hence a bound of -0.9 instead of -1. Had the look point taken the player's depth
  // of 9, z would be near 0.45 and the check above would fail.
  EXPECT_LT(At("Watcher")->forward().x, -0.9f);
}

// Needle and Mark start on the same point, where there is no direction to measure; the angle then
// counts as 0 and the offset of 30 remains. Moving Mark straight up adds 90, giving 120.
TEST_F(Scenery, OrientationToATargetOnTheSameSpotIsTheOffsetAlone) {
  world.Frames(1);
  EXPECT_NEAR(At("Needle")->eulerAngles().z, 30.0f, 1e-3f);
  At("Mark")->SetPosition(Vector3(1, 3, 0));  // straight up: 90 degrees
  world.Frames(1);
  EXPECT_NEAR(At("Needle")->eulerAngles().z, 120.0f, 1e-3f);
}

// Checks each timer on the frame that lands on its limit and on a neighbouring one, which tells
// "reached" from "passed". Brief goes at exactly 2.0 seconds, while Shown waits for 2.25, Lasting
// goes at 5.25 and Activator switches itself off at 12.25. The frame counts are cumulative, so
// changing one Run shifts the later checks.
TEST_F(Scenery, TimersActAtTheirOwnComparisons) {
  // Quarter-second frames add up exactly.
  Run(7, 0.25);
  EXPECT_TRUE(world.Find("Brief"));
  EXPECT_FALSE(world.Find("Shown")->activeSelf());
  Run(1, 0.25);  // 2.0 s: reached
  EXPECT_FALSE(world.Find("Brief"));
  EXPECT_FALSE(world.Find("Shown")->activeSelf());  // 2.0 is not past a delay of 2
  Run(1, 0.25);
  EXPECT_TRUE(world.Find("Shown")->activeSelf());
  Run(11, 0.25);  // 5.0 s: not yet past the lifetime
  EXPECT_TRUE(world.Find("Lasting"));
  Run(1, 0.25);
  EXPECT_FALSE(world.Find("Lasting"));
  Run(27, 0.25);  // 12.0 s: not yet past delay + 10
  EXPECT_TRUE(world.Find("Activator")->activeSelf());
  Run(1, 0.25);
  EXPECT_FALSE(world.Find("Activator")->activeSelf());
  // The activator going inactive must not take its target with it.
  EXPECT_TRUE(world.Find("Shown")->activeSelf());
}

// The scene puts the drifter at (2, 2, 0) under Rail, and a local y of 0 at the end shows that it
// was moved onto its parent.
TEST_F(Scenery, DrifterStartsAtItsParentAndDriftsAtAWholeSpeed) {
  auto drifter = world.Find("Drifter")->GetComponent("RandomSpeedDrifter");
  world.Frames(1);
  const int speed = GetField(drifter, "speed").AsInt();
  EXPECT_GE(speed, 30);
  EXPECT_LE(speed, 49);
  // Sampled after the first frame, once the speed has been drawn and the start position set, so
  // that the jump to the parent is not measured as drift.
  const float before = At("Drifter")->localPosition().x;
  world.Frames(60);
  // Sixty frames make one second, in which the drifter covers a ninth of its speed: a speed of 45
  // moves it 5 units.
  EXPECT_NEAR(At("Drifter")->localPosition().x - before, float(speed) / 9.0f, 1e-3f);
  EXPECT_EQ(At("Drifter")->localPosition().y, 0.0f);
}

// Character starts with an x scale of -0.5, which is negative yet leaves Mirror as it was. At -1
// the x of Mirror changes sign and keeps its size, 2 becoming -2, while y and z stay.
TEST_F(Scenery, SpriteFacingMirrorsOnlyAtExactlyMinusOne) {
  world.Frames(1);
  EXPECT_EQ(At("Mirror")->localScale(), Vector3(2, 2, 2));
  At("Character")->SetLocalScale(Vector3(-1, 1, 1));
  world.Frames(1);
  EXPECT_EQ(At("Mirror")->localScale(), Vector3(-2, 2, 2));
}

// --- Diagnostic labels -------------------------------------------------------------------------------

const char* kLabels = R"(
objects:
  - {name: Meter, components: [{FrameTimeOverlay: {}}]}
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - {name: Fps, components: [{RectTransform: {}}, {Text: {}}, {SceneFpsLabel: {}}]}
      - name: Label
        components: [{RectTransform: {}}, {Text: {}}]
        children: [{name: Box, components: [{RectTransform: {sizeDelta: [10, 44]}}, {TextBoxFitter: {}}]}]
  - {name: Logger, components: [{DebugLogFormatter: {}}]}
)";

// These scripts run in a scene without a player. The scene's name matters, as the rate label
// prints it in front of the number.
struct Labels : ::testing::Test {
  TestWorld world{{"scenes/labels.yaml", kLabels}};
  void SetUp() override { ASSERT_TRUE(world.Load("labels")); }
};

TEST_F(Labels, FrameTimeEasesATenthOfTheWayEachFrame) {
  auto meter = world.Find("Meter")->GetComponent("FrameTimeOverlay");
  // Long enough for the starting value to fade out: after 300 frames the share left of it is 0.9
  // to the power 300, practically nothing.
  world.Frames(300);
  EXPECT_NEAR(GetField(meter, "smoothedDeltaTime").AsFloat(), 1.0f / 60, 1e-5f);
  // One slow frame of 0.1 s moves the average from about 0.0167 to 0.025, a tenth of the gap of
  // 0.0833.
  world.world().RunFrame(0.1);
  EXPECT_NEAR(GetField(meter, "smoothedDeltaTime").AsFloat(), 1.0f / 60 + (0.1f - 1.0f / 60) * 0.1f, 1e-5f);
}

TEST_F(Labels, SceneRateWindowsCloseOnAFrameOfTheirOwn) {
  auto label = world.Find("Fps")->GetComponent<Text>();
  world.world().RunFrame(1.0 / 30);
  EXPECT_EQ(label->text(), "labels  0");
  // Forty frames last about 1.33 seconds, enough for a window to close and replace the 0. With so
  // few frames in a window, one miscounted frame would shift the rate by over 0.7, far outside the
  // tolerance of 0.01.
  for (int i = 0; i < 40; ++i) world.world().RunFrame(1.0 / 30);
  // Skips the scene name and its two spaces; std::stof throws if no number follows.
  const float rate = std::stof(label->text().substr(std::string("labels  ").size()));
  EXPECT_NEAR(rate, 30.0f, 0.01f);
}

TEST_F(Labels, TaggedLinesAndTheFallback) {
  auto logger = world.Find("Logger")->GetComponent("DebugLogFormatter");
  Call(logger, "Log", {Value("lever pulled")});
  EXPECT_TRUE(world.Logged("lever pulled"));
  // An empty tag must drop its brackets too, not print an empty pair.
  EXPECT_FALSE(world.Logged("[] lever pulled"));
  SetField(logger, "tag", Value("gate"));
  Call(logger, "Log", {Value("")});
  EXPECT_TRUE(world.Logged("[gate] (no message)"));
}

// The box is 400 wider than its label's text, so the empty label gives exactly 400 and the scene's
// width of 10 is replaced.
TEST_F(Labels, TextBoxWidensWithItsLabelAndKeepsItsHeight) {
  auto text = world.Find("Label")->GetComponent<Text>();
  auto box = world.Find("Box")->GetComponent<RectTransform>();
  world.Frames(1);
  EXPECT_EQ(box->sizeDelta, Vector2(400, 44));
  text->SetText("W");
  world.Frames(1);
  // The width of one letter is measured here instead of written down, so the test does not depend
  // on the font's metrics.
  const float one = box->sizeDelta.x - 400;
  EXPECT_GT(one, 0);
  text->SetText("WWW");
  world.Frames(1);
  EXPECT_EQ(box->sizeDelta, Vector2(400 + 3 * one, 44));
}

}  // namespace
