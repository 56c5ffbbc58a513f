#pragma once

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}
namespace screens {
class GuiTextOverlay;
class TextAdvanceButton;
}  // namespace screens

namespace input {

/// One of the two option buttons of the conversation viewer, a screen texture that a finger, or the
/// submit action while the viewer selects it, presses. A press tells the viewer where its conversation
/// ends; at the viewer's choice line it also moves the page-turn counter and sets the owning level
/// controller's continue or stop key. The button on the object named ForwardButtonName is the forward
/// (stop) button, every other one the back (continue) button.
class GuiTouchButtons : public MonoBehaviour {
 public:
  Ref<Texture> touchIdleTexture;
  Ref<Texture> pressedTexture;
  Ref<Texture> controllerIdleTexture;
  Ref<Texture> hiddenTexture;
  Ref<Texture> idleTexture;  ///< chosen by RefreshPrompts
  Ref<Texture> lockedTexture;
  Ref<Texture> markedHighlightTexture;
  Ref<Texture> markedIdleTexture;
  bool selected = false;
  int buttonIndex = 0;  ///< the viewer's optionSelection that means this button
  Ref<AudioClip> pressSound;
  Ref<AudioClip> highlightSound;
  Ref<AudioClip> backSound;
  Ref<AudioClip> forwardSound;
  Ref<GameObject> backAnimObject;
  Ref<GameObject> forwardAnimObject;
  float fadeTime = 0;
  Ref<GameObject> blockerObject;  ///< while its GUITexture is enabled, key selection does not press
  float targetAlpha = 0;
  Ref<screens::GuiTextOverlay> viewer;
  Ref<screens::TextAdvanceButton> buttonPanel;
  Ref<player::PlayerController> player;
  bool released = false;  ///< a touch has ended on the button; never cleared

  void Start();
  void Update();
  void Press();
  Coroutine Show();
  void Hide();
  void CheckKeyNavigation();
  void RefreshPrompts();

 private:
  friend Binding<GuiTouchButtons>;
  int pressedFrame = -1;  ///< the frame of the last Press: a frame presses at most once
};

}  // namespace input
