#pragma once
// The player's world as the followers meet it: the player as the game has it with what it keeps
// (support/player_hub.h), its real exit door, viewer and music, on a ground under the main camera and
// its follow. The follower prefabs and their art come from the shipped data.

#include <string>

#include "engine/input/input_feed.h"
#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/followers/player_controller_b.h"
#include "player/player_controller.h"
#include "support/player_hub.h"
#include "support/test_world.h"

namespace follower_test {

/// The player at x = 0 with its hub, kept across loads as the game keeps them, and `body`, the first
/// scene's own objects under its root `root`: the exit door names that root, as an arrival leaves it.
/// Without `arriving` the door is still and the cover clear, as long after the arrival.
inline std::string HubScene(const std::string& root, const std::string& body, bool arriving = true) {
  return "objects:\n" + test_support::PlayerHub(root, "  ", arriving) + test_support::Player() + body;
}

/// A scene root named for the scene, its ground, and a main camera that follows the player.
inline std::string SceneBody(const std::string& root, const std::string& extra = "") {
  return "  - {name: " + root + R"(}
  - name: Ground
    position: [0, -0.5, 9]
    components: [{BoxCollider: {size: [200, 1, 20]}}]
  - name: MainCamera
    tag: MainCamera
    position: [0, 2, -10]
    components: [{Camera: {orthographic: true, orthographicSize: 5}}, {CameraFollow2D: {}}]
)" + extra;
}

struct FollowerWorld {
  test_support::TestWorld test;
  Ref<player::PlayerController> player;

  /// The first scene, "root": the hub and the player with `body` (a SceneBody of that root), entered
  /// through the door's fade-in unless `arriving` is false.
  explicit FollowerWorld(const std::string& body, const std::string& root, bool arriving = true) {
    test.Write("scenes/" + root + ".yaml", HubScene(root, body, arriving));
    EXPECT_TRUE(test.Load(root));
    player = test.Find(names::PlayerObject)->GetComponent<player::PlayerController>();
    player->store->SetString(std::string(names::CurrentScene), root);
  }

  Ref<player::PlayerControllerB> Companion() {
    return test.Find(names::CompanionObject)->GetComponent<player::PlayerControllerB>();
  }
  float PlayerX() const { return player->transform()->position().x; }
  /// Walks by an arrow key until `arrived` holds, for at most ten seconds; says whether it did.
  template <typename Arrived>
  bool WalkUntil(KeyCode key, Arrived arrived) {
    InputFeed::KeyDown(key);
    for (int i = 0; i < 600 && !arrived(); ++i) test.Frames(1);
    InputFeed::KeyUp(key);
    return arrived();
  }
  bool WalkTo(float x) {
    return PlayerX() < x ? WalkUntil(KeyCode::RightArrow, [&] { return PlayerX() >= x; })
                         : WalkUntil(KeyCode::LeftArrow, [&] { return PlayerX() <= x; });
  }
};

}  // namespace follower_test
