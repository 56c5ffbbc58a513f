#include <string>

#include "engine/script.h"
#include "engine/ui/rect_transform.h"

namespace screens {

/// Hides HUD objects that the player keeps from scene to scene (found by name) for as long as its own
/// scene lasts, as the ending does with the item bar and the pause button: a canvas group on each makes
/// it invisible and deaf to the pointer, while the scripts that find it by name still do. The groups go
/// with the scene, so that the next game finds its HUD whole.
class SceneHudHider : public MonoBehaviour {
 public:
  List<std::string> hiddenNames;
  List<Ref<CanvasGroup>> covers;  ///< the groups added

  void Start() {
    for (const std::string& hiddenName : hiddenNames) {
      Ref<GameObject> found = GameObject::Find(hiddenName);
      if (!found) continue;  // already hidden by its own HUD state
      Ref<CanvasGroup> cover = found->AddComponent<CanvasGroup>();
      cover->alpha = 0;
      cover->interactable = false;
      cover->blocksRaycasts = false;
      covers.Add(cover);
    }
  }

  void OnDestroy() {
    for (const Ref<CanvasGroup>& cover : covers) Destroy(cover);
  }
};

}  // namespace screens

COMPONENT(screens::SceneHudHider, FIELDS(hiddenNames, covers));
