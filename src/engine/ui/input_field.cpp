/*
 * Typed characters edit a copy of the text, which SetText then limits, stores and shows. Type
 * raises onValueChanged itself, so a SetText from other code changes the display without an event.
 * Typing sets editing_, and return or deselection clears it, so leaving the field after a return
 * does not raise onEndEdit a second time.
 */
#include "engine/ui/input_field.h"

#include "engine/core/binding.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/utf8.h"

namespace engine {

void InputField::SetText(std::string_view text) {
  std::string limited(text);
  if (characterLimit > 0 && Utf8::Length(limited) > characterLimit)
    limited = Utf8::Left(limited, characterLimit);
  if (limited == text_) return;
  text_ = std::move(limited);
  Show();
}

bool InputField::isFocused() const { return IsSelected() && isActiveAndEnabled() && IsInteractable(); }

void InputField::Start() { Show(); }

void InputField::OnDeselect(const BaseEventData& data) {
  Selectable::OnDeselect(data);
  if (!editing_) return;
  editing_ = false;
  onEndEdit.Invoke();
}

void InputField::Type(std::string_view typed) {
  if (typed.empty()) return;
  std::string text = text_;
  bool ended = false;
  for (char32_t c : Utf8::Decode(typed)) {
    if (c == U'\b') {
      text = Utf8::DropLast(text);
    } else if (c == U'\n' || c == U'\r') {
      // The rest of the batch is dropped: typing "ab\ncd" adds "ab" alone.
      ended = true;
      break;
    } else if (c >= 0x20 && c != 0x7F && (characterLimit <= 0 || Utf8::Length(text) < characterLimit)) {
      Utf8::Append(text, c);
    }
  }
  editing_ = true;
  // Compares the net result, so a letter and its backspace in one batch raise no onValueChanged.
  if (text != text_) {
    SetText(text);
    onValueChanged.Invoke();
  }
  if (ended) {
    editing_ = false;
    onEndEdit.Invoke();
  }
}

void InputField::Show() {
  if (textComponent) textComponent->SetText(text_);
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

}  // namespace engine

COMPONENT(engine::InputField, BASE(engine::Selectable),
          FIELDS(textComponent, placeholder, characterLimit, onEndEdit, onValueChanged),
          PROPERTIES((text, text, SetText), (isFocused, isFocused)));
