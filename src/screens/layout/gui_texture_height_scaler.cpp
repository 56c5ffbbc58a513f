#include "engine/script.h"
#include "engine/ui/gui_texture.h"

namespace screens {

/// Keeps a screen texture in proportion on a screen of any shape, where its object's scale gives its
/// height as a share of the screen's and its pixel inset gives its width: the inset, authored for a
/// screen `referenceHeight` pixels high, is scaled by the screen's height every frame. Without it such a
/// texture stretches on a tall screen and squashes on a short one, and textures laid side by side in
/// pixels drift apart from those placed by the screen.
class GuiTextureHeightScaler : public MonoBehaviour {
 public:
  float referenceHeight = 720;
  Rect authoredInset;  ///< the inset found at start

  void Start() { authoredInset = GetComponent<GUITexture>()->pixelInset; }

  void Update() {
    const float s = float(Screen::height()) / referenceHeight;
    GetComponent<GUITexture>()->pixelInset =
        Rect(authoredInset.x * s, authoredInset.y * s, authoredInset.width * s, authoredInset.height * s);
  }
};

}  // namespace screens

COMPONENT(screens::GuiTextureHeightScaler, FIELDS(referenceHeight, authoredInset));
