// Scene set-up by saved progress: objects that a scene shows only on its first visit or on some
// platforms.

#include "engine/script.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace state {

/// Removes its object on every visit to the scene after the first.
class DestroyIfDone : public MonoBehaviour {
 public:
  static constexpr std::string_view VisitedScenePrefix = "VisitedScenePrefix";

  Ref<player::PlayerController> player;

  void Start() {
    player = GameObject::Find(names::PlayerObject)->GetComponent<player::PlayerController>();
    const std::string key =
        std::string(VisitedScenePrefix) + player->store->GetString(std::string(names::CurrentScene));
    if (player->store->GetInt(key) == 1) Destroy(gameObject());
    player->store->SetInt(key, 1);
  }
};

/// Hides its object on one platform (the engine's platform number).
class PlatformObjectToggle : public MonoBehaviour {
 public:
  int platform = 0;

  void Start() {
    if (int(Application::platform()) == platform) gameObject()->SetActive(false);
  }
};

}  // namespace state

COMPONENT(state::DestroyIfDone, FIELDS(player));
COMPONENT(state::PlatformObjectToggle, FIELDS(platform));
