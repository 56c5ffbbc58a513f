#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace text {

/// The player-facing text entries of the game, on PlayerObject: each a list of lines, in the language
/// that the progress store's Language key names (English when it names none). Every entry is also a
/// field of this type, so a script or the replay tool may read one by its field name through the
/// registry. The texts are compiled in from data/text/.
class LocalizedTextTable : public MonoBehaviour {
 public:
  Ref<player::PlayerController> player;

  /// Every entry in the first language.
  LocalizedTextTable();

  /// Applies the stored language, once: a later choice reaches a table that starts afterwards.
  void Start();

  /// Whether an entry of that exact name exists.
  bool HasEntry(std::string_view name) const;
  /// The lines of the entry of that exact name, in the table's language. A name that no entry has
  /// raises the null-reference error, as using a missing entry does.
  const List<std::string>& FindEntry(std::string_view name) const;

  /// For the registry's entry fields: entry `index`, in the table's order.
  List<std::string>& entry(int index) { return entries_[size_t(index)]; }
  const List<std::string>& entry(int index) const { return entries_[size_t(index)]; }

 private:
  void Fill(int language);

  std::vector<List<std::string>> entries_;
};

/// The lines of an entry in the language of that id (one of names::LanguageIds; any other is the first
/// language), for a text shown where no table stands, such as the title. A name that no entry has
/// raises the null-reference error.
std::vector<std::string_view> EntryLines(std::string_view name, std::string_view languageId);

}  // namespace text
