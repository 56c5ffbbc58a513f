#include "engine/script.h"
#include "engine/ui/gui_texture.h"
#include "engine/ui/rect_transform.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"

namespace screens {

/// A touch control that gives way to the conversation panel where the panel lies over it, as it does
/// over the bottom corners of a narrow screen: the control fades out while the panel covers it and takes
/// no finger meanwhile. Nobody walks or jumps during a talk, and a finger already down is still let go
/// (pointer-up reaches what was pressed).
class TouchControlsGiveWay : public MonoBehaviour {
 public:
  float fadeSpeed = 6;  ///< opacity a second, in unscaled time

  void Start() {
    player = player::FindPlayer();
    group = GetComponent<CanvasGroup>();
    area = GetComponent<RectTransform>();
  }

  void LateUpdate() {
    const Rect panel = player->linkedScript->panelObject->GetComponent<GUITexture>()->pixelInset;
    const bool covered = panel.width > 0 && panel.height > 0 && panel.Overlaps(area->ScreenRect());
    group->alpha =
        Mathf::MoveTowards(group->alpha, covered ? 0.0f : 1.0f, fadeSpeed * Time::unscaledDeltaTime());
    group->blocksRaycasts = !covered;
    group->interactable = !covered;
  }

 private:
  Ref<player::PlayerController> player;
  Ref<CanvasGroup> group;
  Ref<RectTransform> area;

  friend Binding<TouchControlsGiveWay>;
};

}  // namespace screens

COMPONENT(screens::TouchControlsGiveWay, FIELDS(fadeSpeed, player, group, area));
