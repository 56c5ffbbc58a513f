#pragma once
// A scene for the world's mechanisms: the player as the game has it (prefabs/player.yaml, with its
// prompts, character kit and figure) and what it keeps (the real persistent root), a follow camera, and
// a floor at y = 0. The scene's own objects
// follow the player's in the list. Saves and preferences live in the test's home, so a reload of the
// same scene sees what the first visit left.

#include <string>
#include <string_view>

#include "engine/physics/rigidbody.h"
#include "engine/script.h"
#include "player/camera/camera_follow_2d.h"
#include "player/player_controller.h"
#include "support/test_world.h"

namespace world_test {

/// The player and what it keeps, a camera looking along +z at the player's depth, and a floor with its
/// top at y = 0 from x = -100 to `floorRight`. The cover image is clear; `playerX` and `playerY` place
/// the character's feet, which are the player object's origin.
std::string PlayerObjects(float playerX = 0, float playerY = 0.02f, float floorRight = 100);

/// A test world with a scene of the player's objects, a root named NAME, plus `objects` (YAML list items,
/// each line already indented by two spaces), written as scenes/NAME.yaml and loaded as the exit door's
/// target, so that the character falls and lands.
struct WorldScene {
  test_support::TestWorld world;
  Ref<player::PlayerController> player;

  WorldScene(std::string_view name, std::string_view objects, float playerX = 0, float playerY = 0.02f,
             float floorRight = 100);
  /// Loads the scene again, as a visit after leaving it; the home, and so the saves, stay.
  bool Reload();
  Ref<GameObject> Find(std::string_view name) const { return world.Find(name); }
  template <class T>
  Ref<T> Get(std::string_view object) const {
    return world.Find(object)->GetComponent<T>();
  }
  Vector3 PlayerPosition() const { return player->transform()->position(); }
  void PlacePlayer(Vector3 position);
  /// Holds the on-screen walk button of that side (-1 left, +1 right) for `seconds`, then lets go.
  void Walk(int side, double seconds);
  /// Holds the walk button toward `x` until the player has passed it, at most `seconds`, then lets go.
  void WalkTo(float x, double seconds = 10);
  void Frames(int count = 1) { world.Frames(count); }
  void Seconds(double seconds) { world.Seconds(seconds); }
  /// Errors logged since the load.
  std::vector<std::string> errors() const { return world.errors(); }

 private:
  std::string name_;
  bool LoadAndFind();
};

/// A thrown item as the player's throw makes it: a ball named like the thrown item's clone, flying.
Ref<GameObject> Throw(Vector3 from, Vector3 velocity);
/// A clone of the shipped thrown item, flying from `from` (at the thrown items' depth, z 12) at
/// `velocity`: it strikes, leaves its effect and is gone as the figure's throws are.
Ref<GameObject> ThrowItem(Vector3 from, Vector3 velocity);

}  // namespace world_test
