#pragma once
// The player as the camera tests meet it: prefabs/player.yaml with what it keeps (support/player_hub.h),
// placed by the scene and driven by real keys; a floor to walk on and a conversation to walk into.

#include <string>

#include "engine/input/input_feed.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/test_world.h"

namespace camera_test {

/// The start of a scene: the player as the game has it at (x, y, 9), with its store, input state, viewer,
/// music and HUD. The cover starts clear and off, as once a scene has faded in. Its door names no scene
/// root, so a player off the ground hangs where it is, as the motor holds one whose scene is not ready:
/// these scenes walk, and never jump.
inline std::string PlayerObjects(float x = 0, float y = 0) {
  return "objects:\n" + test_support::PlayerHub("", "  ", false) +
         test_support::Player("", ", position: [" + std::to_string(x) + ", " + std::to_string(y) + ", 9]");
}

/// A floor whose top lies at height 0, from x = -30 to 30.
inline constexpr const char* kFloor = R"(
  - name: Floor
    position: [0, -0.5, 9]
    components: [{BoxCollider: {size: [60, 1, 4]}}]
)";

/// The ferryman's conversation from the text table, in a zone centred at `x` on the floor: the player
/// opens it by stepping in and pressing the use key.
inline std::string Conversation(float x) {
  return "  - name: Ferryman\n    position: [" + std::to_string(x) + R"(, 1.5, 9]
    components:
      - BoxCollider: {size: [3, 3, 4], isTrigger: true}
      - AudioSource: {playOnAwake: false}
      - CameraTakeover: {lockShowsHudExtras: false}
      - LevelController: {leftRange: 2, rightRange: 2}
)";
}

inline Ref<player::PlayerController> ThePlayer(const test_support::TestWorld& test) {
  return test.Find("PlayerObject")->GetComponent<player::PlayerController>();
}

/// Holds a key for `frames` frames and lets it go.
inline void Press(test_support::TestWorld& test, KeyCode key, int frames = 2) {
  InputFeed::KeyDown(key);
  test.Frames(frames);
  InputFeed::KeyUp(key);
}

/// Walks by an arrow key until `arrived` holds, for at most `frames` frames; says whether it did.
template <typename Arrived>
bool WalkUntil(test_support::TestWorld& test, KeyCode key, Arrived arrived, int frames = 600) {
  InputFeed::KeyDown(key);
  for (int i = 0; i < frames && !arrived(); ++i) test.Frames(1);
  InputFeed::KeyUp(key);
  return arrived();
}

}  // namespace camera_test
