#pragma once
// The world's mechanisms on the real engine, under the real player: a start scene holds the player as the
// game has it (prefabs/player.yaml) and what it keeps (the persistent root), and each mechanism scene is
// entered and re-entered as an exit would, so that what a mechanism saved is read back by a fresh copy
// of it. The player is steered by the keys a person presses.

#include <string>
#include <string_view>

#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "state/progress_store.h"
#include "support/test_world.h"

namespace mechanism_test {

/// The world under test: the player is made by the constructor; `Enter` loads a mechanism scene.
class MechanismScene {
 public:
  /// `files` are (path under data/, text) pairs; a scene's root object must carry the scene's name.
  explicit MechanismScene(std::initializer_list<std::pair<std::string, std::string>> files = {});
  ~MechanismScene();
  MechanismScene(const MechanismScene&) = delete;
  MechanismScene& operator=(const MechanismScene&) = delete;

  /// Loads the scene as an exit does: CurrentScene names it and the player is kept. The player's feet are
  /// put at `at` and left to settle for a few frames.
  void Enter(std::string_view scene, Vector3 at = {0, 0, 9});
  /// Puts the player at `at`, at rest.
  void Place(Vector3 at);
  /// Walks right (+1) or left (-1) by holding that arrow key; 0 lets go. The key is read from the
  /// second frame on.
  void Walk(int direction);

  /// Stores the item stage as progress does and runs the frames until the figure has applied it to the
  /// player (it looks every half second).
  void SetItemStage(int stage);

  /// A clone of the shipped thrown item at `at`, flying at `velocity`, as the figure throws it.
  Ref<GameObject> Throw(Vector3 at, Vector3 velocity);

  void Frames(int count = 1) { test.Frames(count); }
  void Seconds(double seconds) { test.Seconds(seconds); }
  Ref<GameObject> Find(std::string_view name) const { return test.Find(name); }
  template <class T>
  Ref<T> Get(std::string_view object) const {
    return test.Find(object)->GetComponent<T>();
  }
  int Int(std::string_view key) const { return store->GetInt(std::string(key)); }
  void SetInt(std::string_view key, int value) { store->SetInt(std::string(key), value); }

  /// Errors logged by the scripts, the player's own among them.
  std::vector<std::string> ScriptErrors() const;

  test_support::TestWorld test;
  Ref<player::PlayerController> player;
  Ref<Rigidbody> body;
  Ref<state::ProgressStore> store;

 private:
  KeyCode held_ = KeyCode::None;
};

/// How many objects bear `name`: the pieces and rewards that a mechanism scatters, counted by name.
inline int Count(std::string_view name) {
  int count = 0;
  for (Ref<Transform> transform : FindObjectsOfType<Transform>())
    if (transform->name() == name) ++count;
  return count;
}

/// A floor for the player to stand on, in a scene's object list: its top at y = 0, spanning z 7 to 13.
std::string Floor(std::string_view name = "Floor", float x = 0, float width = 40);

}  // namespace mechanism_test
