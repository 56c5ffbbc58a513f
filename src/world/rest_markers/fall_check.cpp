// A body that shows a marker where it first comes to rest and keeps the marker at its x; it leaves the
// scene once the set piece it belongs to has run.

#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace world {

class FallCheck : public MonoBehaviour {
 public:
  std::string markerName;
  bool markerShown = false;
  Ref<player::PlayerController> player;
  bool setPieceSeen = false;

  void Start() { player = player::FindPlayer(); }

  void Update() {
    if (GetComponent<Rigidbody>()->velocity() == Vector3::zero && !markerShown) {
      // The marker waits hidden until the body rests: only a search that sees inactive objects finds it.
      GameObject::FindIncludingInactive(markerName)->SetActive(true);
      markerShown = true;
    }
    if (player->levelInputBlock) {
      setPieceSeen = true;
    } else if (setPieceSeen) {
      gameObject()->SetActive(false);
    }
    if (const Ref<GameObject> marker = GameObject::Find(markerName)) {
      const Vector3 p = marker->transform()->position();
      marker->transform()->SetPosition({transform()->position().x, p.y, p.z});
    }
  }
};

}  // namespace world

COMPONENT(world::FallCheck, FIELDS(markerName, markerShown, player, setPieceSeen));
