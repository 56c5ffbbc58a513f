/*
 * Draws labels and buttons straight from the calls a script makes, keeping no state for each
 * control. Every call maps its rectangle through the current matrix; guiDrawing() then tells the
 * passes apart: in the input pass a Label does nothing and a Button only tests for a click, in the
 * drawing pass both draw. The matrix and content colour live in the UiSystem, so a change affects
 * the calls after it.
 */
#include "engine/ui/gui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/binding.h"
#include "engine/input/input.h"
#include "engine/ui/detail/ui_system.h"

namespace engine {
namespace {

detail::UiSystem& Ui() { return detail::UiSystem::Current(); }

/// A GUI rectangle on the screen, in pixels from the bottom left; `scale` is the matrix's pixels per GUI
/// unit upward, by which text grows.
Rect ToScreen(Rect position, float* scale) {
  const Matrix4x4& matrix = Ui().guiMatrix;
  const Vector3 a = matrix.MultiplyPoint3x4(Vector3(position.x, position.y, 0));
  const Vector3 b = matrix.MultiplyPoint3x4(Vector3(position.xMax(), position.yMax(), 0));
  *scale = matrix.MultiplyVector(Vector3(0, 1, 0)).magnitude();
  // The mapped corners are sorted, so a matrix that mirrors still gives a positive size.
  const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  // GUI y grows down and screen y up, so the bottom edge becomes the origin: on a screen 600 high,
  // y 10 and height 20 under the identity give y 570.
  return Rect(left, float(Screen::height()) - bottom, right - left, bottom - top);
}

detail::TextSettings SettingsOf(const GUIStyle& style, float scale, Rect box) {
  detail::TextSettings settings;
  settings.font = style.font ? style.font.Get() : Font::Default().Get();
  // A fontSize of 0 means 16 GUI units, which at scale 2 become 32 pixels.
  const int size = style.fontSize > 0 ? style.fontSize : Font::kDefaultSize;
  settings.size = Font::ClampSize(int(std::lround(float(size) * scale)));
  settings.style = style.fontStyle;
  settings.alignment = style.alignment;
  settings.wrap = style.wordWrap;
  settings.width = box.width;
  settings.height = box.height;
  return settings;
}

void DrawText(Rect box, std::string_view text, const GUIStyle& style, float scale) {
  if (text.empty()) return;
  detail::CanvasDraw draw{Ui().guiQuads(), Ui().texts()};
  draw.Text(text, SettingsOf(style, scale, box), box, style.normal.textColor * Ui().guiContentColor);
}

/// Finger 0 (the left mouse button) this frame, if it is down or was lifted.
const Touch* FirstFinger(const List<Touch>& touches) {
  for (const Touch& touch : touches)
    if (touch.fingerId == 0) return &touch;
  return nullptr;
}

}  // namespace

// The near sides move the corner and both sides shrink the size: x 10 and width 100, with left 5
// and right 15, give x 15 and width 80.
Rect RectOffset::Remove(Rect rect) const {
  return Rect(rect.x + float(left), rect.y + float(top), rect.width - float(horizontal()),
              rect.height - float(vertical()));
}

namespace {

/// Pixels per GUI unit upward under the current matrix: what text is laid out and measured at.
float MeasureScale() {
  const float scale = Ui().guiMatrix.MultiplyVector(Vector3(0, 1, 0)).magnitude();
  // Callers divide by the scale, so a matrix that flattens the height to zero measures at 1
  // instead.
  return scale > 0 ? scale : 1;
}

}  // namespace

// Measured as Label draws: laid out at the pixel size the matrix makes of the font, given back in GUI units.
Vector2 GUIStyle::CalcSize(std::string_view text) const {
  const float scale = MeasureScale();
  detail::TextSettings settings = SettingsOf(*this, scale, {});
  // The box is empty here, so wrapping must be off.
  settings.wrap = false;
  const detail::TextLayout& layout = Ui().texts().Get(text, settings);
  // The layout is in pixels and the padding in GUI units, so only the layout is divided: 80 pixels
  // at scale 2 with padding 4 on each side are 48 units wide.
  return Vector2(layout.width / scale + float(padding.horizontal()),
                 layout.height / scale + float(padding.vertical()));
}

float GUIStyle::CalcHeight(std::string_view text, float width) const {
  const float scale = MeasureScale();
  // Padding comes off before scaling: width 100 with 10 of padding at scale 2 wraps at 180 pixels.
  detail::TextSettings settings =
      SettingsOf(*this, scale, Rect(0, 0, (width - float(padding.horizontal())) * scale, 0));
  settings.wrap = true;
  return Ui().texts().Get(text, settings).height / scale + float(padding.vertical());
}

GUIStyle GUIStyle::Label() {
  GUIStyle style;
  style.normal.textColor = Color(0.9f, 0.9f, 0.9f, 1);
  style.wordWrap = true;
  return style;
}

GUIStyle GUIStyle::ButtonStyle() {
  GUIStyle style = Label();
  style.alignment = TextAnchor::MiddleCenter;
  return style;
}

void GUI::Label(Rect position, std::string_view text) { Label(position, text, GUIStyle::Label()); }

void GUI::Label(Rect position, std::string_view text, const GUIStyle& style) {
  if (!Ui().guiDrawing()) return;
  float scale = 1;
  const Rect box = ToScreen(style.padding.Remove(position), &scale);
  DrawText(box, text, style, scale);
}

bool GUI::Button(Rect position, std::string_view text) {
  return Button(position, text, GUIStyle::ButtonStyle());
}

bool GUI::Button(Rect position, std::string_view text, const GUIStyle& style) {
  float scale = 1;
  const Rect box = ToScreen(position, &scale);
  // Kept in a local, because `finger` points into this list.
  const List<Touch> touches = Input::touches();
  const Touch* finger = FirstFinger(touches);
  const bool pressedHere = finger && box.Contains(finger->rawPosition);
  if (!Ui().guiDrawing()) {
    // The input pass: a click is a press that began and ended on the button.
    return pressedHere && finger->phase == TouchPhase::Ended && box.Contains(finger->position);
  }
  const Vector3 mouse = Input::mousePosition();
  const bool hovered = box.Contains(Vector2(mouse.x, mouse.y));
  // Only where the press began counts here, so a button stays shaded as held while the finger
  // slides off it.
  const bool held =
      pressedHere && finger->phase != TouchPhase::Ended && finger->phase != TouchPhase::Canceled;
  const float shade = held ? 0.15f : hovered ? 0.35f : 0.25f;
  // The background fills the whole rectangle; padding moves only the text. The content colour
  // tints both.
  Ui().GuiQuad({nullptr, -1, box, {0, 0, 1, 1}, Color(shade, shade, shade, 0.85f) * Ui().guiContentColor});
  DrawText(ToScreen(style.padding.Remove(position), &scale), text, style, scale);
  // The drawing pass never reports a click, so one click is not acted on twice in a frame.
  return false;
}

Matrix4x4 GUI::matrix() { return Ui().guiMatrix; }
void GUI::SetMatrix(const Matrix4x4& matrix) { Ui().guiMatrix = matrix; }
Color GUI::contentColor() { return Ui().guiContentColor; }
void GUI::SetContentColor(Color color) { Ui().guiContentColor = color; }

}  // namespace engine

RECORD(engine::GUIStyleState, FIELDS(textColor));
RECORD(engine::RectOffset, FIELDS(left, right, top, bottom));
RECORD(engine::GUIStyle, FIELDS(normal, font, fontSize, fontStyle, alignment, wordWrap, padding));
