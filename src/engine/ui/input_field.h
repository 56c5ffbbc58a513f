#pragma once
// InputField: a line of text the player types into while it is selected. It shows its text through a
// Text and a placeholder graphic while it is empty. Typing is UTF-8; backspace removes one character.

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
 public:
  /// Shows the text.
  Ref<Text> textComponent;
  /// Shown while the text is empty.
  Ref<Graphic> placeholder;
  /// The most characters it holds; 0 for no limit.
  int characterLimit = 0;
  /// Invoked when the player ends the line with return, or leaves the field.
  Event onEndEdit;
  /// Invoked after each change the player types.
  Event onValueChanged;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  /// Selected and interactable: it takes what is typed.
  bool isFocused() const;

  void Start();
  void OnDeselect(const BaseEventData& data);
  /// Takes this frame's typed text; the event system calls it while the field is selected.
  void Type(std::string_view typed);

 private:
  void Show();
  std::string text_;
  bool editing_ = false;
};

}  // namespace engine
