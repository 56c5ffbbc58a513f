#include <string>

#include "engine/render/text_mesh.h"
#include "engine/script.h"
#include "names/objects.h"
#include "text/localized_text_table.h"

namespace text {

/// A text mesh standing in the scene that shows a text-table entry in the chosen language, a line of
/// the entry a line of the text: a cue written where the player looks, beside what it is about. It takes
/// the entry whenever it is shown.
class TextTableCaption : public MonoBehaviour {
 public:
  std::string entryName;
  Ref<TextMesh> target;

  void OnEnable() { Show(); }
  void Start() { Show(); }

  void Show() {
    Ref<LocalizedTextTable> table = GameObject::Find(names::PlayerObject)->GetComponent<LocalizedTextTable>();
    std::string text;
    for (const std::string& line : table->FindEntry(entryName)) text += (text.empty() ? "" : "\n") + line;
    target->SetText(text);
  }
};

}  // namespace text

COMPONENT(text::TextTableCaption, FIELDS(entryName, target), OPERATIONS(Show));
