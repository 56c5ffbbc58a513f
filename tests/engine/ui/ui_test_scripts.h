#pragma once
// Scripts and helpers the UI tests share: a counter that wired calls reach, and a recorder of the
// pointer handlers an object hears.

#include <string>
#include <vector>

#include "engine/script.h"
#include "engine/ui.h"
#include "engine/ui/detail/ui_system.h"
#include "support/test_world.h"

namespace ui_test {

class ClickCounter : public MonoBehaviour {
 public:
  int count = 0;
  void Bump() { ++count; }
};

class PointerLog : public MonoBehaviour {
 public:
  std::vector<std::string> heard;
  void OnPointerDown(const PointerEventData& data) { Note("down", data); }
  void OnPointerUp(const PointerEventData& data) { Note("up", data); }
  void OnPointerClick(const PointerEventData& data) { Note("click", data); }
  void OnSelect(const BaseEventData&) { heard.push_back("select"); }
  void OnDeselect(const BaseEventData&) { heard.push_back("deselect"); }

 private:
  void Note(const char* what, const PointerEventData& data) {
    heard.push_back(std::string(what) + " " + std::to_string(data.pointerId));
  }
};

inline engine::detail::UiSystem& Ui() { return engine::detail::UiSystem::Current(); }

/// The quads that `name` drew in the last frame.
inline std::vector<engine::detail::UiQuad> DrawnBy(const test_support::TestWorld& test,
                                                   std::string_view name) {
  std::vector<engine::detail::UiQuad> found;
  const engine::GameObject* object = test.Find(name).Get();
  for (const auto& quad : Ui().frame())
    if (quad.source == object) found.push_back(quad);
  return found;
}

/// The box around a run of glyph quads.
inline engine::Rect Bounds(const std::vector<engine::detail::UiQuad>& quads) {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  for (const auto& quad : quads) {
    left = std::min(left, quad.pixels.xMin()), right = std::max(right, quad.pixels.xMax());
    bottom = std::min(bottom, quad.pixels.yMin()), top = std::max(top, quad.pixels.yMax());
  }
  return engine::Rect::MinMaxRect(left, bottom, right, top);
}

}  // namespace ui_test
