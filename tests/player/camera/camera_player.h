#pragma once
// The player object as the camera tests need it: the player script's fields (FieldsOnlyPlayer) and its
// partners, none of their behaviour, so only the camera scripts run.

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/script.h"
#include "engine/ui.h"
#include "player/player_controller.h"
#include "support/fields_only.h"

namespace camera_test {

/// The conversation viewer as a zone sees it: its dialogue panel and nothing more.
class TestViewer : public screens::GuiTextOverlay {
 public:
  Ref<Component> panel;  ///< a TestPanel, under the name the viewer's own panel field has

 private:
  using GuiTextOverlay::OnGUI;
  using GuiTextOverlay::Start;
  using GuiTextOverlay::Update;
};

/// The dialogue panel as a zone sees it: shown or not, and laid out on request.
class TestPanel : public MonoBehaviour {
 public:
  bool shown = false;
  int layouts = 0;
  void Layout() { ++layouts; }
};

/// A store, a player at (x, y, 9) with its aiming object and backdrop, for the start of a scene's list.
inline std::string PlayerObjects(float x = 0, float y = 1) {
  return "objects:\n"
         "  - name: StoreObject\n"
         "    components: [{ProgressStore: {}}]\n"
         "  - name: PlayerObject\n"
         "    position: [" +
         std::to_string(x) + ", " + std::to_string(y) +
         ", 9]\n"
         "    components: [{FieldsOnlyPlayer: {store: StoreObject, throwTarget: ThrowTarget, backdrop: "
         "Backdrop}}]\n"
         "  - {name: ThrowTarget}\n"
         "  - {name: Backdrop}\n";
}

}  // namespace camera_test
