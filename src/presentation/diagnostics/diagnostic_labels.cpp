// Diagnostic text: the smoothed frame time in a corner, a scene's name with its frame rate, tagged log
// lines, and a text box that widens to fit its label.

#include <fmt/format.h>

#include "engine/math/format.h"
#include "engine/script.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/utf8.h"

namespace presentation {

/// The frame time, eased a tenth of the way each frame, and the rate it makes, in dark blue at the top
/// left, sized to 2 % of the screen's height.
class FrameTimeOverlay : public MonoBehaviour {
 public:
  static constexpr std::string_view Format = "{:.1f} ms  {:.0f} fps";

  float smoothedDeltaTime = 0;  ///< seconds

  void Update() { smoothedDeltaTime += (Time::deltaTime() - smoothedDeltaTime) * 0.1f; }

  void OnGUI() {
    const int w = Screen::width();
    const int h = Screen::height();
    const int size = h * 2 / 100;
    GUIStyle style;
    style.alignment = TextAnchor::UpperLeft;
    style.fontSize = size;
    style.normal.textColor = Color(0, 0, 0.5f, 1);
    const float milliseconds = smoothedDeltaTime * 1000;
    const float rate = 1.0f / smoothedDeltaTime;
    GUI::Label(Rect(0, 0, float(w), float(size)), fmt::format(fmt::runtime(Format), milliseconds, rate),
               style);
  }
};

/// The active scene's name and the frame rate over windows of `interval` seconds, on the own UI text. The
/// frame that closes a window is counted in neither window.
class SceneFpsLabel : public MonoBehaviour {
 public:
  static constexpr std::string_view Separator = "  ";

  Ref<Text> label;
  int frameCount = 0;
  float elapsed = 0;          ///< seconds in the current window
  float framesPerSecond = 0;  ///< of the last closed window
  float interval = 0.5f;      ///< seconds

  void Start() { label = GetComponent<Text>(); }

  void Update() {
    if (elapsed < interval) {
      elapsed += Time::deltaTime();
      frameCount += 1;
    } else {
      framesPerSecond = float(frameCount) / elapsed;
      frameCount = 0;
      elapsed = 0;
    }
    const Scene scene = SceneManager::GetActiveScene();
    label->SetText(scene.name() + std::string(Separator) + FormatFloat(framesPerSecond));
  }
};

/// Writes a message to the log, framed with its tag when it has one.
class DebugLogFormatter : public MonoBehaviour {
 public:
  static constexpr std::string_view Prefix = "[";
  static constexpr std::string_view TagSeparator = "] ";
  static constexpr std::string_view Suffix = "";
  static constexpr std::string_view Fallback = "(no message)";

  std::string tag;  ///< empty: none

  void Start() {}
  void Update() {}

  void Log(std::string message) {
    if (message.empty()) message = Fallback;
    if (!tag.empty()) message = fmt::format("{}{}{}{}{}", Prefix, tag, TagSeparator, message, Suffix);
    Debug::Log(message);
  }
};

/// Logs its one message when a UI event or a named message asks.
class MessageLogger : public MonoBehaviour {
 public:
  static constexpr std::string_view Message = "Message logger reached.";

  void Start() {}
  void Update() {}
  void LogMessage() { Debug::Log(Message); }
};

/// Keeps the own box as wide as the parent's label text on one line, plus `extraWidth`.
class TextBoxFitter : public MonoBehaviour {
 public:
  Ref<Text> text;
  Ref<RectTransform> rect;
  float extraWidth = 400;  ///< pixels
  int measuredWidth = 0;   ///< pixels
  bool frozen = false;

  void Start() {
    text = transform()->parent()->GetComponent<Text>();
    rect = GetComponent<RectTransform>();
  }

  void Update() {
    if (frozen) return;
    measuredWidth = TextWidth(text->text());
    rect->sizeDelta = Vector2(extraWidth + float(measuredWidth), rect->sizeDelta.y);
  }

  /// The sum of the glyphs' whole advances at the label's size, one line of raw characters. A character
  /// the font lacks keeps the record of the one before it.
  int TextWidth(std::string_view s) const {
    const Ref<Font> font = text->font();
    CharacterInfo glyph;
    int width = 0;
    for (char32_t character : Utf8::Decode(s)) {
      font->GetCharacterInfo(character, glyph, text->fontSize, FontStyle::Normal);
      width += glyph.advance;
    }
    return width;
  }
};

}  // namespace presentation

COMPONENT(presentation::FrameTimeOverlay, FIELDS(smoothedDeltaTime));
COMPONENT(presentation::SceneFpsLabel, FIELDS(label, frameCount, elapsed, framesPerSecond, interval));
COMPONENT(presentation::DebugLogFormatter, FIELDS(tag), OPERATIONS(Log));
COMPONENT(presentation::MessageLogger, OPERATIONS(LogMessage));
COMPONENT(presentation::TextBoxFitter, FIELDS(text, rect, extraWidth, measuredWidth, frozen),
          OPERATIONS(TextWidth));
