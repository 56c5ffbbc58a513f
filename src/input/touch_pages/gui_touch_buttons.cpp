/*
 * Fades an option button in and out and turns a touch or a submit on it into a page turn. Show and
 * Hide only set a target alpha; Update moves the texture toward it each frame, reads the input and
 * calls Press. Press writes the turn's end line and direction into the shared viewer, records a
 * choice in the progress store, then advances the button panel. Start must have found the player,
 * viewer and panel before either runs.
 */
#include "input/touch_pages/gui_touch_buttons.h"

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_texture.h"
#include "names/animation.h"
#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"
#include "screens/dialogue/text_advance_button.h"
#include "state/conversation/level_controller.h"

namespace input {

namespace {

/// The name of the forward button's object.
constexpr std::string_view ForwardButtonName = "ForwardButtonName";

float AlphaOf(const Ref<GUITexture>& texture) { return texture->color.a; }

}  // namespace

void GuiTouchButtons::Start() {
  player = player::FindPlayer();
  viewer = GameObject::Find(names::ViewerObject)->GetComponent<screens::GuiTextOverlay>();
  buttonPanel = GameObject::Find(names::ButtonPanelObject)->GetComponent<screens::TextAdvanceButton>();
}

void GuiTouchButtons::Update() {
  auto g = GetComponent<GUITexture>();
  bool atChoice = viewer->choiceLineIndex != 0 && viewer->lineIndex == viewer->choiceLineIndex;

  if (g->enabled() && Input::touchCount() > 0) {
    Touch touch = Input::GetTouch(0);
    if (g->HitTest(touch.position)) {
      if (touch.phase == TouchPhase::Ended) {
        g->texture = pressedTexture;
        released = true;
        Press();
      } else if (touch.phase == TouchPhase::Began) {
        g->texture = pressedTexture;
      }
    } else {
      g->texture = atChoice ? markedIdleTexture : idleTexture;
    }
  }

  Color color = g->color;
  // Closes a share of the remaining gap each frame: with fadeTime 0.5 and a 0.02 s frame it is 4%,
  // so alpha 0 goes to 0.04 on the way to 1. The steps shrink near the target, hence the cut at
  // 0.1 below.
  color.a = color.a + (targetAlpha - color.a) * (Time::deltaTime() / fadeTime);
  g->color = color;

  if (targetAlpha != 0) {
    g->SetEnabled(true);
    auto& input = *player->inputState;
    bool open = buttonPanel->armed;
    bool select = (open && released && !selected) ||
                  (open && input.submit && !selected && viewer->optionSelection == buttonIndex);
    if (select) {
      g->texture = atChoice ? markedIdleTexture : idleTexture;
      selected = true;
    }
    // A lifted finger has already pressed above, so once released is set this path also needs
    // submit. The alpha test keeps a barely visible button from pressing.
    if (!(released && !input.submit) && selected && AlphaOf(g) > 0.2f &&
        !blockerObject->GetComponent<GUITexture>()->enabled()) {
      viewer->optionSelection = buttonIndex;
      Press();
    }
    if (viewer->optionsShown) {
      // The texture test lets the sound play once as the button changes to the highlight, not
      // every frame, and leaves a locked button alone.
      if (g->texture != lockedTexture && g->texture != markedHighlightTexture && g->enabled() && !selected &&
          atChoice) {
        g->texture = markedHighlightTexture;
        GetComponent<AudioSource>()->PlayOneShot(highlightSound);
      }
      if (!(released && !input.submit) && selected && AlphaOf(g) > 0.2f) {
        // The same submit may already have pressed in this frame: one press a frame, the sound stays.
        Press();
        GetComponent<AudioSource>()->PlayOneShot(highlightSound);
      }
    }
    CheckKeyNavigation();
    return;
  }

  fadeTime = 0.1f;
  // Only a hiding button gets here. Below 0.1 it snaps to 0 and resets for the next showing; while
  // it stays hidden this repeats each frame and holds both of the viewer's turn flags false.
  if (AlphaOf(g) >= 0.1f) return;
  color = g->color;
  color.a = 0;
  g->color = color;
  g->texture = hiddenTexture;
  selected = false;
  viewer->turnedForward = false;
  viewer->turnedBack = false;
  g->SetEnabled(false);
}

void GuiTouchButtons::Press() {
  // Update can reach Press by up to three paths in one frame; without this guard a choice could
  // move the counter by 2 or 3 and advance the panel as often.
  if (pressedFrame == Time::frameCount()) return;
  pressedFrame = Time::frameCount();
  auto source = GetComponent<AudioSource>();
  source->PlayOneShot(pressSound);
  bool atChoice = viewer->choiceLineIndex != 0 && viewer->lineIndex == viewer->choiceLineIndex;
  // An empty result means no owner object, controller or key, and the callers then store nothing.
  auto ownerKey = [&](bool forward) -> std::string {
    Ref<GameObject> owner = GameObject::Find(viewer->entryName);
    if (!owner) return {};
    auto controller = owner->GetComponent<state::LevelController>();
    if (!controller) return {};
    return forward ? controller->stopKey : controller->continueKey;
  };
  auto& store = *player->store;
  // How often the player has turned forward minus back at a choice line: the one page-turn counter.
  const std::string counter(names::ButtonCounter);
  if (gameObject()->name() != ForwardButtonName) {
    if (viewer->continueEndPage != 0) viewer->lastLineIndex = viewer->continueEndPage;
    if (atChoice) {
      std::string key = ownerKey(false);
      if (!key.empty()) store.SetInt(key, 1);
      store.SetInt(counter, store.GetInt(counter) - 1);
      source->PlayOneShot(backSound);
      backAnimObject->GetComponent<Animator>()->Play(names::NegativeReactionState);
    }
    viewer->turnedForward = false;
    viewer->turnedBack = true;
  } else {
    if (viewer->stopEndPage >= viewer->lineIndex) viewer->lastLineIndex = viewer->stopEndPage;
    if (atChoice) {
      std::string key = ownerKey(true);
      if (!key.empty()) store.SetInt(key, 1);
      forwardAnimObject->GetComponent<Animator>()->Play(names::PositiveReactionState);
      source->PlayOneShot(forwardSound);
      store.SetInt(counter, store.GetInt(counter) + 1);
    }
    viewer->turnedForward = true;
    viewer->turnedBack = false;
  }
  buttonPanel->Advance();
}

Coroutine GuiTouchButtons::Show() {
  RefreshPrompts();
  co_await WaitForSeconds(0.2f);
  // Set after the wait, because Update writes 0.1 into fadeTime while targetAlpha is 0 and the
  // button is hidden, and would overwrite an earlier value.
  fadeTime = 0.5f;
  targetAlpha = 1;
}

void GuiTouchButtons::Hide() { targetAlpha = 0; }

void GuiTouchButtons::CheckKeyNavigation() {
  if (player->inputState->stepRight || player->inputState->stepLeft) viewer->optionsShown = true;
}

void GuiTouchButtons::RefreshPrompts() {
  idleTexture = player->controlPrompts->controllerInUse ? controllerIdleTexture : touchIdleTexture;
}

}  // namespace input

COMPONENT(input::GuiTouchButtons,
          FIELDS(touchIdleTexture, pressedTexture, controllerIdleTexture, hiddenTexture, idleTexture,
                 lockedTexture, markedHighlightTexture, markedIdleTexture, selected, buttonIndex, pressSound,
                 highlightSound, backSound, forwardSound, backAnimObject, forwardAnimObject, fadeTime,
                 blockerObject, targetAlpha, viewer, buttonPanel, player, released),
          OPERATIONS(Press, Show, Hide, CheckKeyNavigation, RefreshPrompts));
