/*
 * Holds one list of lines per text entry, in a single language, and finds entries by name.
 * Construction fills the table in the first language, and Start refills it when the store names
 * another. Lookups go from name to entry number through one shared index, then into the table's
 * own lists, while EntryLines reads the compiled texts directly and needs no table. The binding at
 * the end exposes the same lists as fields.
 */
#include "text/localized_text_table.h"

#include <unordered_map>

#include "names/keys.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "text/text_data.h"

namespace text {

namespace {

/// Entry numbers by name, for the lookups of every GUI pass.
const std::unordered_map<std::string_view, int>& Index() {
  // Built on the first lookup and then shared by all tables. The keys are views, so the storage
  // behind EntryNames must outlive the map.
  static const auto index = [] {
    std::unordered_map<std::string_view, int> map;
    const auto names = data::EntryNames();
    for (size_t i = 0; i < names.size(); ++i) map.emplace(names[i], int(i));
    return map;
  }();
  return index;
}

}  // namespace

// Gives entries_ its full size before Start, since entry() indexes it without a check.
LocalizedTextTable::LocalizedTextTable() { Fill(0); }

void LocalizedTextTable::Start() {
  player = player::FindPlayer();
  const std::string chosen = player->store->GetString(std::string(names::Language));
  for (int language = 0; language < data::kLanguageCount; ++language) {
    if (chosen != names::LanguageIds[size_t(language)]) continue;
    // The constructor has already filled this language, and returning here also keeps values
    // written through the entry fields since then.
    if (language == 0) return;
    if (language == 1)
      Debug::Log("Texte auf Deutsch.");
    else if (language < 6)
      Debug::Log(chosen);
    Fill(language);
    return;
  }
}

bool LocalizedTextTable::HasEntry(std::string_view name) const { return Index().contains(name); }

// The reference points into entries_, so it must not be kept across a Fill, which replaces the
// whole vector.
const List<std::string>& LocalizedTextTable::FindEntry(std::string_view name) const {
  auto found = Index().find(name);
  if (found == Index().end())
    throw NullReferenceException("no text entry named \"" + std::string(name) + "\"");
  return entries_[size_t(found->second)];
}

std::vector<std::string_view> EntryLines(std::string_view name, std::string_view languageId) {
  auto found = Index().find(name);
  if (found == Index().end())
    throw NullReferenceException("no text entry named \"" + std::string(name) + "\"");
  int language = 0;
  for (int i = 0; i < data::kLanguageCount; ++i)
    if (names::LanguageIds[size_t(i)] == languageId) language = i;
  const auto starts = data::LineStarts();
  const auto lines = data::Lines(language);
  return {lines.begin() + starts[size_t(found->second)], lines.begin() + starts[size_t(found->second) + 1]};
}

// Each entry gets a new list, built whole: a reader holding the old one keeps it intact.
void LocalizedTextTable::Fill(int language) {
  const auto starts = data::LineStarts();
  const auto lines = data::Lines(language);
  std::vector<List<std::string>> filled(data::EntryNames().size());
  for (size_t i = 0; i < filled.size(); ++i)
    for (int line = starts[i]; line < starts[i + 1]; ++line) filled[i].Add(std::string(lines[size_t(line)]));
  entries_ = std::move(filled);
}

}  // namespace text

// The entries are fields named after them, added to the one declared field and the handlers. The
// declaration is written out, since COMPONENT lists members and the entries are data.
template <>
struct engine::Binding<text::LocalizedTextTable> {
  using Self = text::LocalizedTextTable;
  using Lines = List<std::string>;
  static void Describe(TypeBuilder<Self>& builder) {
    builder.Field("player", &Self::player);
    const auto names = text::data::EntryNames();
    // The number i is both the field's place in the names and its index in entries_, so each
    // accessor captures it by value.
    for (int i = 0; i < int(names.size()); ++i) {
      FieldInfo field;
      field.name = std::string(names[size_t(i)]);
      field.owner = &builder.info();
      field.valueType = typeid(Lines);
      field.get = [i](const void* self) {
        return Codec<Lines>::ToValue(static_cast<const Self*>(self)->entry(i));
      };
      field.set = [i](void* self, const Value& v) {
        Codec<Lines>::FromValue(v, static_cast<Self*>(self)->entry(i));
      };
      field.load = [i](void* self, const DataNode& node, LoadContext& context) {
        Codec<Lines>::Load(node, static_cast<Self*>(self)->entry(i), context);
      };
      field.copy = [i](void* self, const void* source, const RefRemap&) {
        if (self != source) static_cast<Self*>(self)->entry(i) = static_cast<const Self*>(source)->entry(i);
      };
      builder.info().fields.push_back(std::move(field));
    }
    [&]<class S>(TypeBuilder<S>& builder) { WINDLASS_HANDLERS(WL_DETECT_HANDLER) }(builder);
  }
};
static const engine::detail::Registration<text::LocalizedTextTable> localizedTextTableType{
    "text::LocalizedTextTable"};
