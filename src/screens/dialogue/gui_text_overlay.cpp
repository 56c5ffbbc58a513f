#include "screens/dialogue/gui_text_overlay.h"

#include "engine/animation/animator.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_texture.h"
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
  player->gameObject()->SendMessage("SetHealthIconsFlag", on, SendMessageOptions::DontRequireReceiver);
  player->gameObject()->SendMessage("SetPanelFlag", on, SendMessageOptions::DontRequireReceiver);
}

}  // namespace

void GuiTextOverlay::Start() {
  markerObject = GameObject::Find(names::ButtonPanelObject);
  Ref<GameObject> playerObject = GameObject::Find(names::PlayerObject);
  player = playerObject->GetComponent<player::PlayerController>();
  textTable = playerObject->GetComponent<text::LocalizedTextTable>();
  SetAlpha(GetComponent<GUITexture>(), 0);
  Color content = GUI::contentColor();
  content.a = 0;
  GUI::SetContentColor(content);
  textStyle.normal.textColor.a = 0;
  firstOption = firstOptionObject->GetComponent<input::GuiTouchButtons>();
  secondOption = secondOptionObject->GetComponent<input::GuiTouchButtons>();
  panel = panelObject->GetComponent<HudOverlay>();
}

void GuiTextOverlay::OnGUI() {
  textScale = static_cast<float>(Screen::width()) / referenceWidth;
  matrixScale = textScale;
  GUI::SetMatrix(Matrix4x4::TRS(Vector3(textScale * textOffsetX, textOffsetY, 0), Quaternion::identity,
                                Vector3(matrixScale, matrixScale, 1)));
  float rate = static_cast<float>(player->normalSmoothing);

  std::string text;
  if (!entryName.empty() && player->levelInputBlock) {
    if (!player->healthIcon1->GetComponent<Animator>()->GetBool(names::HudShowBool))
      SetHudFlags(player, true);
    entryLines = textTable->FindEntry(entryName);
    const std::string& line = entryLines[lineIndex];
    int typed = Mathf::FloorToInt(typedCount);
    text = typedCount <= static_cast<float>(line.size()) ? line.substr(0, static_cast<size_t>(typed)) : line;
    if (typedCount < static_cast<float>(line.size()) && panel->shown) {
      typedCount += Time::deltaTime() * rate * 1.6f * 0.5f;
    }
  }

  auto backdrop = GetComponent<GUITexture>();
  float alpha = backdrop->color.a;
  alpha += (backdropTargetAlpha - alpha) / 30 * Time::deltaTime() * rate;
  SetAlpha(backdrop, alpha);
  Ref<Transform> markerChild = transform()->Find(std::string(names::ButtonPanelObject));
  auto marker = markerChild->gameObject()->GetComponent<GUITexture>();
  SetAlpha(marker, alpha);

  if (alpha < 0.01f && backdropTargetAlpha == 0) player->levelInputBlock = false;

  if (player->levelInputBlock) {
    if (!panel->opening && !panel->shown && lineIndex == 0) panel->opening = true;
    Color& textColor = textStyle.normal.textColor;
    textColor.a += (targetTextAlpha - textColor.a) / 15 * Time::deltaTime() * rate;
    firstOptionStyle.normal.textColor.a = firstOptionObject->GetComponent<GUITexture>()->color.a;
    secondOptionStyle.normal.textColor.a = secondOptionObject->GetComponent<GUITexture>()->color.a;
    if (textColor.a < 0.1f) {
      typedCount = 0;
      lineIndex = requestedLineIndex;
      ShowOptions();
      targetTextAlpha = 1;
    }
    Rect box(0, 0, labelWidth, 768);
    GUI::Label(box, text, textStyle);
    if (lineIndex <= firstOptionLabels.Count() - 1 && lineIndex <= secondOptionLabels.Count() - 1) {
      GUI::Label(box, firstOptionLabels[lineIndex], firstOptionStyle);
      GUI::Label(box, secondOptionLabels[lineIndex], secondOptionStyle);
    }
  } else {
    if (alpha < 0.3f) marker->SetEnabled(false);
    if (alpha < 0.01f) {
      backdropTargetAlpha = 0.3f;
      backdrop->SetEnabled(false);
      SetEnabled(false);
    }
    panel->opening = false;
  }

  if (lineIndex == lastLineIndex) {
    endObject->SetActive(true);
    targetTextAlpha = 0;
    player->levelInputBlock = false;
    SetHudFlags(player, false);
  }
}

void GuiTextOverlay::ShowOptions() {
  auto marker = markerObject->GetComponent<GUITexture>();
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
  marker->SetEnabled(first.empty() && second.empty());
}

void GuiTextOverlay::Update() { UpdateOptionSelection(); }

void GuiTextOverlay::UpdateOptionSelection() {
  if (!optionsShown) return;
  auto& input = *player->inputState;
  if (input.submit) return;
  bool right = input.leftStick.x > 0.6f || input.stepRight || Input::GetKeyDown(KeyCode::D) ||
               Input::GetKeyDown(KeyCode::RightArrow);
  if (right) {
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
