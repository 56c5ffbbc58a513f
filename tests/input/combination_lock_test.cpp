// The combination lock: notched sliders dragged by a finger or worked by a controller, and the confirm
// button that checks their notches against the code.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/input/kit/virtual_controller.h"
#include "engine/math/format.h"
#include "engine/render/camera.h"
#include "engine/ui.h"
#include "puzzle_world.h"
#include "screens/hud/inventory_panel.h"
#include "world/locks/notched_slider.h"
#include "world/locks/slider_lock.h"

namespace {

using puzzle_test::SetField;
using test_support::GetField;

/// The lowest height of notch interval k, as the slider's table holds it.
float NotchFloor(int k) { return -0.2099f + 0.139f * float(k); }

/// A slider at viewport x `x` and height `y`, drawn 60 pixels square round that point.
std::string Slider(const std::string& name, float x, float y, const std::string& settings = "") {
  return "  - name: " + name + "\n    position: [" + FormatFloat(x) + ", " + FormatFloat(y) +
         ", 0]\n    scale: [0, 0, 1]\n    components:\n      - GUITexture: {pixelInset: [-30, -30, 60, 60]}\n"
         "      - AudioSource: {clip: sound/click.wav}\n      - NotchedSlider: {springRate: 1" +
         settings + "}\n";
}

std::string Highlight(const std::string& name) {
  return "  - {name: " + name + ", components: [{GUITexture: {enabled: false}}]}\n";
}

const char* kLockParts = R"(
  - {name: SliderLockObject, components: [{SliderLock: {}}]}
  - {name: Reward, active: false}
  - {name: LockRewardHolder, components: [{RewardHolder: {reward: Reward}}]}
  - {name: Keepsake, active: false}
  - {name: Shelf, children: [{name: Charm, active: false}]}
)";

/// A button for `variant` with the code 3 5 7 (and 2), fifty pixels square at the screen's centre.
std::string Button(const std::string& variant) {
  return R"(
  - name: LockButton
    position: [0.5, 0.5, 0]
    scale: [0, 0, 1]
    components:
      - GUITexture: {pixelInset: [-25, -25, 50, 50]}
      - AudioSource: {}
      - CombinationLockButton: {variant: )" +
         variant +
         R"(, code1: 3, code2: 5, code3: 7, code4: 2, failSound: sound/fail.wav, successSound: sound/open.wav, musicClip: sound/theme.wav, releasedColor: [1, 1, 1, 1], pressedColor: [0.5, 0.5, 0.5, 1], detachObject: Shelf/Charm}
)";
}

class CombinationLock : public puzzle_test::PuzzleWorld {
 protected:
  void SetUp() override {
    for (const char* clip : {"click", "fail", "open", "theme"})
      audio_test::WriteSine(world.data() / ("sound/" + std::string(clip) + ".wav"), 440, 0.2, 0.5);
  }

  /// Sliders resting in the middle of the intervals of `notches`, and the button.
  void LoadLock(const std::string& variant, std::initializer_list<int> notches) {
    // Interval k (1 to 9) shows notch k - 1, and the lowest shows 9.
    std::string yaml = "objects:\n";
    int n = 0;
    for (int notch : notches) {
      const int k = notch == 9 ? 1 : notch + 1;
      ++n;
      yaml += Slider("LockSlider" + std::to_string(n), 0.1f * float(n), NotchFloor(k) + 0.0695f);
    }
    yaml += kLockParts + Button(variant);
    LoadPuzzle("lock", yaml);
  }

  Ref<world::NotchedSlider> SliderAt(int n) {
    return world.Find("LockSlider" + std::to_string(n))->GetComponent<world::NotchedSlider>();
  }
  float Height(int n) { return SliderAt(n)->transform()->position().y; }
  static Vector2 SliderPixel(int n, float y) { return Vector2(0.1f * float(n) * 1280, y * 720); }

  /// A finger that presses the button and lifts somewhere else.
  void PressButtonLiftElsewhere() {
    Down(0, Vector2(640, 360));
    world.Frames(1);
    Move(0, Vector2(100, 650));
    world.Frames(1);
    Up(0, Vector2(100, 650));
    world.Frames(1);
  }
  Ref<AudioSource> ButtonSound() { return world.Find("LockButton")->GetComponent<AudioSource>(); }
  /// The master slot shows item 6 in the lamp tower, where using it lights the beacon.
  void HoldItemSix() {
    store().SetString(std::string(names::CurrentScene), "LampTower");
    const Ref<screens::InventoryPanel> slot =
        world.Find("ItemSlot1")->GetComponent<screens::InventoryPanel>();
    slot->controlPrompts->savedItems = {6};
    slot->itemId = 6;
  }
  /// Whether the real master slot used item 6.
  bool ItemSixUsed() { return Saved("Item6KeyA") == 1; }
};

TEST_F(CombinationLock, EachIntervalShowsItsNotchAndTheFirstSettlingIsSilent) {
  LoadLock("ThreeSliders", {9, 1, 2, 3, 4, 5, 6, 7, 8});
  for (int n = 1; n <= 9; ++n) {
    EXPECT_EQ(SliderAt(n)->notch, n == 1 ? 9 : n - 1) << "slider " << n;
    EXPECT_EQ(SliderAt(n)->GetComponent<AudioSource>()->volume(), 0) << "muted until touched";
  }
  ExpectNoErrors();
}

TEST_F(CombinationLock, AFingerDragsASliderATwentiethOfItsTravelAndItSpringsBackAtOnce) {
  LoadLock("ThreeSliders", {2, 2, 2});
  const float start = Height(1);
  ASSERT_EQ(SliderAt(1)->notch, 2);

  // 400 pixels up is 5.56 world units, which lift the slider by 0.278: two notches.
  Down(0, SliderPixel(1, start));
  world.Frames(1);
  Move(0, SliderPixel(1, start) + Vector2(0, 400));
  world.Frames(1);
  Up(0, SliderPixel(1, start) + Vector2(0, 400));
  world.Seconds(3);
  EXPECT_NEAR(Height(1), start + 400 / 720.0f * 10 / 20, 2e-3f);
  EXPECT_EQ(SliderAt(1)->notch, 4);
  EXPECT_EQ(SliderAt(1)->GetComponent<AudioSource>()->volume(), 1) << "the grab unmutes the click";
  EXPECT_NEAR(Height(2), start, 1e-5f) << "the other sliders stay";

  // Drawn down far below its travel, the slider eases down, then jumps back up by the spring. Seen by a
  // camera eight times as wide, the finger's travel is worth eight times as much.
  Camera::main()->SetOrthographicSize(40);
  const Vector2 grab = SliderPixel(2, start);
  Down(0, grab);
  world.Frames(1);
  Move(0, Vector2(grab.x, 0));
  float previous = Height(2), biggestRise = 0;
  for (int frame = 0; frame < 200; ++frame) {
    world.Frames(1);
    biggestRise = std::max(biggestRise, Height(2) - previous);
    previous = Height(2);
  }
  Up(0, Vector2(grab.x, 0));
  world.Frames(1);
  EXPECT_GT(biggestRise, 0.5f) << "not eased: a twentieth of any gap here is below 0.05";
  EXPECT_GE(Height(2), -0.2099f);
  EXPECT_LE(Height(2), 1.1801f);
  ExpectNoErrors();
}

TEST_F(CombinationLock, AControllerStepsTheChannelAndMovesItsSlider) {
  // The first slider selects among the three; each channel has its highlight.
  std::string yaml = "objects:\n";
  const std::string channels =
      ", channelCount: 3, padControl: true, highlight1: H1, highlight2: H2, highlight3: H3, channel1: "
      "LockSlider1, channel2: LockSlider2, channel3: LockSlider3";
  yaml += Slider("LockSlider1", 0.1f, 0.3f, channels) + Slider("LockSlider2", 0.2f, 0.3f) +
          Slider("LockSlider3", 0.3f, 0.3f);
  yaml += Highlight("H1") + Highlight("H2") + Highlight("H3") + kLockParts + Button("ThreeSliders");
  LoadPuzzle("lock", yaml);
  // Plugged in while the player stands in the room: the prompts hear of it.
  auto pad = std::make_unique<VirtualController>();
  world.Frames(2);
  ASSERT_TRUE(player()->controlPrompts->controllerInUse);
  Reload("lock");  // the first highlight lights at start with a controller in use
  auto lit = [&](const char* highlight) {
    return world.Find(highlight)->GetComponent<GUITexture>()->enabled();
  };
  EXPECT_TRUE(lit("H1"));

  // Held right: one frame arms, the next steps, and a tenth of a second passes before the next step.
  pad->SetAxis(ControllerAxis::LeftStickX, 1);
  world.Frames(2);
  EXPECT_EQ(SliderAt(1)->selectedChannel, 2);
  EXPECT_TRUE(lit("H2"));
  EXPECT_FALSE(lit("H1"));
  world.Frames(5);
  EXPECT_EQ(SliderAt(1)->selectedChannel, 2);
  world.Frames(6);
  EXPECT_EQ(SliderAt(1)->selectedChannel, 3);
  world.Frames(9);
  EXPECT_EQ(SliderAt(1)->selectedChannel, 1) << "past the last channel, back to the first";
  world.Frames(9);
  EXPECT_EQ(SliderAt(1)->selectedChannel, 2);
  pad->SetAxis(ControllerAxis::LeftStickX, 0);
  world.Frames(10);
  ASSERT_EQ(SliderAt(1)->selectedChannel, 2);

  // Up on the stick raises the selected slider's target by 1 / 1.3 a second; the others stay.
  const float target = SliderAt(2)->targetY;
  pad->SetAxis(ControllerAxis::LeftStickY, 1);
  world.Frames(60);
  pad->SetAxis(ControllerAxis::LeftStickY, 0);
  world.Frames(1);
  EXPECT_NEAR(SliderAt(2)->targetY - target, 1 / 1.3f, 1 / 1.3f / 30);
  EXPECT_NEAR(SliderAt(3)->targetY, 0.3f, 1e-4f);
  EXPECT_EQ(SliderAt(2)->GetComponent<AudioSource>()->volume(), 1) << "selected, it clicks aloud";
  ExpectNoErrors();
}

TEST_F(CombinationLock, TheRightCodeOpensTheLockOnceAndLeavesItsSlidersFree) {
  LoadLock("ThreeSliders", {3, 5, 7});
  store().SetInt("LockGateThree", 1);
  HoldItemSix();
  const float height = Height(1);

  PressButtonLiftElsewhere();
  EXPECT_EQ(Saved("LockOpenedThree"), 1);
  EXPECT_TRUE(ItemSixUsed()) << "the master slot uses its item on the lock";
  EXPECT_EQ(world.Find("ItemSlot1")->GetComponent<screens::InventoryPanel>()->itemId, 0);
  EXPECT_TRUE(world.Find("Reward")->activeSelf());
  EXPECT_TRUE(ButtonSound()->isPlaying());
  EXPECT_EQ(world.Find("LockButton")->GetComponent<GUITexture>()->color, Color(1, 1, 1, 1));

  // Open, the lock does not open again: no second success. Its sliders still take a finger.
  world.Seconds(1);
  ASSERT_FALSE(ButtonSound()->isPlaying());
  store().SetInt("LockOpenedThree", 0);
  PressButtonLiftElsewhere();
  EXPECT_FALSE(world.Find("SliderLockObject")->GetComponent<world::SliderLock>()->locked);
  Down(0, SliderPixel(1, height));
  world.Frames(1);
  Move(0, SliderPixel(1, height) + Vector2(0, 300));
  world.Frames(5);
  EXPECT_GT(Height(1), height + 1e-3f);
  Up(0, SliderPixel(1, height) + Vector2(0, 300));
  world.Frames(1);
  EXPECT_EQ(Saved("LockOpenedThree"), 0);
  ExpectNoErrors();
}

struct WrongTry {
  const char* what;
  std::initializer_list<int> notches;
  int gate;
};

TEST_F(CombinationLock, AWrongNotchOrAMissingPrerequisiteSoundsTheFailure) {
  for (const WrongTry& attempt :
       {WrongTry{"a notch off by one", {3, 6, 7}, 1}, WrongTry{"the prerequisite not met", {3, 5, 7}, 0}}) {
    SCOPED_TRACE(attempt.what);
    LoadLock("ThreeSliders", attempt.notches);
    store().SetInt("LockGateThree", attempt.gate);
    PressButtonLiftElsewhere();
    EXPECT_TRUE(ButtonSound()->isPlaying()) << "the failure sound";
    EXPECT_EQ(Saved("LockOpenedThree"), 0);
    EXPECT_FALSE(world.Find("Reward")->activeSelf());
    EXPECT_FALSE(GetField(world.Find("LockButton"), "CombinationLockButton", "pressed").AsBool());
    world.Seconds(1);
  }
  ExpectNoErrors();
}

TEST_F(CombinationLock, FourSlidersHandTheMusicOverAndSetAnObjectFree) {
  LoadLock("FourSliders", {3, 5, 7, 2});
  // The music a four-slider lock restarts: the persistent root's music objects hold crossfaders only, so
  // a room with this lock gives the second one the simple music script (no shipped room has the lock).
  world.Find("MusicObjectB")->AddComponent("PersistentMusic");
  store().SetInt("LockGateFour", 1);
  PressButtonLiftElsewhere();
  EXPECT_EQ(Saved("LockOpenedFour"), 1);
  EXPECT_TRUE(world.Find("Reward")->activeSelf());
  EXPECT_FALSE(world.Find("MusicObjectA")->GetComponent<AudioSource>()->clip());
  Ref<AudioSource> second = world.Find("MusicObjectB")->GetComponent<AudioSource>();
  ASSERT_TRUE(second->clip());
  world.Frames(1);
  EXPECT_TRUE(second->isPlaying()) << "the second music starts the new clip";
  Ref<GameObject> charm = world.Find("Charm");
  ASSERT_TRUE(charm);
  EXPECT_FALSE(charm->transform()->parent()) << "moved to the scene's root";
  EXPECT_FALSE(ItemSixUsed());
  ExpectNoErrors();
}

TEST_F(CombinationLock, AnUnknownVariantSoundsTheFailure) {
  LoadLock("Nonsense", {3, 5, 7});
  store().SetInt("LockGateThree", 1);
  store().SetInt("LockGateFour", 1);
  PressButtonLiftElsewhere();
  EXPECT_TRUE(ButtonSound()->isPlaying());
  EXPECT_FALSE(world.Find("Reward")->activeSelf());
  ExpectNoErrors();
}

}  // namespace
