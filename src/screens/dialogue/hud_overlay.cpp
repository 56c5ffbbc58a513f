/*
 * Sizes, places and animates the dialogue panel with its icon, markers, companion and pointer.
 * Other code sets the opening or closing flag, and Update runs the matching step each frame until
 * the step clears the flag and settles shown, which the text overlay waits for before typing. The
 * panel's width is the animated value: height, centring and the pointer's size are derived from
 * it, partly a frame later. In follow mode the panel is simply attached to the companion's side
 * and the animation is skipped. Start must record the authored sizes before anything is scaled.
 */
#include "screens/dialogue/hud_overlay.h"

#include "engine/render/texture.h"
#include "engine/ui/gui_texture.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "screens/dialogue/gui_text_overlay.h"

namespace screens {

namespace {

Ref<GUITexture> TextureOf(const Ref<GameObject>& object) { return object->GetComponent<GUITexture>(); }

/// Writes one field of an inset through the texture, so the change takes effect at once.
template <class Edit>
void EditInset(const Ref<GUITexture>& texture, Edit edit) {
  Rect inset = texture->pixelInset;
  edit(inset);
  texture->pixelInset = inset;
}

void SetAlpha(const Ref<GUITexture>& texture, float alpha) {
  Color color = texture->color;
  color.a = alpha;
  texture->color = color;
}

}  // namespace

// The margin is saved before Layout overwrites it, and the authored sizes are read before Layout
// scales from them. The panel begins in the closing state, so the first frames run the close
// animation and leave it hidden.
void HudOverlay::Start() {
  player = player::FindPlayer();
  Rect marker = TextureOf(firstMarkerObject)->pixelInset;
  markerAuthoredHeight = marker.height;
  markerAuthoredWidth = marker.width;
  targetWidth = 0;
  referenceMargin = margin;
  Rect inset = GetComponent<GUITexture>()->pixelInset;
  authoredWidth = inset.width;
  authoredHeight = inset.height;
  Layout();
  closing = true;
  pointer = pointerObject->GetComponent<GuiTextureScaler>();
}

// The position comes from Layout, or from the last FollowCompanion, which overwrites the same two
// fields.
void HudOverlay::ApplyLayoutPosition() {
  auto texture = GetComponent<GUITexture>();
  EditInset(texture, [&](Rect& r) { r.x = layoutX; });
  EditInset(texture, [&](Rect& r) { r.y = layoutY; });
}

void HudOverlay::Update() {
  if (followMode) {
    FollowCompanion();
    return;
  }
  auto panelTexture = GetComponent<GUITexture>();
  Rect panelInset = panelTexture->pixelInset;

  auto icon = TextureOf(iconObject);
  // This is the icon's size from the previous frame, so its position settles one frame after a
  // change of size. The icon is made a square as tall as the panel.
  Rect iconInset = icon->pixelInset;
  EditInset(icon, [&](Rect& r) {
    r.x = panelInset.x + panelInset.width / 10 - iconInset.width * 0.5f;
    r.y = panelInset.y + panelInset.height * 0.5f - iconInset.height / 2.6f;
  });
  EditInset(icon, [&](Rect& r) { r.height = panelInset.height; });
  EditInset(icon, [&](Rect& r) { r.width = panelInset.height; });

  auto first = TextureOf(firstMarkerObject);
  auto second = TextureOf(secondMarkerObject);
  EditInset(first, [&](Rect& r) { r.height = markerAuthoredHeight * markerScale; });
  EditInset(first, [&](Rect& r) { r.width = markerAuthoredWidth * markerScale; });
  Rect firstInset = first->pixelInset;
  EditInset(second, [&](Rect& r) {
    r.height = firstInset.height;
    r.width = firstInset.width;
  });

  // Keeps the proportions while the width is animated: at half of scaledWidth the height is half
  // of scaledHeight. The centring must follow, and the steps below change the width again, so
  // height and x catch up on the next frame.
  EditInset(panelTexture, [&](Rect& r) { r.height = scaledHeight * (r.width / scaledWidth); });
  EditInset(panelTexture, [&](Rect& r) { r.x = static_cast<float>(Screen::width() / 2) - r.width * 0.5f; });

  // The side is chosen while the panel's texture is disabled, so an enabled panel does not jump
  // when the player moves. A player at a height of -2 or lower puts it at the top of the screen,
  // as does forceTop.
  if (!panelTexture->enabled()) {
    auto overlay = player->linkedScript;
    bool top = GameObject::Find(names::PlayerObject)->transform()->position().y <= -2 || forceTop;
    if (top) {
      pointer->offsetY = 0;
      pointer->flip = 1;
      overlay->textOffsetY = topTextOffset * overlay->textScale;
      EditInset(panelTexture,
                [&](Rect& r) { r.y = static_cast<float>(Screen::height()) - margin - scaledHeight; });
      markerY = static_cast<float>(Screen::height()) - 3.5f * firstInset.height;
    } else {
      // The negative offset lifts the pointer by the companion's height, and a flip of -1 gives it
      // a negative height, turning it over for the panel at the bottom.
      pointer->offsetY = -TextureOf(companionObject)->pixelInset.height;
      pointer->flip = -1;
      overlay->textOffsetY = static_cast<float>(Screen::height()) - bottomTextOffset * overlay->textScale;
      EditInset(panelTexture, [&](Rect& r) { r.y = margin; });
      markerY = firstInset.height / 3.6f;
    }
  }

  // Each started flag is cleared once its request is gone, so the next request begins with the
  // set-up frame again. The two steps share animTimer, and each resets it on finishing.
  if (opening) {
    OpenStep();
  } else {
    openStarted = false;
  }
  if (closing) {
    CloseStep();
  } else {
    closeStarted = false;
  }
  // Opening ends by time rather than by width, so this closes whatever gap is left. During a close
  // it runs only with keepEasingWhileClosing, and then pulls against the shrinking.
  if (!opening && shown && (keepEasingWhileClosing || !closing)) {
    float g = Time::deltaTime() * (static_cast<float>(player->normalSmoothing) * 1.4f);
    EditInset(panelTexture, [&](Rect& r) { r.width += (targetWidth - r.width) / 7 * g; });
  }
}

void HudOverlay::OpenStep() {
  if (followMode) return;
  SetAlpha(TextureOf(companionObject), 0.4f);
  PlaceMarkers();
  TextureOf(iconObject)->SetEnabled(true);
  // Held false until the animation is over, which keeps the text overlay from typing into a
  // half-open panel.
  shown = false;
  ShowCompanions();
  auto panelTexture = GetComponent<GUITexture>();
  if (!openStarted) {
    EditInset(panelTexture, [&](Rect& r) { r.width = 0; });
    // The target starts at double width and falls back to the real one, which gives a fast start.
    // With scaledWidth 1000 and g 1.4, the next step moves the target from 2000 to 1720 and the
    // width from 0 to 344, against 200 with a fixed target.
    targetWidth = 2 * scaledWidth;
    openStarted = true;
    return;
  }
  float g = Time::deltaTime() * (static_cast<float>(player->normalSmoothing) * 1.4f);
  animTimer += Time::deltaTime();
  targetWidth += (scaledWidth - targetWidth) / 5 * g;
  if (animTimer >= 0.4f) {
    opening = false;
    shown = true;
    animTimer = 0;
    return;
  }
  TextureOf(pointerObject)->SetEnabled(true);
  EditInset(panelTexture, [&](Rect& r) { r.width += (targetWidth - r.width) / 7 * g; });
}

void HudOverlay::CloseStep() {
  if (followMode) return;
  ShowCompanions();
  auto panelTexture = GetComponent<GUITexture>();
  if (!closeStarted) {
    // The first frame only prepares: the shrink starts from full width whatever the panel had
    // reached.
    EditInset(panelTexture, [&](Rect& r) { r.width = scaledWidth; });
    targetWidth = scaledWidth - 60;
    closeSpeed = 0;
    closeStarted = true;
    return;
  }
  // Must come after ShowCompanions, which has just enabled the pointer.
  TextureOf(pointerObject)->SetEnabled(false);
  animTimer += Time::deltaTime();
  float r = static_cast<float>(player->normalSmoothing);
  if (panelTexture->pixelInset.width > 0) {
    // The shrink accelerates: with a rate of 60 and a deltaTime of 1/60 the width loses 0, 7, 14,
    // then 21 pixels. It may end below 0, and Hide puts it back to 0.
    EditInset(panelTexture,
              [&](Rect& inset) { inset.width += closeSpeed * (Time::deltaTime() * (r * -1.4f)); });
    closeSpeed += (Time::deltaTime() * r) * 5;
    return;
  }
  TextureOf(iconObject)->SetEnabled(false);
  Hide();
  // The timer includes the shrinking, so shown and closing stay set until 1.4 seconds have passed
  // even if the panel vanished earlier. The text overlay does not request a new opening while
  // shown is set.
  if (animTimer > 1.4f) {
    opening = false;
    shown = false;
    closing = false;
    animTimer = 0;
  }
}

// Height is set before width, because the width is derived from it: a panel of 800 by 200 beside a
// companion 100 high becomes 400 by 100.
void HudOverlay::FollowCompanion() {
  Rect companion = TextureOf(companionObject)->pixelInset;
  layoutX = companion.x + companion.width;
  layoutY = companion.y;
  auto panelTexture = GetComponent<GUITexture>();
  EditInset(panelTexture, [&](Rect& r) { r.x = layoutX; });
  EditInset(panelTexture, [&](Rect& r) { r.y = layoutY; });
  EditInset(panelTexture, [&](Rect& r) { r.height = companion.height; });
  EditInset(panelTexture, [&](Rect& r) { r.width = scaledWidth * (r.height / scaledHeight); });
}

// The panel is hidden by width, not by disabling its texture, so enabled() does not tell whether
// it is open. Outside follow mode Update then brings its height to 0, and a frame later the icon's
// size too.
void HudOverlay::Hide() {
  EditInset(GetComponent<GUITexture>(), [](Rect& r) { r.width = 0; });
  TextureOf(pointerObject)->SetEnabled(false);
  TextureOf(companionObject)->SetEnabled(false);
}

void HudOverlay::ShowCompanions() {
  TextureOf(pointerObject)->SetEnabled(true);
  TextureOf(companionObject)->SetEnabled(true);
}

// Drops any animation at once. openStarted is cleared here so that an opening requested before the
// next Update still starts from the set-up frame; closeStarted is cleared by that Update.
void HudOverlay::CloseNow() {
  opening = false;
  shown = false;
  closing = false;
  openStarted = false;
  animTimer = 0;
  Hide();
}

void HudOverlay::PlaceMarkers() {
  Rect panelInset = GetComponent<GUITexture>()->pixelInset;
  auto first = TextureOf(firstMarkerObject);
  EditInset(first, [&](Rect& r) { r.x = panelInset.x + panelInset.width / 5.7f; });
  EditInset(first, [&](Rect& r) { r.y = markerY; });
  // Read again after the edits, so that the second marker lands against the new right edge of the
  // first.
  Rect firstInset = first->pixelInset;
  auto second = TextureOf(secondMarkerObject);
  EditInset(second, [&](Rect& r) { r.x = firstInset.x + firstInset.width; });
  EditInset(second, [&](Rect& r) { r.y = firstInset.y; });
}

// Can be run again after a change of screen size, since it scales from the authored values and
// referenceMargin, not from its own results. markerScale follows the panel's width: a scaledWidth
// of 600 over a referenceWidth of 1600 gives 0.375.
void HudOverlay::Layout() {
  PlaceMarkers();
  float s = static_cast<float>(Screen::width()) / referenceWidth;
  scaledWidth = s * authoredWidth;
  scaledHeight = s * authoredHeight;
  targetWidth = scaledWidth;
  markerScale = scaledWidth / referenceWidth;
  margin = s * referenceMargin;
  layoutX = margin;
  layoutY = static_cast<float>(Screen::height()) - margin - scaledHeight;
}

// The authored size must be read before the inset is overwritten with the scaled one.
void GuiTextureScaler::Start() {
  auto texture = GetComponent<GUITexture>();
  authoredWidth = texture->pixelInset.width;
  authoredHeight = texture->pixelInset.height;
  float s = static_cast<float>(Screen::width()) / referenceWidth;
  scaledWidth = s * authoredWidth;
  scaledHeight = s * authoredHeight;
  EditInset(texture, [&](Rect& r) { r.width = scaledWidth; });
  EditInset(texture, [&](Rect& r) { r.height = scaledHeight; });
  panel = panelObject->GetComponent<HudOverlay>();
}

void GuiTextureScaler::Update() { FollowPanel(); }

// Divides by the panel's scaledWidth, so HudOverlay::Start must have run. The pointer grows and
// shrinks with the panel: at half width it has half its size.
void GuiTextureScaler::FollowPanel() {
  Rect panelInset = TextureOf(panelObject)->pixelInset;
  panelRatio = panelInset.width / panel->scaledWidth;
  auto texture = GetComponent<GUITexture>();
  // Uses the height of the previous frame with its sign. Upright at 50 high over a panel at 600, y
  // is 595; flipped, with -50, a panel at 20 and an offset of -200, it is 20 + 5 + 200 = 225.
  float y = panelInset.y + (texture->pixelInset.height / -10) - offsetY;
  EditInset(texture, [&](Rect& r) { r.width = panelRatio * scaledWidth; });
  EditInset(texture, [&](Rect& r) { r.height = panelRatio * scaledHeight * flip; });
  EditInset(texture, [&](Rect& r) { r.y = y; });
}

}  // namespace screens

COMPONENT(screens::HudOverlay,
          FIELDS(authoredWidth, authoredHeight, margin, layoutX, layoutY, scaledWidth, scaledHeight,
                 referenceWidth, followMode, companionObject, opening, shown, animTimer, closing, openStarted,
                 targetWidth, closeSpeed, closeStarted, pointerObject, pointer, markerY, player,
                 keepEasingWhileClosing, iconObject, forceTop, markerScale, referenceMargin,
                 markerAuthoredHeight, markerAuthoredWidth, firstMarkerObject, secondMarkerObject,
                 topTextOffset, bottomTextOffset),
          OPERATIONS(ApplyLayoutPosition, OpenStep, CloseStep, FollowCompanion, Hide, ShowCompanions,
                     CloseNow, PlaceMarkers, Layout));
COMPONENT(screens::GuiTextureScaler,
          FIELDS(authoredWidth, authoredHeight, scaledWidth, scaledHeight, referenceWidth, panelObject, panel,
                 panelRatio, offsetY, flip),
          OPERATIONS(FollowPanel));
