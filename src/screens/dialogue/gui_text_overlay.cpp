/*
 * Plays a conversation: each GUI pass fetches the entry's lines, types out the current one, eases
 * the opacities and draws the text with its answers, while each Update settles the selected answer
 * and tints the buttons. The player's levelInputBlock decides the path: while it is set the text
 * is drawn, and once it is clear the overlay winds down and disables itself. A new line is taken
 * from requestedLineIndex when the text's opacity is under 0.1. Layout is worked out in screen
 * pixels and converted for the matrix that ApplyMatrix sets, so that call must come first in a
 * pass.
 */
#include "screens/dialogue/gui_text_overlay.h"

#include "engine/animation/animator.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_texture.h"
#include "engine/ui/utf8.h"
#include "input/touch_pages/gui_touch_buttons.h"
#include "names/animation.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "screens/dialogue/hud_overlay.h"
#include "text/localized_text_table.h"

namespace screens {

namespace {

void SetAlpha(const Ref<GUITexture>& texture, float alpha) {
  Color color = texture->color;
  color.a = alpha;
  texture->color = color;
}

/// The HUD hides while a text is shown: the player's first two HUD-flag operations.
void SetHudFlags(const Ref<player::PlayerController>& player, bool on) {
  // Sent by method name to the components on the player's object. With DontRequireReceiver a name
  // that nothing answers to raises no error, so renaming a handler must be matched here by hand.
  player->gameObject()->SendMessage("SetHealthIconsFlag", on, SendMessageOptions::DontRequireReceiver);
  player->gameObject()->SendMessage("SetPanelFlag", on, SendMessageOptions::DontRequireReceiver);
}

/// Shares of the panel's height, and of an answer button's, kept free across and down inside the frame.
constexpr float kPanelFrameAcross = 0.2f;
constexpr float kPanelFrameDown = 0.1f;
constexpr float kAnswerFrameAcross = 0.3f;
constexpr float kAnswerFrameDown = 0.14f;

/// The tint of the answer that submit does not take, beside the full colour of the one it takes.
constexpr Color kAnswerNotSelected(0.55f, 0.55f, 0.6f, 1);

}  // namespace

// The named player object and the option and panel objects must exist by now, as their components
// are fetched without a check.
void GuiTextOverlay::Start() {
  markerObject = GameObject::Find(names::ButtonPanelObject);
  Ref<GameObject> playerObject = GameObject::Find(names::PlayerObject);
  player = playerObject->GetComponent<player::PlayerController>();
  textTable = playerObject->GetComponent<text::LocalizedTextTable>();
  SetAlpha(GetComponent<GUITexture>(), 0);
  Color content = GUI::contentColor();
  content.a = 0;
  GUI::SetContentColor(content);
  // An opacity of 0 is under the 0.1 threshold in OnGUI, so the first pass with input blocked
  // takes up requestedLineIndex and sets the options like any other line change.
  textStyle.normal.textColor.a = 0;
  firstOption = firstOptionObject->GetComponent<input::GuiTouchButtons>();
  secondOption = secondOptionObject->GetComponent<input::GuiTouchButtons>();
  panel = panelObject->GetComponent<HudOverlay>();
}

void GuiTextOverlay::OnGUI() {
  ApplyMatrix();
  float rate = static_cast<float>(player->normalSmoothing);

  std::string line;
  std::string text;
  // lineIndex must lie inside the entry, since the line is indexed directly. Without an entry or
  // the block, line and text stay empty and no label is drawn for them.
  if (!entryName.empty() && player->levelInputBlock) {
    if (!player->healthIcon1->GetComponent<Animator>()->GetBool(names::HudShowBool))
      SetHudFlags(player, true);
    entryLines = textTable->FindEntry(entryName);
    line = entryLines[lineIndex];
    // Counted in characters: a byte count would type Cyrillic at half speed and cut letters in two.
    const float length = static_cast<float>(Utf8::Length(line));
    // The count is fractional: 3.7 shows three characters. The last step may overshoot, say to
    // 10.3 on a line of 10, and then the whole line is taken.
    text = typedCount <= length ? Utf8::Left(line, Mathf::FloorToInt(typedCount)) : line;
    // Typing waits until the panel has finished opening. The factors make 0.8 characters per unit
    // of rate and second: a rate of 60 adds 48 for each second of summed deltaTime.
    if (typedCount < length && panel->shown) typedCount += Time::deltaTime() * rate * 1.6f * 0.5f;
  }

  auto backdrop = GetComponent<GUITexture>();
  float alpha = backdrop->color.a;
  // Closes a share of the remaining gap: with a rate of 60 and a deltaTime of 1/60 it is 1/30, so
  // from 0 toward 0.3 the first step adds 0.01.
  alpha += (backdropTargetAlpha - alpha) / 30 * Time::deltaTime() * rate;
  SetAlpha(backdrop, alpha);
  Ref<Transform> markerChild = transform()->Find(std::string(names::ButtonPanelObject));
  auto marker = markerChild->gameObject()->GetComponent<GUITexture>();
  SetAlpha(marker, alpha);

  // Both tests are needed: a fade-in also starts near 0, and without the check on the target it
  // would lift the block on its first pass.
  if (alpha < 0.01f && backdropTargetAlpha == 0) player->levelInputBlock = false;

  if (player->levelInputBlock) {
    if (!panel->opening && !panel->shown && lineIndex == 0) panel->opening = true;
    Color& textColor = textStyle.normal.textColor;
    textColor.a += (targetTextAlpha - textColor.a) / 15 * Time::deltaTime() * rate;
    // The labels borrow the opacity of their buttons, so they fade in and out together.
    firstOptionStyle.normal.textColor.a = firstOptionObject->GetComponent<GUITexture>()->color.a;
    secondOptionStyle.normal.textColor.a = secondOptionObject->GetComponent<GUITexture>()->color.a;
    // The old line has faded out, so the switch to the next one is unseen. This repeats on each
    // pass until the opacity reaches 0.1, which holds typedCount at 0 until then. The text picked
    // above still belongs to the old index; the new line is read on the next pass.
    if (textColor.a < 0.1f) {
      typedCount = 0;
      lineIndex = requestedLineIndex;
      ShowOptions();
      targetTextAlpha = 1;
    }
    // Laid out as the whole line, so that the typed part stands where the line will end up.
    if (!text.empty()) {
      const Placement placed = Fit(line, textStyle, LineArea());
      GUI::Label(placed.box, text, placed.style);
    }
    // The label lists may be shorter than the entry; lines past the end of either list draw no
    // answers.
    if (lineIndex <= firstOptionLabels.Count() - 1 && lineIndex <= secondOptionLabels.Count() - 1) {
      DrawAnswer(firstOptionObject, firstOptionLabels[lineIndex], firstOptionStyle);
      DrawAnswer(secondOptionObject, secondOptionLabels[lineIndex], secondOptionStyle);
    }
  } else {
    // Reached in the same pass in which the block is lifted. Once the backdrop is nearly clear,
    // its target goes back to 0.3 for the next conversation and the component disables itself,
    // which ends these passes until it is enabled again.
    if (alpha < 0.3f) marker->SetEnabled(false);
    if (alpha < 0.01f) {
      backdropTargetAlpha = 0.3f;
      backdrop->SetEnabled(false);
      SetEnabled(false);
    }
    panel->opening = false;
  }

  // The fade step above can move lineIndex to the end within this pass. Lifting the block here
  // means the next pass does not look up a line at lastLineIndex, unless the block is set again.
  if (lineIndex == lastLineIndex) {
    endObject->SetActive(true);
    targetTextAlpha = 0;
    player->levelInputBlock = false;
    SetHudFlags(player, false);
  }
}

// A screen 1200 pixels wide with a referenceWidth of 1600 gives a scale of 0.75. textOffsetX is in
// reference units and is scaled, while textOffsetY is already in pixels.
void GuiTextOverlay::ApplyMatrix() {
  textScale = static_cast<float>(Screen::width()) / referenceWidth;
  matrixScale = textScale;
  GUI::SetMatrix(Matrix4x4::TRS(Vector3(textScale * textOffsetX, textOffsetY, 0), Quaternion::identity,
                                Vector3(matrixScale, matrixScale, 1)));
}

// With a screen width of 1200, a panel of 1000 by 200 and a marker 100 wide, left is 100. With a
// picture the text starts at 100 + 100 + 100 + 40 = 340 and ends at about 969 - 40 = 929.
Rect GuiTextOverlay::LineArea() const {
  // The panel as it rests, whatever width its opening or closing has reached.
  const float width = panel->scaledWidth;
  const float height = panel->scaledHeight;
  const float left = static_cast<float>(Screen::width() / 2) - width * 0.5f;
  const float bottom = panelObject->GetComponent<GUITexture>()->pixelInset.y;
  // A picture is a square as tall as the panel, centred a tenth of the way in; the next-line button
  // stands where it places itself.
  const bool picture = static_cast<bool>(panel->iconObject->GetComponent<GUITexture>()->texture);
  const float textLeft = picture ? left + width / 10 + height * 0.5f : left;
  const float buttonLeft =
      left + width / 1.1f - markerObject->GetComponent<GUITexture>()->pixelInset.width / 2.5f;
  const float across = height * kPanelFrameAcross;
  const float down = height * kPanelFrameDown;
  return ToGui(
      Rect::MinMaxRect(textLeft + across, bottom + down, buttonLeft - across, bottom + height - down));
}

// Both margins are shares of the height, so a wider button does not get a wider frame: a face of
// 300 by 100 leaves 240 by 72.
Rect GuiTextOverlay::AnswerArea(const Ref<GameObject>& option) const {
  const Rect face = option->GetComponent<GUITexture>()->pixelInset;
  const float across = face.height * kAnswerFrameAcross;
  const float down = face.height * kAnswerFrameDown;
  return ToGui(
      Rect::MinMaxRect(face.xMin() + across, face.yMin() + down, face.xMax() - across, face.yMax() - down));
}

// Divides by matrixScale, so ApplyMatrix must have run. The style is copied, and the caller's own
// keeps its size and alignment.
GuiTextOverlay::Placement GuiTextOverlay::Fit(std::string_view text, const GUIStyle& style, Rect area) const {
  Placement placed{style, area};
  placed.style.padding = {};
  placed.style.wordWrap = true;
  // The box is cut to the text's height below, so the text stands at the top of it.
  placed.style.alignment = static_cast<TextAnchor>(static_cast<int>(style.alignment) % 3);
  // Measured a pixel narrower than drawn, so that no rounding on the way to the screen wraps it anew.
  const float onePixel = 1 / matrixScale;
  // A font size of 0 stands for the font's default, so a real number is needed to count down from.
  // The lower bound is rounded down: 30 gives 18, 16 gives 9.
  const int largest = style.fontSize > 0 ? style.fontSize : Font::kDefaultSize;
  const int smallest = Mathf::Max(1, largest * 3 / 5);
  float height = 0;
  // The first size that fits wins. If none does, the smallest is kept with its full height, and
  // the box runs past the bottom of the area.
  for (int size = largest; size >= smallest; --size) {
    placed.style.fontSize = size;
    height = placed.style.CalcHeight(text, area.width - onePixel);
    if (height <= area.height) break;
  }
  // A text 60 high in an area of 100 starts 20 down. The clamp keeps a text that is too tall from
  // starting above the area.
  placed.box = Rect(area.x, area.y + Mathf::Max(0.0f, (area.height - height) * 0.5f), area.width, height);
  return placed;
}

// The inverse of ApplyMatrix, so both must change together. It also turns y over: on a screen 900
// high, a rectangle whose upper edge is at 250 from the bottom starts at 650 from the top.
Rect GuiTextOverlay::ToGui(Rect pixels) const {
  const float top = static_cast<float>(Screen::height()) - pixels.yMax();
  return Rect(pixels.x / matrixScale - textOffsetX, (top - textOffsetY) / matrixScale,
              pixels.width / matrixScale, pixels.height / matrixScale);
}

/// An option's label inside its button, in the button's own tint: the answer not selected is dimmed with it.
void GuiTextOverlay::DrawAnswer(const Ref<GameObject>& option, const std::string& label,
                                const GUIStyle& style) {
  if (label.empty()) return;
  Placement placed = Fit(label, style, AnswerArea(option));
  const Color face = option->GetComponent<GUITexture>()->color;
  Color& colour = placed.style.normal.textColor;
  // Alpha is not multiplied, because the style already carries the button's opacity and the fade
  // would count twice.
  colour = Color(colour.r * face.r, colour.g * face.g, colour.b * face.b, colour.a);
  GUI::Label(placed.box, label, placed.style);
}

void GuiTextOverlay::ShowOptions() {
  auto marker = markerObject->GetComponent<GUITexture>();
  // Lines without an entry in both lists, and the end line, offer no answers; the next-line marker
  // is enabled instead.
  if (lineIndex > firstOptionLabels.Count() - 1 || lineIndex > secondOptionLabels.Count() - 1 ||
      lineIndex == lastLineIndex) {
    secondOption->Hide();
    firstOption->Hide();
    marker->SetEnabled(true);
    return;
  }
  optionsShown = true;
  optionSelection = 2;
  const std::string& first = firstOptionLabels[lineIndex];
  const std::string& second = secondOptionLabels[lineIndex];
  if (!first.empty()) {
    firstOption->StartCoroutine(firstOption->Show());
  } else {
    firstOption->Hide();
  }
  if (!second.empty()) {
    secondOption->StartCoroutine(secondOption->Show());
  } else {
    secondOption->Hide();
  }
  // The marker and the answers exclude each other: one label is enough to turn it off.
  marker->SetEnabled(first.empty() && second.empty());
}

void GuiTextOverlay::Update() {
  UpdateOptionSelection();
  ShowSelection();
}

// Alpha is kept from the face, because the buttons fade on their own and this runs every frame.
void GuiTextOverlay::ShowSelection() {
  for (const auto& [option, index] : {std::pair{firstOptionObject, 2}, std::pair{secondOptionObject, 1}}) {
    auto face = option->GetComponent<GUITexture>();
    const Color tint = optionSelection == index ? Color::white : kAnswerNotSelected;
    face->color = Color(tint.r, tint.g, tint.b, face->color.a);
  }
}

void GuiTextOverlay::UpdateOptionSelection() {
  if (!optionsShown) return;
  auto& input = *player->inputState;
  // The selection is frozen while submit is on, so a stick moved at the same moment cannot change
  // the answer being taken.
  if (input.submit) return;
  bool right = input.leftStick.x > 0.6f || input.stepRight || Input::GetKeyDown(KeyCode::D) ||
               Input::GetKeyDown(KeyCode::RightArrow);
  if (right) {
    // The latch allows one step per push of the stick; letting go clears it. 3 is a passing value:
    // right from 2 gives 3, which becomes 1 below.
    if (!rightHeld && optionSelection == 2) {
      optionSelection = 3;
      rightHeld = true;
    }
  } else {
    rightHeld = false;
  }
  bool left = input.leftStick.x < -0.6f || input.stepLeft || Input::GetKeyDown(KeyCode::A) ||
              Input::GetKeyDown(KeyCode::LeftArrow);
  if (left) {
    if (!leftHeld && optionSelection == 1) {
      optionSelection = 0;
      leftHeld = true;
    }
  } else {
    leftHeld = false;
  }
  // Passing values are resolved here: 3 becomes 1 and 0 becomes 2. The test for a disabled first
  // option stands before the one for 0, so a step left cannot land on a hidden button; likewise
  // the last line sends the selection back to 2 when the second is hidden.
  if (optionSelection >= 3) {
    optionSelection = 1;
  } else if (!firstOptionObject->GetComponent<GUITexture>()->enabled()) {
    optionSelection = 1;
  } else if (optionSelection < 1) {
    optionSelection = 2;
    return;
  }
  if (!secondOptionObject->GetComponent<GUITexture>()->enabled()) optionSelection = 2;
}

// The panel is asked to close only if its texture is enabled, and then shrinks over later frames
// in HudOverlay; the options are hidden in either case.
void GuiTextOverlay::CloseOptions() {
  if (panelObject->GetComponent<GUITexture>()->enabled()) panel->closing = true;
  firstOption->Hide();
  secondOption->Hide();
}

}  // namespace screens

COMPONENT(screens::GuiTextOverlay,
          FIELDS(textStyle, firstOptionStyle, secondOptionStyle, player, leftHeld, rightHeld, lineIndex,
                 requestedLineIndex, targetTextAlpha, backdropTargetAlpha, entryName, lastLineIndex,
                 choiceLineIndex, markerObject, referenceWidth, referenceHeight, typedCount, panelObject,
                 panel, optionsShown, textTable, optionSelection, textOffsetY, textOffsetX, labelWidth,
                 textScale, matrixScale, endObject, firstOptionLabels, secondOptionLabels, firstOptionObject,
                 secondOptionObject, firstOption, secondOption, entryLines, continueEndPage, stopEndPage,
                 turnedBack, turnedForward),
          OPERATIONS(ShowOptions, UpdateOptionSelection, CloseOptions));
