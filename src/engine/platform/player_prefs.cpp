// The preferences file is a few lines of text of our own:
//
//   windlass-prefs 1
//   i QualityLevel 2
//   f PlayTime 1234.5
//   s Greeting hello\sthere
//   end
//
// An entry is its type (i, f, s), the key and the value, each escaped so that it holds no space:
// \\ \s \n \r \t and \xHH for other control bytes. Floats are written in their shortest form that reads
// back to the same bits. The closing "end" shows that the file was not cut short.

#include "engine/platform/player_prefs.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/internal.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

constexpr std::string_view kHeader = "windlass-prefs 1";
constexpr std::string_view kEnd = "end";

/// Used from the main thread only, like the scripts that call it.
struct PrefsState {
  std::map<std::string, Value, std::less<>> values;
  std::filesystem::path file;  // empty while no home folder is open
  bool dirty = false;
  bool failing = false;  // the last write failed, and said so
  double sinceWrite = PlayerPrefs::kWriteInterval;
  std::string text;  // the file's text, kept to reuse its memory
};

PrefsState& State() {
  static PrefsState* state = new PrefsState;
  return *state;
}

bool Same(int a, int b) { return a == b; }
// By bits, so that NaN equals itself and -0 differs from 0, as the file would tell them.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(const std::string& a, std::string_view b) { return a == b; }

template <class T, class V>
void Put(std::string_view key, const V& value) {
  PrefsState& s = State();
  auto it = s.values.lower_bound(key);
  if (it != s.values.end() && it->first == key) {
    if (T* held = std::get_if<T>(&it->second)) {
      if (Same(*held, value)) return;
      *held = value;
    } else {
      it->second.template emplace<T>(value);
    }
  } else {
    s.values.emplace_hint(it, std::string(key), Value(std::in_place_type<T>, value));
  }
  s.dirty = true;
}

const Value* Find(std::string_view key) {
  const PrefsState& s = State();
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : &it->second;
}

// --- The file's text ---

void Escape(std::string_view raw, std::string& out) {
  constexpr char digits[] = "0123456789abcdef";
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ' ':
        out += "\\s";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          out += "\\x";
          out += digits[byte >> 4];
          out += digits[byte & 15];
        } else {
          out += c;
        }
    }
  }
}

std::optional<std::string> Unescape(std::string_view escaped) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      out += escaped[i];
      continue;
    }
    if (++i == escaped.size()) return std::nullopt;
    switch (escaped[i]) {
      case '\\':
        out += '\\';
        break;
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        unsigned byte = 0;
        if (i + 2 >= escaped.size()) return std::nullopt;
        const char* first = escaped.data() + i + 1;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        if (error != std::errc() || end != first + 2) return std::nullopt;
        out += static_cast<char>(byte);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

void Serialize(const std::map<std::string, Value, std::less<>>& values, std::string& out) {
  out.clear();
  out += kHeader;
  out += '\n';
  for (const auto& [key, value] : values) {
    char number[32];
    std::string_view text;
    char type = 's';
    if (const int* i = std::get_if<int>(&value)) {
      type = 'i';
      text = {number,
              static_cast<std::size_t>(std::to_chars(number, number + sizeof number, *i).ptr - number)};
    } else if (const float* f = std::get_if<float>(&value)) {
      type = 'f';
      text = {number,
              static_cast<std::size_t>(std::to_chars(number, number + sizeof number, *f).ptr - number)};
    } else {
      text = std::get<std::string>(value);
    }
    out += type;
    out += ' ';
    Escape(key, out);
    out += ' ';
    Escape(text, out);
    out += '\n';
  }
  out += kEnd;
  out += '\n';
}

/// A damaged line as the warning quotes it: at most 40 bytes, control bytes escaped.
std::string Quote(std::string_view line) {
  std::string quoted = "\"";
  Escape(line.substr(0, 40), quoted);
  if (line.size() > 40) quoted += "...";
  return quoted + "\"";
}

/// Reads one entry line into `values`, or returns what is wrong with it.
std::optional<std::string> ParseEntry(std::string_view line,
                                      std::map<std::string, Value, std::less<>>& values) {
  const std::size_t gap = line.find(' ', 2);
  if (line.size() < 3 || line[1] != ' ' || gap == std::string_view::npos) return "not an entry";
  const std::string_view valueText = line.substr(gap + 1);
  if (valueText.find(' ') != std::string_view::npos) return "not an entry";
  std::optional<std::string> key = Unescape(line.substr(2, gap - 2));
  std::optional<std::string> raw = Unescape(valueText);
  if (!key || !raw) return "bad escape";

  Value value;
  switch (line[0]) {
    case 'i': {
      int i = 0;
      if (!ParseNumber(*raw, i)) return "bad integer";
      value = i;
      break;
    }
    case 'f': {
      float f = 0;
      if (!ParseNumber(*raw, f)) return "bad float";
      value = f;
      break;
    }
    case 's':
      value = std::move(*raw);
      break;
    default:
      return "unknown type";
  }
  if (!values.emplace(std::move(*key), std::move(value)).second) return "key given twice";
  return std::nullopt;
}

/// Reads the text into `values` and returns what is wrong with it, one problem a damaged line: a line
/// that does not read is left out and the others kept. A file that is not ours keeps nothing.
std::vector<std::string> Parse(std::string_view text, std::map<std::string, Value, std::less<>>& values) {
  std::vector<std::string> problems;
  int lineNumber = 0;
  bool ended = false;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const bool cut = newline == std::string_view::npos;
    const std::string_view line = text.substr(0, cut ? text.size() : newline);
    text.remove_prefix(cut ? text.size() : newline + 1);
    const std::string where = "line " + std::to_string(++lineNumber);

    if (lineNumber == 1) {
      if (line != kHeader) {
        problems.push_back(where + ": not a preferences file of this game");
        return problems;
      }
      if (cut) break;
      continue;
    }
    if (ended) {
      problems.push_back(where + ": text after the end");
      break;
    }
    if (cut) {
      // The last line lost its end: even a line that reads may have lost digits.
      problems.push_back(where + " " + Quote(line) + ": cut short");
      break;
    }
    if (line == kEnd) {
      ended = true;
      continue;
    }
    if (std::optional<std::string> problem = ParseEntry(line, values))
      problems.push_back(where + " " + Quote(line) + ": " + *problem);
  }
  if (!ended && problems.empty()) problems.push_back("the file is cut short");
  return problems;
}

// --- The file ---

void Write(PrefsState& s) {
  s.sinceWrite = 0;
  Serialize(s.values, s.text);
  std::string error;
  if (WriteFileAtomically(s.file, s.text, &error)) {
    s.dirty = false;
    s.failing = false;
  } else if (!s.failing) {
    // Said once, as a warning: a full disk is the player's to mend, not a fault of the game. The values
    // stay in memory and the next tick tries again.
    s.failing = true;
    Log::Write(LogType::Warning, "Cannot save the preferences: " + error);
  }
}

/// Moves a damaged file to the first free `prefs.damaged`, `prefs.damaged.1`, ... and says so.
void SetAside(const std::filesystem::path& file, const std::string& problem, std::size_t kept) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  std::error_code error;
  for (int n = 1; std::filesystem::exists(aside, error) && n < 1000; ++n) {
    aside = file;
    aside += ".damaged." + std::to_string(n);
  }
  std::filesystem::rename(file, aside, error);
  const std::string keeps = kept == 0 ? "the game starts without them"
                                      : "the game keeps the " + std::to_string(kept) + " entries that read";
  if (error) {
    Log::Write(LogType::Warning, "The preferences in " + file.string() + " are damaged (" + problem +
                                     ") and could not be moved to " + aside.string() + " (" +
                                     error.message() + "); " + keeps + ".");
  } else {
    Log::Write(LogType::Warning, "The preferences in " + file.string() + " are damaged (" + problem +
                                     "); they were moved to " + aside.string() + " and " + keeps + ".");
  }
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Put<int>(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put<float>(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put<std::string>(key, value); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const Value* value = Find(key);
  const int* i = value ? std::get_if<int>(value) : nullptr;
  return i ? *i : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const Value* value = Find(key);
  if (!value) return defaultValue;
  if (const float* f = std::get_if<float>(value)) return *f;
  if (const int* i = std::get_if<int>(value)) return static_cast<float>(*i);
  return defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Value* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& s = State();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  PrefsState& s = State();
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

void PlayerPrefs::Save() { Flush(); }

void PlayerPrefs::Tick(double realSeconds) {
  PrefsState& s = State();
  if (realSeconds > 0) s.sinceWrite += realSeconds;
  if (s.dirty && !s.file.empty() && s.sinceWrite >= kWriteInterval) Write(s);
}

void PlayerPrefs::Flush() {
  PrefsState& s = State();
  if (s.dirty && !s.file.empty()) Write(s);
}

namespace platform_internal {

void OpenPrefsFile(const std::filesystem::path& file) {
  PrefsState& s = State();
  s.values.clear();
  s.file = file;
  s.dirty = false;
  s.failing = false;
  s.sinceWrite = PlayerPrefs::kWriteInterval;

  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  const std::optional<std::string> text = ReadFile(file);
  const std::vector<std::string> problems =
      text ? Parse(*text, s.values) : std::vector<std::string>{"it cannot be read"};
  if (problems.empty()) return;
  std::string problem = problems.front();
  for (std::size_t i = 1; i < problems.size(); ++i) problem += "; " + problems[i];
  SetAside(file, problem, s.values.size());
  // What was kept goes back to disk as a whole file of its own.
  s.dirty = !s.values.empty();
}

void ClosePrefsFile() {
  PlayerPrefs::Flush();
  State().file.clear();
}

}  // namespace platform_internal
}  // namespace engine
