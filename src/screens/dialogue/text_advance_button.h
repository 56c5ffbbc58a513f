#pragma once

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace screens {

class GuiTextOverlay;
class HudOverlay;

/// The next-line button of the conversation viewer, on ButtonPanelObject beside the dialogue panel and as
/// opaque as the text. A tap, a click or the submit action on a steady line presses it; letting go moves
/// the viewer on by one line, and past the final line it closes the panel.
class TextAdvanceButton : public MonoBehaviour {
 public:
  Ref<GameObject> textOverlayObject;
  Ref<GuiTextOverlay> textOverlay;
  Ref<Texture> touchNormalTexture;
  Ref<Texture> touchPressedTexture;
  Ref<Texture> controllerNormalTexture;
  Ref<Texture> controllerPressedTexture;
  Ref<Texture> normalTexture;
  Ref<Texture> pressedTexture;
  Ref<player::PlayerController> player;
  Ref<AudioClip> pressSound;
  Ref<AudioClip> advanceSound;
  bool held = false;
  bool pressed = false;
  Ref<GameObject> anchorObject;  ///< the dialogue panel's object
  Ref<HudOverlay> anchorPanel;
  bool armed = false;

  void Start();
  void RefreshTextures();
  void Update();
  void Advance();
  void ApplyDeviceTextures();
};

}  // namespace screens
