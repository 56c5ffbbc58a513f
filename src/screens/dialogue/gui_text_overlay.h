#pragma once

#include <string>
#include <string_view>

#include "engine/forward.h"
#include "engine/script.h"
#include "engine/ui/gui.h"

namespace player {
class PlayerController;
}
namespace input {
class GuiTouchButtons;
}
namespace text {
class LocalizedTextTable;
}

namespace screens {

class HudOverlay;

/// The shared conversation viewer on ViewerObject. A level controller names the text-table entry and the
/// line numbers and enables it; on every GUI pass it types the current line out inside the dialogue panel
/// with the labels of up to two options, the text-advance button moves it on, and past the last line it
/// shows its end object and gives the player back. Its object's GUITexture is the backdrop.
class GuiTextOverlay : public MonoBehaviour {
 public:
  GUIStyle textStyle;  ///< the current line; the alpha of its normal text colour is the text's opacity
  GUIStyle firstOptionStyle;
  GUIStyle secondOptionStyle;
  Ref<player::PlayerController> player;
  bool leftHeld = false;       ///< latch of the option selection
  bool rightHeld = false;      ///< latch of the option selection
  int lineIndex = 0;           ///< the line, or page, on screen, from 0
  int requestedLineIndex = 0;  ///< the line to show once the current one has faded out
  float targetTextAlpha = 0.5f;
  float backdropTargetAlpha = 0;
  /// The text-table entry shown: the owning level controller's object name; empty for none.
  std::string entryName;
  int lastLineIndex = 0;         ///< the end: when lineIndex reaches it, the conversation is over
  int choiceLineIndex = 0;       ///< the line at which the option buttons answer; 0 = none
  Ref<GameObject> markerObject;  ///< ButtonPanelObject, shown when a line offers no option
  float referenceWidth = 1600;   ///< pixels; the labels scale by Screen.width over this
  float referenceHeight = 768;   ///< pixels; not used
  float typedCount = 0;          ///< characters of the line shown so far
  Ref<GameObject> panelObject;
  Ref<HudOverlay> panel;  ///< the dialogue panel
  bool optionsShown = false;
  Ref<text::LocalizedTextTable> textTable;
  int optionSelection = 1;  ///< 2 = first option, 1 = second
  float textOffsetY = 0;    ///< pixels, written by the dialogue panel
  float textOffsetX = 0;    ///< reference units
  float labelWidth = 0;     ///< reference units; not used, a line is laid out in LineArea
  float textScale = 0;
  float matrixScale = 0;
  Ref<GameObject> endObject;
  List<std::string> firstOptionLabels;   ///< per line; empty where the option is not offered
  List<std::string> secondOptionLabels;  ///< per line; empty where the option is not offered
  Ref<GameObject> firstOptionObject;
  Ref<GameObject> secondOptionObject;
  Ref<input::GuiTouchButtons> firstOption;
  Ref<input::GuiTouchButtons> secondOption;
  /// The entry last fetched from the text table; empty until a GUI pass has fetched one.
  List<std::string> entryLines;
  int continueEndPage = 0;  ///< the end the choice buttons give when the player continues; 0 = none
  int stopEndPage = 0;      ///< the end the choice buttons give when the player stops
  bool turnedBack = false;
  bool turnedForward = false;

  /// A text as it is drawn: its style and its box, in the GUI units of the overlay's matrix.
  struct Placement {
    GUIStyle style;
    Rect box;
  };

  void Start();
  void OnGUI();
  /// Sets the GUI matrix by which the overlay draws, from the screen's width.
  void ApplyMatrix();
  /// Where a line is laid out: inside the panel's frame at its full width, clear of a picture at its
  /// left and of the next-line button at its right; in GUI units.
  Rect LineArea() const;
  /// Where an option's label is laid out: inside the frame of the option button's face; in GUI units.
  Rect AnswerArea(const Ref<GameObject>& option) const;
  /// `text` wrapped inside `area` (GUI units) at the largest size, from the style's own down to three
  /// fifths of it, at which it fits, and centred there from top to bottom.
  Placement Fit(std::string_view text, const GUIStyle& style, Rect area) const;
  /// Shows or hides the two options of the current line.
  void ShowOptions();
  void Update();
  void UpdateOptionSelection();
  /// Shows which option submit takes: the other option's face, and with it its label, is dimmed.
  void ShowSelection();
  /// Asks the panel to close and hides both options; the exit door calls it before a load.
  void CloseOptions();

 private:
  /// A rectangle of screen pixels from the bottom left, in the GUI units of the overlay's matrix.
  Rect ToGui(Rect pixels) const;
  void DrawAnswer(const Ref<GameObject>& option, const std::string& label, const GUIStyle& style);
};

}  // namespace screens
