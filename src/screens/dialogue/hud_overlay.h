#pragma once

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace screens {

class GuiTextOverlay;
class GuiTextureScaler;

/// The dialogue panel: the texture that frames the conversation's lines. It opens by growing sideways
/// from nothing with a small overshoot, collapses with an accelerating shrink, stays centred and keeps its
/// authored aspect. It goes to the top of the screen when the player stands low (or when forced) and to
/// the bottom otherwise, and moves the text overlay's drawing origin to match. Sizes follow the screen's
/// width over `referenceWidth`.
class HudOverlay : public MonoBehaviour {
 public:
  float authoredWidth = 0;
  float authoredHeight = 0;
  float margin = 60;  ///< reference pixels from the screen edge; scaled by Layout
  float layoutX = 0;
  float layoutY = 0;
  float scaledWidth = 0;
  float scaledHeight = 0;
  float referenceWidth = 1024;
  bool followMode = false;  ///< attach to the companion texture instead of animating
  Ref<GameObject> companionObject;
  bool opening = false;
  bool shown = false;
  float animTimer = 0;
  bool closing = false;
  bool openStarted = false;
  float targetWidth = 0;
  float closeSpeed = 0;
  bool closeStarted = false;
  Ref<GameObject> pointerObject;
  Ref<GuiTextureScaler> pointer;
  float markerY = 0;
  Ref<player::PlayerController> player;
  bool keepEasingWhileClosing = false;
  Ref<GameObject> iconObject;  ///< the conversation picture, a square at the panel's left
  bool forceTop = false;
  float markerScale = 0;
  float referenceMargin = 0;
  float markerAuthoredHeight = 0;
  float markerAuthoredWidth = 0;
  Ref<GameObject> firstMarkerObject;
  Ref<GameObject> secondMarkerObject;
  float topTextOffset = 200;     ///< text-overlay reference pixels from the top edge
  float bottomTextOffset = 200;  ///< text-overlay reference pixels from the bottom edge

  virtual ~HudOverlay() = default;
  virtual void Start();
  virtual void ApplyLayoutPosition();
  virtual void Update();
  virtual void OpenStep();
  virtual void CloseStep();
  virtual void FollowCompanion();
  virtual void Hide();
  virtual void ShowCompanions();
  virtual void CloseNow();
  virtual void PlaceMarkers();
  virtual void Layout();
};

/// The pointer under the dialogue panel: it follows the panel's width and is mirrored at the bottom.
class GuiTextureScaler : public MonoBehaviour {
 public:
  float authoredWidth = 0;
  float authoredHeight = 0;
  float scaledWidth = 0;
  float scaledHeight = 0;
  float referenceWidth = 1024;
  Ref<GameObject> panelObject;
  Ref<HudOverlay> panel;
  float panelRatio = 0;
  float offsetY = 0;  ///< pixels; written by the panel
  float flip = 1;     ///< 1 upright, -1 mirrored; written by the panel

  void Start();
  void Update();
  void FollowPanel();
};

}  // namespace screens
