#include "engine/script.h"
#include "engine/ui/gui_texture.h"

namespace screens {

/// Anchors one screen texture to an edge, a corner or the centre, keeping the proportions and the edge
/// distance that its artwork was authored with at 3840 × 2160. Sizes and margins alike scale by the
/// screen's width over the reference width, so an authored aspect ratio always holds; the texture only
/// ever shrinks, once the screen is smaller than its reference share in both directions. Several
/// layouts that differ in slotIndex make a row along the left or right edge.
class GuiTextureLayout : public MonoBehaviour {
 public:
  int slotIndex = 0;  ///< 1 for the slot nearest the edge
  float referenceWidth = 0;
  float referenceHeight = 0;
  float widthRatio = 0;
  float heightRatio = 0;
  int horizontalMargin = 25;  ///< reference pixels
  int verticalMargin = 25;    ///< reference pixels
  float scaledHorizontalMargin = 0;
  float scaledVerticalMargin = 0;
  float spacing = 0;  ///< screen pixels between the slots of a row
  float authoredHeight = 0;
  float authoredWidth = 0;
  /// The share of the reference screen at which the texture shows at its authored size; 0 never shrinks.
  float referenceScale = 0;
  int horizontalAnchor = 0;  ///< 0 a run from the left, 2 from the right, anything else centred
  int verticalAnchor = 0;    ///< 0 top, 2 bottom, anything else middle

  virtual void Start() {
    referenceWidth = 3840;
    referenceHeight = 2160;
    const Rect inset = Texture()->pixelInset;
    authoredWidth = inset.width;
    authoredHeight = inset.height;
  }

  virtual void Update() { Relayout(); }

  virtual void Relayout() {
    ScaleToScreen();
    if (horizontalAnchor == 0)
      PlaceLeftRun();
    else if (horizontalAnchor == 2)
      PlaceRightRun();
    else
      PlaceCentred();
    if (verticalAnchor == 0)
      PlaceTop();
    else if (verticalAnchor == 2)
      PlaceBottom();
    else
      PlaceMiddle();
  }

  virtual void ScaleToScreen() {
    widthRatio = float(Screen::width()) / (referenceWidth * referenceScale);
    heightRatio = float(Screen::height()) / (referenceHeight * referenceScale);
    if (widthRatio < 1 && heightRatio < 1) {
      // The height follows the width ratio too, so the texture keeps its shape.
      Texture()->pixelInset.width = widthRatio * authoredWidth;
      Texture()->pixelInset.height = authoredHeight * widthRatio;
    }
    const float scale = float(Screen::width()) / referenceWidth;
    scaledVerticalMargin = scale * float(verticalMargin);
    scaledHorizontalMargin = scale * float(horizontalMargin);
  }

  virtual void PlaceLeftRun() {
    Rect& inset = Texture()->pixelInset;
    inset.x = scaledHorizontalMargin + float(slotIndex - 1) * (inset.width + spacing);
  }

  virtual void PlaceCentred() {
    Rect& inset = Texture()->pixelInset;
    inset.x = scaledHorizontalMargin + float(Screen::width() / 2) - inset.width * 0.5f;
  }

  virtual void PlaceRightRun() {
    Rect& inset = Texture()->pixelInset;
    inset.x = float(Screen::width()) - (inset.width + spacing) * float(slotIndex) - scaledHorizontalMargin;
  }

  virtual void PlaceTop() {
    Rect& inset = Texture()->pixelInset;
    inset.y = float(Screen::height()) - inset.height - scaledVerticalMargin;
  }

  virtual void PlaceMiddle() {
    Rect& inset = Texture()->pixelInset;
    inset.y = float(Screen::height() / 2) - inset.height * 0.5f - scaledVerticalMargin;
  }

  virtual void PlaceBottom() { Texture()->pixelInset.y = scaledVerticalMargin; }

  virtual ~GuiTextureLayout() = default;

 private:
  /// Looked up at every use, as the texture may be replaced.
  Ref<GUITexture> Texture() const { return GetComponent<GUITexture>(); }
};

}  // namespace screens

COMPONENT(screens::GuiTextureLayout,
          FIELDS(slotIndex, referenceWidth, referenceHeight, widthRatio, heightRatio, horizontalMargin,
                 verticalMargin, scaledHorizontalMargin, scaledVerticalMargin, spacing, authoredHeight,
                 authoredWidth, referenceScale, horizontalAnchor, verticalAnchor),
          OPERATIONS(Relayout, ScaleToScreen, PlaceLeftRun, PlaceCentred, PlaceRightRun, PlaceTop,
                     PlaceMiddle, PlaceBottom));
