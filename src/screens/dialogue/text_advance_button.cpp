/*
 * Keeps the next-line button beside the dialogue panel and turns one press and release into one
 * step of the conversation. Update latches the press in pressed and held, then calls Advance once
 * the input is gone. Advance raises requestedLineIndex on the text overlay, and while that differs
 * from lineIndex neither method acts on input, so a press moves one line. Start has to run first,
 * since it finds the player, overlay and panel that the rest reads.
 */
#include "screens/dialogue/text_advance_button.h"

#include "engine/audio/audio.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_texture.h"
#include "input/touch_pages/gui_touch_buttons.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/dialogue/hud_overlay.h"

namespace screens {

namespace {

/// A finger on the screen. The left mouse button is listed as finger 0 too, but a click is no touch
/// here: it presses and advances in its own frame, where a finger advances once it is lifted.
bool AnyTouch() {
  for (const Touch& touch : Input::touches())
    if (touch.type == TouchType::Direct) return true;
  return false;
}

}  // namespace

void TextAdvanceButton::Start() {
  player = player::FindPlayer();
  textOverlayObject = GameObject::Find(names::ViewerObject);
  textOverlay = textOverlayObject->GetComponent("GuiTextOverlay").As<GuiTextOverlay>();
  anchorPanel = anchorObject->GetComponent<HudOverlay>();
}

void TextAdvanceButton::RefreshTextures() { ApplyDeviceTextures(); }

void TextAdvanceButton::Update() {
  auto own = GetComponent<GUITexture>();
  Rect anchor = anchorObject->GetComponent<GUITexture>()->pixelInset;
  Rect inset = own->pixelInset;
  // Puts the button near the panel's right end: a panel at x 100, 550 wide, and a button 50 wide
  // give 100 + 500 - 20 = 580, so the button ends at 630, inside the panel's edge at 650.
  inset.x = anchor.x + anchor.width / 1.1f - inset.width / 2.5f;
  own->pixelInset = inset;
  inset.y = anchor.y + anchor.height * 0.5f - inset.height * 0.5f;
  own->pixelInset = inset;

  float textAlpha = textOverlay->textStyle.normal.textColor.a;
  Color color = own->color;
  color.a = textAlpha;
  own->color = color;

  bool confirm = player->inputState->submit;
  auto panel = textOverlay->panel;
  if (own->enabled() && textOverlay->lineIndex == textOverlay->requestedLineIndex && textAlpha > 0.45f &&
      anchorPanel->shown && armed) {
    // Can switch the button off but not on again, since this block runs only while it is enabled.
    own->SetEnabled(anchorPanel->pointerObject->GetComponent<GUITexture>()->enabled());
    bool pressInput = confirm || AnyTouch() || Input::GetMouseButtonDown(0);
    if (pressInput && transform()->localPosition().x == 0 && !pressed) {
      GetComponent<AudioSource>()->PlayOneShot(pressSound);
      if (textOverlay->lineIndex != textOverlay->lastLineIndex - 1) panel->keepEasingWhileClosing = true;
      pressed = true;
    }
    if (pressed) {
      held = true;
      own->texture = pressedTexture;
    }
    // On the release frame pressInput is false again, so the two latches carry the press over.
    if (!confirm && !AnyTouch() && held && pressed && panel->shown) Advance();
  }

  // A submit held since before the panel was shown must be let go before it counts; otherwise the
  // same hold would press the first line away.
  if ((confirm || AnyTouch()) && !panel->shown) {
    armed = false;
  } else if (panel->shown && !confirm) {
    armed = true;
  }
}

void TextAdvanceButton::Advance() {
  float textAlpha = textOverlay->textStyle.normal.textColor.a;
  if (textOverlay->lineIndex != textOverlay->requestedLineIndex || !(textAlpha > 0.45f) ||
      !anchorPanel->shown) {
    return;
  }
  textOverlay->firstOption->Hide();
  textOverlay->secondOption->Hide();
  textOverlay->panel->keepEasingWhileClosing = false;
  GetComponent<GUITexture>()->texture = normalTexture;
  GetComponent<AudioSource>()->PlayOneShot(advanceSound);
  if (textOverlay->requestedLineIndex != textOverlay->lastLineIndex) textOverlay->requestedLineIndex += 1;
  textOverlay->targetTextAlpha = 0;
  if (textOverlay->lastLineIndex == textOverlay->lineIndex + 1) textOverlay->panel->closing = true;
  held = false;
  pressed = false;
}

void TextAdvanceButton::ApplyDeviceTextures() {
  bool controller = player->controlPrompts->controllerInUse;
  normalTexture = controller ? controllerNormalTexture : touchNormalTexture;
  pressedTexture = controller ? controllerPressedTexture : touchPressedTexture;
  GetComponent<GUITexture>()->texture = normalTexture;
}

}  // namespace screens

COMPONENT(screens::TextAdvanceButton,
          FIELDS(textOverlayObject, textOverlay, touchNormalTexture, touchPressedTexture,
                 controllerNormalTexture, controllerPressedTexture, normalTexture, pressedTexture, player,
                 pressSound, advanceSound, held, pressed, anchorObject, anchorPanel, armed),
          OPERATIONS(RefreshTextures, Advance, ApplyDeviceTextures));
