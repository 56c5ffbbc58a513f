// A four-dial selector stepped by keys and checked against its solution, and a sound switched by a key.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/fixtures.h"
#include "engine/input/key_code.h"
#include "input/digit_wheels/touch_raycast_picker.h"
#include "input/puzzles/puzzle_flag.h"
#include "names/keys.h"
#include "puzzle_world.h"

namespace {

using test_support::GetField;

// Four digit wheels as the dials (none selected, so only the selector moves), the selector and its flag,
// and a sound switch.
const char* kDials = R"(
objects:
  - name: WheelSelectorObject
    components: [{WheelSelection: {}}, {AudioSource: {}}]
  - {name: Marker}
  - {name: Dial1, components: [{MeshRenderer: {}}, {TouchRaycastPicker: {wheelId: 1, selectedMarker: Marker}}]}
  - {name: Dial2, components: [{MeshRenderer: {}}, {TouchRaycastPicker: {wheelId: 2, selectedMarker: Marker}}]}
  - {name: Dial3, components: [{MeshRenderer: {}}, {TouchRaycastPicker: {wheelId: 3, selectedMarker: Marker}}]}
  - {name: Dial4, components: [{MeshRenderer: {}}, {TouchRaycastPicker: {wheelId: 4, selectedMarker: Marker}}]}
  - {name: Vault, components: [{PuzzleFlag: {}}]}
  - name: Selector
    components:
      - AudioSource: {}
      - KeySoundTrigger: {dials: [Dial1, Dial2, Dial3, Dial4], dialCount: 4, solution: [3, 1, 4, 1], target: Vault, unlockKey: VaultPowered}
  - {name: Speaker, components: [{AudioSource: {loop: true}}]}
  - {name: SwitchShown, active: false}
  - name: Switch
    components:
      - Animator: {controller: animation/switch.controller.yaml}
      - KeyboardAudioSwitch: {clip: sound/hum.wav, activateObject: SwitchShown, audioObject: Speaker, animator: Switch}
)";

// The test reads both parameters by name. The single state is there because only the parameters
// matter, not the motion.
const char* kSwitchController = R"(
parameters: [{name: HudShowBool, type: Bool}, {name: SoundPlayingBool, type: Bool}]
states: [{name: Idle, clip: animation/still.clip.yaml}]
)";

class Dials : public puzzle_test::PuzzleWorld {
 protected:
  // The sound and the controller are written before the scene loads, because the scene refers to
  // both files by path.
  void SetUp() override {
    audio_test::WriteSine(world.data() / "sound/hum.wav", 220, 2.0, 0.5);
    world.Write("animation/switch.controller.yaml", kSwitchController);
    LoadPuzzle("dials", kDials);
  }
  // The key is held for several frames to show that one press counts once, and the frames after
  // the release let the next press of the same key register as new.
  void Press(KeyCode key) {
    InputFeed::KeyDown(key);
    world.Frames(4);
    InputFeed::KeyUp(key);
    world.Frames(2);
  }
  // Read by component and field name, so this test needs no header for the selector's type.
  int Selected() { return GetField(world.Find("Selector"), "KeySoundTrigger", "selectedDial").AsInt(); }
  // Sets the digits directly, without turning the wheels. Dial names count from 1, so `values[0]`
  // goes to Dial1.
  void SetDials(float a, float b, float c, float d) {
    const float values[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
      world.Find("Dial" + std::to_string(i + 1))->GetComponent<input::TouchRaycastPicker>()->digit =
          values[i];
  }
};

// The selection starts at 0, no dial, and the first step right gives 1. Three more give 4, D wraps
// to 1, and left from 1 wraps back to 4.
TEST_F(Dials, LeftAndRightStepTheSelectionRoundTheDials) {
  Press(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), 1) << "held for four frames, one step";
  for (int i = 0; i < 3; ++i) Press(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), 4);
  Press(KeyCode::D);
  EXPECT_EQ(Selected(), 1) << "past the last dial, back to the first";
  Press(KeyCode::LeftArrow);
  EXPECT_EQ(Selected(), 4);
  ExpectNoErrors();
}

TEST_F(Dials, TheSolutionCountsOnlyWithEveryDialRightAndTheUnlockKeySet) {
  Ref<input::PuzzleFlag> vault = world.Find("Vault")->GetComponent<input::PuzzleFlag>();
  SetDials(3, 1, 4, 1);
  // The selector compares the dials as frames run, so each change needs a frame before the flag is
  // read.
  world.Frames(1);
  EXPECT_FALSE(vault->solved) << "the vault has no power yet";
  store().SetInt("VaultPowered", 1);
  world.Frames(1);
  EXPECT_TRUE(vault->solved);
  SetDials(3, 1, 4, 2);
  world.Frames(1);
  // The flag follows the dials and does not latch: one wrong digit, 2 for 1 on the last dial,
  // clears it although the unlock key is still set.
  EXPECT_FALSE(vault->solved);
}

TEST_F(Dials, TheSoundSwitchesOnceAPressAndStopsWhenControlIsTaken) {
  EXPECT_FALSE(world.Find("Switch")->activeSelf()) << "the option is off";
  store().SetInt(std::string(names::KeptOption), 1);
  // The option is read when the scene starts, so setting it in the store shows only after a
  // reload.
  Reload("dials");
  ASSERT_TRUE(world.Find("SwitchShown")->activeSelf());
  // Both references are taken after the reload, which builds the scene's objects anew; ones taken
  // earlier would point at the old objects.
  Ref<AudioSource> speaker = world.Find("Speaker")->GetComponent<AudioSource>();
  Ref<Animator> animator = world.Find("Switch")->GetComponent<Animator>();

  Press(KeyCode::S);
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_TRUE(animator->GetBool("SoundPlayingBool"));
  Press(KeyCode::S);
  EXPECT_FALSE(speaker->isPlaying());
  // S toggles, so this third press turns the sound on again and gives the lock below something to
  // stop.
  Press(KeyCode::S);
  ASSERT_TRUE(speaker->isPlaying());

  // Taken as a ride or a takeover takes it, and given back.
  player()->SetControlsLocked(true);
  world.Frames(1);
  EXPECT_FALSE(speaker->isPlaying());
  // The animator's flag is raised while control is taken and lowered once it is given back; the
  // frame between lets the switch see each change.
  EXPECT_TRUE(animator->GetBool("HudShowBool"));
  player()->UnlockControls();
  world.Frames(1);
  EXPECT_FALSE(animator->GetBool("HudShowBool"));
  ExpectNoErrors();
}

}  // namespace
