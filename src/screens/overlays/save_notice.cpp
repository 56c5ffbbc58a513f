#include <string>

#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/objects.h"
#include "state/progress_store.h"
#include "text/localized_text_table.h"

namespace screens {

namespace {

constexpr std::string_view kDamagedEntry = "SaveDamaged";
constexpr std::string_view kRefusedEntry = "SaveRefused";
/// Lines of the refused entry: one for each reason, then what quitting costs, then the recovery.
constexpr int kQuittingLine = 3, kSavedAgainLine = 4;

int ReasonLine(state::SaveRefusal refusal) {
  switch (refusal) {
    case state::SaveRefusal::DiskFull:
      return 0;
    case state::SaveRefusal::FolderNotWritable:
      return 1;
    default:
      return 2;
  }
}

}  // namespace

/// A banner that tells the player what became of the progress save, in the chosen language: a save
/// found damaged, once, for a while; a disk that refuses to save, for as long as it does, and then for
/// a moment that all is saved again. It shows nothing otherwise, and never stands in the way of a
/// pointer. Its times are unscaled seconds, so a paused game still counts them.
class SaveNotice : public MonoBehaviour {
 public:
  Ref<GameObject> panel;
  Ref<Text> label;
  Ref<state::ProgressStore> store;
  float damageSeconds = 15;
  float savedAgainSeconds = 5;
  /// What the banner says now, and which of its tellings, for tests and the replay tool.
  std::string shownText;
  bool showsDamage = false;
  bool showsRefusal = false;
  bool showsSavedAgain = false;

  virtual void Start() {
    if (const Ref<GameObject> storeObject = GameObject::Find(names::StoreObject))
      store = storeObject->GetComponent<state::ProgressStore>();
    recoveriesSeen = state::ProgressStore::SaveReport().recoveries;
    Refresh();
  }

  virtual void Update() {
    const state::ProgressSaveReport& report = state::ProgressStore::SaveReport();
    if (report.damaged && !report.damageTold) {
      state::ProgressStore::MarkDamageTold();
      damageLeft = damageSeconds;
      continueKept = report.continueKept;
    }
    if (report.recoveries != recoveriesSeen) {
      recoveriesSeen = report.recoveries;
      savedAgainLeft = savedAgainSeconds;
    }
    damageLeft -= Time::unscaledDeltaTime();
    savedAgainLeft -= Time::unscaledDeltaTime();
    if (report.refusal != state::SaveRefusal::None) savedAgainLeft = 0;
    Refresh();
  }

  virtual ~SaveNotice() = default;

 private:
  /// Builds the text again only when what it says changes: the language is read from the store then.
  void Refresh() {
    const state::SaveRefusal refusal = state::ProgressStore::SaveReport().refusal;
    const int damage = damageLeft > 0 ? (continueKept ? 1 : 2) : 0;
    const int says = damage + 3 * int(refusal) + 12 * (savedAgainLeft > 0 ? 1 : 0);
    if (says == saying) return;
    saying = says;
    showsDamage = damage != 0;
    showsRefusal = refusal != state::SaveRefusal::None;
    showsSavedAgain = !showsRefusal && savedAgainLeft > 0;
    shownText.clear();
    if (damageLeft > 0 || refusal != state::SaveRefusal::None || savedAgainLeft > 0)
      shownText = Compose(refusal);
    label->SetText(shownText);
    panel->SetActive(!shownText.empty());
  }

  std::string Compose(state::SaveRefusal refusal) const {
    const std::string language = store ? store->GetString(std::string(names::Language)) : std::string();
    std::string composed;
    auto add = [&](std::string_view line) {
      if (!composed.empty()) composed += '\n';
      composed += line;
    };
    if (damageLeft > 0) {
      const auto lines = text::EntryLines(kDamagedEntry, language);
      add(lines[0]);
      add(lines[continueKept ? 1 : 2]);
    }
    const auto refused = text::EntryLines(kRefusedEntry, language);
    if (refusal != state::SaveRefusal::None) {
      add(refused[size_t(ReasonLine(refusal))]);
      add(refused[kQuittingLine]);
    } else if (savedAgainLeft > 0) {
      add(refused[kSavedAgainLine]);
    }
    return composed;
  }

  float damageLeft = 0;
  float savedAgainLeft = 0;
  bool continueKept = true;
  int recoveriesSeen = 0;
  int saying = -1;

  friend Binding<SaveNotice>;
};

}  // namespace screens

COMPONENT(screens::SaveNotice, FIELDS(panel, label, store, damageSeconds, savedAgainSeconds, shownText,
                                      showsDamage, showsRefusal, showsSavedAgain));
