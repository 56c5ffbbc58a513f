// windlass-textc: compiles the text table's language files (data/text/) into C++ for the LocalizedTextTable.
//
//   windlass-textc OUTPUT.cpp FIRST.txt SECOND.txt ...      the languages in the table's order
//
// A language file is a list of entries. "@ Name" opens an entry; each following "| text" is one of its
// lines, and a lone "|" a blank line. Lines starting with "#" and empty lines between entries are
// comments. Every language must hold the same entries in the same order, each with the same number of
// lines: the table swaps whole languages and its readers index lines by number.

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Line is the 1-based number of the "@" line. The size of lines matters beyond this entry: it
// decides where every later entry starts in the generated line array.
struct Entry {
  std::string name;
  int line = 0;  ///< where it opens, for messages
  std::vector<std::string> lines;
};

// Entries stay in file order, and an entry's position is its index in the generated arrays, so
// moving one in a file renumbers those between its old and new place.
struct Language {
  std::string file;
  std::vector<Entry> entries;
};

// Thrown for bad input and failed file access alike. It does not derive from std::exception, so
// main catches it by this type and exits with 1.
struct Refusal {
  std::string message;
};

// The empty test must come before name[0] is examined. The casts are needed because the cctype
// functions are undefined for negative char values, which UTF-8 bytes can give.
bool IsIdentifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

Language Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Refusal{file + ": cannot be read"};
  Language language{file, {}};
  std::unordered_set<std::string> names;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // Binary mode leaves the carriage return of a CRLF file in place. Without this step a blank
    // line would be refused and each text would end in a stray character.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string where = file + ":" + std::to_string(number) + ": ";
    if (text.empty() || text[0] == '#') continue;
    if (text[0] == '@') {
      std::string name = text.substr(1);
      // "@  Title " becomes "Title". For a name of spaces alone the search returns npos, so
      // everything is erased and IsIdentifier refuses the empty rest.
      name.erase(0, name.find_first_not_of(' '));
      name.erase(name.find_last_not_of(' ') + 1);
      if (!IsIdentifier(name))
        throw Refusal{where + "\"" + name + "\" is no entry name (letters, digits, _)"};
      if (!names.insert(name).second) throw Refusal{where + "entry " + name + " appears twice"};
      language.entries.push_back({name, number, {}});
    } else if (text[0] == '|') {
      // Also keeps the back() below from being called on an empty vector, which is undefined.
      if (language.entries.empty()) throw Refusal{where + "a line before the first entry"};
      if (text.size() > 1 && text[1] != ' ')
        throw Refusal{where + "a line starts with \"| \" or is a lone \"|\""};
      // "| Hi" gives "Hi", while "|" and "| " both give an empty line. Only one space is dropped,
      // so further indentation and trailing spaces are part of the text.
      language.entries.back().lines.push_back(text.size() > 2 ? text.substr(2) : std::string());
    } else {
      throw Refusal{where + "neither an entry (@), a line (|) nor a comment (#)"};
    }
  }
  // This has to wait until the whole file is read, since an entry's lines follow its opening.
  for (const Entry& entry : language.entries)
    if (entry.lines.empty())
      throw Refusal{file + ":" + std::to_string(entry.line) + ": entry " + entry.name + " has no line"};
  if (language.entries.empty()) throw Refusal{file + ": no entry"};
  return language;
}

/// Refuses a language whose entries or line counts differ from the first language's.
void Compare(const Language& first, const Language& other) {
  // Equal sizes are what make indexing both lists with the same i valid below.
  if (first.entries.size() != other.entries.size())
    throw Refusal{other.file + ": " + std::to_string(other.entries.size()) + " entries, but " + first.file +
                  " has " + std::to_string(first.entries.size())};
  for (size_t i = 0; i < first.entries.size(); ++i) {
    const Entry &a = first.entries[i], &b = other.entries[i];
    if (a.name != b.name)
      throw Refusal{other.file + ":" + std::to_string(b.line) + ": entry " + std::to_string(i) + " is " +
                    b.name + ", but " + a.name + " in " + first.file};
    if (a.lines.size() != b.lines.size())
      throw Refusal{other.file + ":" + std::to_string(b.line) + ": entry " + b.name + " has " +
                    std::to_string(b.lines.size()) + " lines, but " + std::to_string(a.lines.size()) +
                    " in " + first.file};
  }
}

// Yields a quoted C++ literal. Tab is tested before the control range because it lies within it,
// and the unsigned cast lets UTF-8 bytes from 0x80 up pass through unchanged.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      out += '\\', out += c;
    else if (c == '\t')
      out += "\\t";
    else if (static_cast<unsigned char>(c) < 0x20)
      throw Refusal{"a control character in \"" + text + "\""};
    else
      out += c;
  }
  return out + "\"";
}

// Takes names and line starts from the first language alone, so the list must not be empty and
// each other language must have passed Compare.
std::string Generate(const std::vector<Language>& languages) {
  const std::vector<Entry>& entries = languages[0].entries;
  std::ostringstream out;
  out << "// Made by windlass-textc from data/text/; edit those files, not this one.\n"
         "#include \"text/text_data.h\"\n\n"
         "namespace text::data {\n\nnamespace {\n"
         "constexpr std::string_view kNames[] = {\n";
  for (const Entry& entry : entries) out << "    " << Literal(entry.name) << ",\n";
  out << "};\nconstexpr int kStarts[] = {\n    0,";
  int total = 0;
  // Writes running totals: entries of 2, 1 and 3 lines give 0, 2, 3, 6. Entry i covers kStarts[i]
  // up to but not including kStarts[i + 1], and the final total closes the last entry.
  for (const Entry& entry : entries) out << " " << (total += int(entry.lines.size())) << ",";
  out << "\n};\nconstexpr std::string_view kLines[kLanguageCount][" << total << "] = {\n";
  for (const Language& language : languages) {
    out << "    {\n";
    for (const Entry& entry : language.entries)
      for (const std::string& line : entry.lines) out << "        " << Literal(line) << ",\n";
    out << "    },\n";
  }
  out << "};\n}  // namespace\n\n"
         "std::span<const std::string_view> EntryNames() { return kNames; }\n"
         "std::span<const int> LineStarts() { return kStarts; }\n"
         "std::span<const std::string_view> Lines(int language) { return kLines[language]; }\n\n"
         "}  // namespace text::data\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kLanguages = 7;
  // The program name and the output path account for the 2, so argc must be 9.
  if (argc != 2 + kLanguages) {
    std::cerr << "usage: windlass-textc OUTPUT.cpp and the " << kLanguages << " language files in order\n";
    return 2;
  }
  try {
    std::vector<Language> languages;
    for (int i = 2; i < argc; ++i) languages.push_back(Read(argv[i]));
    for (size_t i = 1; i < languages.size(); ++i) Compare(languages[0], languages[i]);
    const std::string code = Generate(languages);
    // Opened only once all languages are read, compared and generated, because truncation would
    // otherwise destroy the previous output when an input is refused.
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << code;
    if (!file) throw Refusal{std::string(argv[1]) + ": cannot be written"};
  } catch (const Refusal& refusal) {
    std::cerr << "windlass-textc: " << refusal.message << "\n";
    return 1;
  }
  return 0;
}
