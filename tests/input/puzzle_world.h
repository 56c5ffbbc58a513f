#pragma once
// A world for the puzzle tests: a hub scene with the player and everything it finds by name, kept across
// loads as in the game, and a puzzle scene loaded after it (and again, to see what a puzzle saved come
// back). Fingers, the mouse and keys are fed at world points in front of the main camera.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/script.h"
#include "input/input_state.h"
#include "names/keys.h"
#include "player/player_controller.h"
#include "state/progress_store.h"
#include "support/player_hub.h"
#include "support/script_access.h"
#include "support/stand_ins.h"
#include "support/test_world.h"

namespace puzzle_test {

using test_support::TestWorld;

/// Fields of scripts that have no header, read or written by name as scenes and replays do.
using test_support::GetField;
using test_support::SetField;

/// The states and parameters the puzzles play and set on the camera and on their own animators.
inline constexpr const char* kPuzzleController = R"(
parameters:
  - {name: TurnParam, type: Bool}
  - {name: SolvedParam, type: Bool}
  - {name: ButtonState, type: Int}
states:
  - {name: Idle, clip: animation/still.clip.yaml}
  - {name: KnobsSolved, clip: animation/still.clip.yaml}
  - {name: CameraDoneState, clip: animation/still.clip.yaml}
  - {name: CameraSolvedState, clip: animation/still.clip.yaml}
  - {name: ReceiverHitState, clip: animation/still.clip.yaml}
  - {name: ReceiverDoneState, clip: animation/still.clip.yaml}
  - {name: ParentDropState, clip: animation/still.clip.yaml}
  - {name: HoldState, clip: animation/still.clip.yaml}
)";

/// The player as the game has it, prefabs/player.yaml, awake and running, and what it keeps alive beside
/// it, the real persistent root: the progress store, the shared input state filled by the gamepad bridge,
/// the viewer, the music players and the HUD with its cover, here clear. Kept with them are a floor the
/// player stands on at its walking depth and the main camera, an orthographic one looking along +z at the
/// origin from z = -10.
inline std::string HubScene() {
  return "objects:\n" + test_support::PlayerHub("PuzzleRoom", "  ", false, "", R"(      - name: Floor
        position: [0, -0.5, 9]
        components: [{BoxCollider: {size: [60, 1, 4]}}]
      - name: Main Camera
        tag: MainCamera
        position: [0, 0, -10]
        components:
          - Camera: {orthographic: true, orthographicSize: 5}
          - Animator: {controller: animation/puzzle.controller.yaml}
          - Animation: {}
          - AudioSource: {}
)") + test_support::Player();
}

class PuzzleWorld : public ::testing::Test {
 protected:
  TestWorld world{{{"animation/still.clip.yaml", "curves: []\n"},
                   {"animation/puzzle.controller.yaml", kPuzzleController},
                   {"scenes/hub.yaml", HubScene()}}};

  /// Loads the hub, names the room the player is in (the CurrentScene text), then loads `scene` (written
  /// under that name) and runs its first frame.
  void LoadPuzzle(std::string_view scene, std::string_view yaml, std::string_view room = "PuzzleRoom") {
    world.Write("scenes/" + std::string(scene) + ".yaml", yaml);
    ASSERT_TRUE(world.Load("hub")) << world.errors().front();
    // The master slot counts the uses the puzzles ask of it.
    world.Find("ItemSlot1")->AddComponent<stand_ins::ItemSlotProbe>();
    store().SetString(std::string(names::CurrentScene), std::string(room));
    Reload(scene);
  }
  /// Loads the puzzle scene again: the player and its store stay, the puzzle starts afresh.
  void Reload(std::string_view scene) {
    ASSERT_TRUE(world.Load(scene)) << world.errors().front();
    world.Frames(1);
  }

  Ref<player::PlayerController> player() const {
    return world.Find("PlayerObject")->GetComponent<player::PlayerController>();
  }
  state::ProgressStore& store() const { return *player()->store; }
  int Saved(std::string_view key) const { return store().GetInt(std::string(key)); }
  input::InputState& inputState() const { return *player()->inputState; }

  /// Where a world point lies on the screen, in pixels from the bottom left.
  static Vector2 Pixel(Vector3 at) { return Vector2(Camera::main()->WorldToScreenPoint(at)); }
  static Vector2 Pixel(float x, float y) { return Pixel(Vector3(x, y, 0)); }
  static void Down(int finger, Vector2 at) { InputFeed::TouchDown(finger, at.x, at.y); }
  static void Move(int finger, Vector2 at) { InputFeed::TouchMove(finger, at.x, at.y); }
  static void Up(int finger, Vector2 at) { InputFeed::TouchUp(finger, at.x, at.y); }

  /// A finger put down at `from`, drawn to `to` over `steps` frames and lifted there.
  void Drag(Vector2 from, Vector2 to, int steps = 10) {
    Down(0, from);
    world.Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Move(0, from + (to - from) * (float(i) / float(steps)));
      world.Frames(1);
    }
    Up(0, to);
    world.Frames(1);
  }

  /// No error logged.
  void ExpectNoErrors() const {
    const std::vector<std::string> errors = world.errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
};

}  // namespace puzzle_test
