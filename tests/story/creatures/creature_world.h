#pragma once
// A scene with the player as the game has it for the creature and collectible tests: prefabs/player.yaml
// and what it keeps (the real persistent root: store, input state, viewer, HUD with its item bar and
// screen cover), a long floor at y = 0 and the milestone receiver. The player walks by the arrow keys and
// uses by Space; tests add their own objects after these.

#include <string>

#include "engine/core/type_info.h"
#include "engine/input/key_code.h"
#include "engine/script.h"
#include "player/player_controller.h"
#include "story/milestones/milestone_script.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace story_test {

/// A loaded scene with the player standing at x = `playerX` on the floor.
struct CreatureWorld {
  test_support::TestWorld test;
  Ref<player::PlayerController> player;

  /// `objects` is the rest of the scene's object list; `scene` names the scene and its root object.
  /// `optionsStill` holds the hub's conversation viewer's option buttons still, for tests that set what a
  /// conversation leaves in the viewer (its entry, the option turned to) by hand.
  explicit CreatureWorld(const std::string& objects, float playerX = 0, std::string scene = "Meadow",
                         std::initializer_list<std::pair<std::string, std::string>> files = {},
                         bool optionsStill = false);
  ~CreatureWorld();

  Ref<state::ProgressStore> store() const { return player->store; }
  Ref<GameObject> Find(std::string_view name) const { return test.Find(name); }
  /// Holds the right (1) or left (-1) arrow key, or lets go (0).
  void Steer(float direction);
  /// Walks right (or left) for about `seconds`, then lets go.
  void Walk(float direction, double seconds);
  /// Walks until the player passes `x`, at most `seconds`, then lets go.
  void WalkTo(float x, double seconds = 10);
  /// Holds the use key (Space) for `frames` frames, then lets go. The input state takes the key in the
  /// frame's update, after its physics step: a trigger's contact sees it from the second frame on.
  void Use(int frames = 2);
  /// Holds or lets go of the use key.
  void HoldUse(bool held);
  /// A ball named like the thrown item, fired from `from` at `velocity`.
  Ref<GameObject> Throw(Vector3 from, Vector3 velocity);
  /// The screen cover's alpha, as its fades set it.
  void Cover(float alpha);
  story::MilestoneScript& milestones() const;
  /// Loads the scene again, as a later visit does: the player and what it keeps stay.
  void Reload();

  std::string sceneName;

 private:
  KeyCode held_ = KeyCode::None;
};

/// Fields and operations of scripts that have no header, reached by name.
using test_support::Call;
using test_support::GetField;
using test_support::SetField;

}  // namespace story_test
