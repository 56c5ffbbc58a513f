#include <string>

#include "engine/script.h"

namespace screens {

/// Hides HUD objects that the player keeps from scene to scene (found by name) for as long as its own
/// scene lasts, as the ending does with the item bar and the pause button, and shows them again when the
/// scene goes, so that the next game finds its HUD whole.
class SceneHudHider : public MonoBehaviour {
 public:
  List<std::string> hiddenNames;
  List<Ref<GameObject>> hidden;  ///< those found and hidden

  void Start() {
    for (const std::string& hiddenName : hiddenNames) {
      Ref<GameObject> found = GameObject::Find(hiddenName);
      if (!found) continue;  // already hidden by its own HUD state
      found->SetActive(false);
      hidden.Add(found);
    }
  }

  void OnDestroy() {
    for (const Ref<GameObject>& object : hidden)
      if (object) object->SetActive(true);
  }
};

}  // namespace screens

COMPONENT(screens::SceneHudHider, FIELDS(hiddenNames, hidden));
