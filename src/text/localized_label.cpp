#include <string>

#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/objects.h"
#include "state/progress_store.h"

namespace text {

namespace {

/// Written in a label's texts where the shown text breaks its line.
constexpr std::string_view kLineBreakMarker = "LineBreakMarker";

/// Every occurrence of `marker`, scanned from the start and never overlapping, replaced by `with`.
std::string ReplaceAll(std::string text, std::string_view marker, std::string_view with) {
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
    text.replace(at, marker.size(), with);
  return text;
}

}  // namespace

/// A UI text that shows one of seven texts set in the scene: the one of the language chosen in the
/// progress store, with every LineBreakMarker turned into a line break. It applies the language when it
/// starts and whenever Refresh is called (the menu's language buttons call it); it does not watch the
/// choice.
class LocalizedLabel : public MonoBehaviour {
 public:
  std::string textLanguage1;  ///< English; also shown while no language is chosen
  std::string textLanguage2;
  std::string textLanguage3;
  std::string textLanguage4;
  std::string textLanguage5;
  std::string textLanguage6;
  std::string textLanguage7;
  Ref<Text> targetText;
  Ref<state::ProgressStore> progressStore;

  /// Takes the store of StoreObject, when that object exists, and always the own text; then applies.
  virtual void Start() {
    if (Ref<GameObject> storeObject = GameObject::Find(names::StoreObject))
      progressStore = storeObject->GetComponent<state::ProgressStore>();
    targetText = GetComponent<Text>();
    ApplyLanguage();
  }

  /// Applies with the references held now: before the set-up, those the scene gave.
  virtual void Refresh() { ApplyLanguage(); }

  virtual void ApplyLanguage() {
    const std::string chosen = progressStore->GetString(std::string(names::Language));
    if (const std::string* text = TextFor(chosen)) targetText->SetText(*text);
    targetText->SetText(ReplaceAll(targetText->text(), kLineBreakMarker, "\n"));
  }

  virtual ~LocalizedLabel() = default;

 private:
  /// The text of the chosen language; none for a choice that names no language.
  const std::string* TextFor(const std::string& chosen) const {
    const std::string* texts[] = {&textLanguage1, &textLanguage2, &textLanguage3, &textLanguage4,
                                  &textLanguage5, &textLanguage6, &textLanguage7};
    if (chosen.empty()) return texts[0];
    for (size_t language = 0; language < names::LanguageIds.size(); ++language)
      if (chosen == names::LanguageIds[language]) return texts[language];
    return nullptr;
  }
};

}  // namespace text

COMPONENT(text::LocalizedLabel,
          FIELDS(textLanguage1, textLanguage2, textLanguage3, textLanguage4, textLanguage5, textLanguage6,
                 textLanguage7, targetText, progressStore),
          OPERATIONS(Refresh, ApplyLanguage));
