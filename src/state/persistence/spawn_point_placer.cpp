// An object that comes back where it was last saved in this scene.

#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace state {

/// Moves its object to the position saved under its own name and the current scene. Coordinates are
/// saved as whole numbers, truncated toward zero; a saved x of 0 counts as no saved position.
class SpawnPointPlacer : public MonoBehaviour {
 public:
  static constexpr std::string_view AxisSuffixX = "AxisSuffixX";
  static constexpr std::string_view AxisSuffixY = "AxisSuffixY";

  Ref<player::PlayerController> player;

  void Start() {
    player = player::FindPlayer();
    const int x = player->store->GetInt(Key(AxisSuffixX));
    if (x == 0) return;
    const Vector3 p = transform()->position();
    transform()->SetPosition({float(x), p.y, p.z});
    const Vector3 q = transform()->position();
    transform()->SetPosition({q.x, float(player->store->GetInt(Key(AxisSuffixY))), q.z});
  }

  void SavePosition() {
    const Vector3 p = transform()->position();
    player->store->SetInt(Key(AxisSuffixX), Mathf::ToInt(p.x));
    player->store->SetInt(Key(AxisSuffixY), Mathf::ToInt(p.y));
  }

 private:
  std::string Key(std::string_view axis) const {
    return name() + state::CurrentSceneName(player->store) + std::string(axis);
  }
};

}  // namespace state

COMPONENT(state::SpawnPointPlacer, FIELDS(player), OPERATIONS(SavePosition));
