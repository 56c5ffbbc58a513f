#pragma once
// A scene with a walking player for the creature and collectible tests: the objects the player's Awake
// finds by name, the player script with its character motor on a long floor at y = 0, and the
// milestone receiver. Tests add their own objects after these.

#include <string>

#include "engine/core/type_info.h"
#include "engine/script.h"
#include "player/camera/camera_takeover.h"
#include "player/followers/player_controller_b.h"
#include "player/player_controller.h"
#include "story/milestones/milestone_script.h"
#include "support/fields_only.h"
#include "support/script_access.h"
#include "support/test_world.h"

namespace story_test {

/// The player script as creatures see it: its fields, the object it stands on, the trigger it touches,
/// and the steering that the character motor turns into walking. Its other handlers are kept out of
/// reach; the walking helpers below steer it as its fixed step would.
class WalkingPlayer : public player::PlayerController {
 private:
  using PlayerController::Awake;
  using PlayerController::FixedUpdate;
  using PlayerController::OnCollisionEnter;
  using PlayerController::OnCollisionExit;
  using PlayerController::Start;
  using PlayerController::Update;
};

/// The item bar's master slot, as far as its refreshes.
class SlotPanel : public screens::InventoryPanel {
 public:
  int refreshes = 0;
  void RefreshAllSlots() { ++refreshes; }

 private:
  using InventoryPanel::Awake;
  using InventoryPanel::OnClick;
  using InventoryPanel::Start;
  using InventoryPanel::Update;
};

/// The companion as far as the scripts that hold it back or let it go.
class QuietCompanion : public player::PlayerControllerB {
 private:
  using PlayerControllerB::Awake;
  using PlayerControllerB::OnTriggerEnter;
  using PlayerControllerB::OnTriggerExit;
  using PlayerControllerB::OnTriggerStay;
  using PlayerControllerB::Start;
  using PlayerControllerB::Update;
};

/// The objects of a scene with the player standing at x = `playerX` on the gameplay depth.
std::string PlayerScene(float playerX, std::string_view scene);

/// A loaded scene with the player, walking by its HUD buttons as a touch player does.
struct CreatureWorld {
  test_support::TestWorld test;
  Ref<player::PlayerController> player;

  /// `objects` is the rest of the scene's object list; `scene` names the scene and its root object.
  explicit CreatureWorld(const std::string& objects, float playerX = 0, std::string scene = "Meadow",
                         std::initializer_list<std::pair<std::string, std::string>> files = {});

  Ref<state::ProgressStore> store() const { return player->store; }
  Ref<GameObject> Find(std::string_view name) const { return test.Find(name); }
  /// Holds the steering right (1), left (-1) or lets go (0), facing the way it walks.
  void Steer(float direction);
  /// Walks right (or left) for about `seconds`, then lets go.
  void Walk(float direction, double seconds);
  /// Walks until the player passes `x`, at most `seconds`.
  void WalkTo(float x, double seconds = 10);
  /// A ball named like the thrown item, fired from `from` at `velocity`.
  Ref<GameObject> Throw(Vector3 from, Vector3 velocity);
  void Cover(float alpha);
  story::MilestoneScript& milestones() const;
  /// Loads the scene again, as a later visit does: the player and kept objects stay.
  void Reload();

  std::string sceneName;
};

/// Fields and operations of scripts that have no header, reached by name.
using test_support::Call;
using test_support::GetField;
using test_support::SetField;

}  // namespace story_test
