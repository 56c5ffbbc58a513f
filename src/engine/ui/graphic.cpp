/*
 * Draws images and text for a canvas and works out each graphic's fading tint. A fade is stored as
 * two colours, a start time and a length, and tint() computes the colour from the clock, so
 * nothing has to be updated each frame. Text builds its layout settings in one place, for drawing
 * at the canvas's scale and for measuring at scale 1.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/binding.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/ui/detail/ui_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
double Now(bool unscaled) { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }
}  // namespace

Ref<RectTransform> Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Read before the fields below change: a fade that interrupts another starts from the colour now
  // shown, without a jump.
  const Color from = tint();
  // Without `useAlpha` both ends share the present alpha, so it stays constant through the fade.
  if (!useAlpha) target.a = from.a;
  tintFrom_ = from;
  tintTo_ = target;
  fadeUnscaled_ = ignoreTimeScale;
  fadeStart_ = Now(ignoreTimeScale);
  fadeSeconds_ = std::max(duration, 0.0f);
}

Color Graphic::tint() const {
  // No fade, or one of no length: the target applies at once, and the division below never sees
  // zero. Half a second into a fade of 2 seconds, t is 0.25.
  if (fadeSeconds_ <= 0) return tintTo_;
  const double t = (Now(fadeUnscaled_) - fadeStart_) / double(fadeSeconds_);
  return Color::Lerp(tintFrom_, tintTo_, float(t));
}

void Graphic::Draw(detail::CanvasDraw&, Rect, float, Color) const {}

// The scale goes unused, as the rectangle is already in pixels.
void Image::Draw(detail::CanvasDraw& draw, Rect pixels, float, Color color) const {
  draw.Quad(sprite.Get(), pixels, color);
}

Ref<Font> Text::font() const { return font_ ? font_ : Font::Default(); }

namespace detail {
// `scale` is pixels per canvas unit: a fontSize of 14 at scale 1.5 is laid out at 21 pixels.
TextSettings SettingsOf(const Text& text, float scale, Rect pixels) {
  detail::TextSettings settings;
  settings.font = text.font().Get();
  // Rasterised at the size it is drawn at: crisp whatever the canvas's scale.
  settings.size = Font::ClampSize(int(std::lround(float(text.fontSize) * scale)));
  settings.style = text.fontStyle;
  settings.alignment = text.alignment;
  settings.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
  settings.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
  settings.lineSpacing = text.lineSpacing;
  settings.width = pixels.width;
  settings.height = pixels.height;
  return settings;
}
}  // namespace detail

float Text::preferredWidth() const {
  detail::TextSettings settings = detail::SettingsOf(*this, 1, {});
  // The rectangle given here is empty, so wrapping or truncating to it would spoil the measure.
  settings.wrap = settings.truncate = false;
  return detail::UiSystem::Current().texts().Get(text(), settings).width;
}

float Text::preferredHeight() const {
  detail::TextSettings settings = detail::SettingsOf(*this, 1, {});
  settings.wrap = settings.truncate = false;
  return detail::UiSystem::Current().texts().Get(text(), settings).height;
}

void Text::Draw(detail::CanvasDraw& draw, Rect pixels, float scale, Color color) const {
  if (text().empty()) return;
  draw.Text(text(), detail::SettingsOf(*this, scale, pixels), pixels, color);
}

}  // namespace engine

COMPONENT(engine::Graphic, FIELDS(color, raycastTarget));
COMPONENT(engine::Image, BASE(engine::Graphic), FIELDS(sprite));
ENUM(engine::HorizontalWrapMode, Wrap, Overflow);
ENUM(engine::VerticalWrapMode, Truncate, Overflow);
ENUM(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
     LowerCenter, LowerRight);
COMPONENT(engine::Text, BASE(engine::Graphic),
          PROPERTIES((text, text, SetText), (font, font, SetFont), (preferredWidth, preferredWidth),
                     (preferredHeight, preferredHeight)),
          FIELDS(fontSize, fontStyle, alignment, lineSpacing, horizontalOverflow, verticalOverflow));
