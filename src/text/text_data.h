#pragma once
// The text table's texts, compiled by the build from the language files under data/text/.

#include <span>
#include <string_view>

namespace text::data {

/// English, German, French, Spanish, Italian, Portuguese and Russian: the order of names::LanguageIds.
inline constexpr int kLanguageCount = 7;

/// The entries' names, in the table's order.
std::span<const std::string_view> EntryNames();
/// Entry i's lines are Lines(language)[LineStarts()[i]] up to LineStarts()[i + 1]; one more than the
/// entries.
std::span<const int> LineStarts();
/// Every line of one language, entry after entry; the same count in every language.
std::span<const std::string_view> Lines(int language);

}  // namespace text::data
