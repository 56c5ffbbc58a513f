/*
 * Finds the names by which code and data reach scripts, operations and fields as text, and reports
 * those that the type registry does not know. CheckSource blanks a file's comments and lets
 * SourceCheck scan the text for calls, named constants and text field defaults. A Resolver turns
 * the expressions found there into the texts they can stand for, using what Constants::Read
 * gathered, so the reading has to come before the checks. CheckData walks a parsed tree instead
 * and takes its names directly. Both paths end in Lookup, and counts and problems add up in the
 * caller's Report.
 */
#include "names/name_reach.h"

#include "names/source_text.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <regex>
#include <set>

#include "engine/core/type_info.h"

namespace name_reach {

namespace {

using engine::DataNode;
using engine::TypeInfo;
using engine::TypeRegistry;

// What the registry knows, by name.

const TypeInfo* Script(std::string_view name) {
  // A record counts as unknown here, so its name fails a lookup just as an unregistered one does.
  const TypeInfo* type = TypeRegistry::instance().Find(name);
  return type && type->kind != TypeInfo::Kind::Record ? type : nullptr;
}

/// The field and operation names of every registered type, for names whose script is known only at run
/// time.
const std::set<std::string, std::less<>>& AnyFields() {
  // The set is built on the first call and kept, so types must be registered before then; a later
  // one would be missing from it. Its elements are copies, independent of the registry's own
  // strings.
  static const std::set<std::string, std::less<>> names = [] {
    std::set<std::string, std::less<>> all;
    for (const TypeInfo* type : TypeRegistry::instance().types())
      for (const auto& field : type->fields) all.insert(field.name);
    return all;
  }();
  return names;
}
const std::set<std::string, std::less<>>& AnyOperations() {
  // Frozen on first use like AnyFields, but on its own: the two sets may be built at different
  // moments.
  static const std::set<std::string, std::less<>> names = [] {
    std::set<std::string, std::less<>> all;
    for (const TypeInfo* type : TypeRegistry::instance().types())
      for (const auto& operation : type->operations) all.insert(operation.name);
    return all;
  }();
  return names;
}

// What a name is expected to be; it decides which part of the registry Lookup asks.
enum class Role { Script, Operation, Field };

/// The role that a constant's or a text field's name gives its value, if any.
std::optional<Role> RoleOfName(std::string_view identifier, bool textField) {
  // The patterns are anchored at the end, so the suffix decides: gateScript has a role, while
  // scriptCount has none.
  static const std::regex script("(Script|ScriptName)$");
  static const std::regex component("(Component|ComponentName)$");
  // One capital or a run of digits may follow, so OpenMessageB and OpenMessage12 count as
  // operations but OpenMessageText does not.
  static const std::regex operation("(Message|MessageName|Operation)([A-Z]|[0-9]+)?$");
  static const std::regex field("Field$");
  const std::string id(identifier);
  if (std::regex_search(id, script)) return Role::Script;
  // The Component and Field suffixes count for text fields alone; a constant with such a name gets
  // no role from them.
  if (textField && std::regex_search(id, component)) return Role::Script;
  if (std::regex_search(id, operation)) return Role::Operation;
  if (textField && std::regex_search(id, field)) return Role::Field;
  return std::nullopt;
}

/// Looks `name` up in its role: on `type` when the script is known, else on any registered script.
/// Returns the problem, or an empty text.
std::string Lookup(Role role, const std::string& name, const TypeInfo* type) {
  switch (role) {
    case Role::Script:
      return Script(name) ? "" : "the script \"" + name + "\" is not registered";
    case Role::Operation:
      // A known type narrows the search to that script. Without one the name passes if some
      // registered type has it, which is weaker but needs no knowledge of the receiver.
      if (type) return type->FindOperation(name) ? "" : type->name + " has no operation \"" + name + "\"";
      return AnyOperations().contains(name) ? "" : "no registered script has an operation \"" + name + "\"";
    case Role::Field:
      if (type) return type->FindField(name) ? "" : type->name + " has no field \"" + name + "\"";
      return AnyFields().contains(name) ? "" : "no registered script has a field \"" + name + "\"";
  }
  return "";
}

}  // namespace

namespace text {

// Returns a view into the caller's buffer, so the result lives no longer than that text does. The
// casts matter because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Accepts kOpen and names::kOpen; refuses an empty text, a single colon, a leading digit, and
// anything with calls, blanks or operators.
bool IsIdentifierPath(std::string_view text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsIdentifierChar(text[i])) continue;
    // Takes both colons at once: this step skips the second and the loop's own increment moves
    // past it.
    if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
      ++i;
      continue;
    }
    return false;
  }
  return !std::isdigit(static_cast<unsigned char>(text.front()));
}

/// Names of scripts, operations and fields are identifiers; a text with spaces is read by people.
bool IsName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsIdentifierChar);
}

// For names::kOpen this gives kOpen; a path without a qualifier comes back whole.
std::string_view LastIdentifier(std::string_view path) {
  const size_t colon = path.rfind("::");
  return colon == std::string_view::npos ? path : path.substr(colon + 2);
}

/// A whole string literal, unescaped; nullopt for anything else (a concatenation, say).
std::optional<std::string> Literal(std::string_view text) {
  // The length test keeps a lone quote from serving as both the opening and the closing one.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string value;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '"') return std::nullopt;  // two literals or more
    // Drops the backslash and keeps the character after it, which also keeps an escaped quote from
    // ending the literal. The bound leaves the closing quote out of reach.
    if (text[i] == '\\' && i + 2 < text.size()) ++i;
    value += text[i];
  }
  return value;
}

/// From an opening bracket at `open`, the index of its match; npos when there is none.
size_t MatchForward(std::string_view text, size_t open) {
  // One depth serves the three kinds of bracket, and the kinds are not compared with each other.
  // The caller must pass the position of an opening bracket.
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    // Quoted text is jumped over, so a bracket inside a string or a character literal does not
    // change the depth.
    if (c == '"' || c == '\'') {
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}')
      if (--depth == 0) return i;
  }
  return std::string_view::npos;
}

/// From a closing bracket at `close`, the index of its match.
size_t MatchBackward(std::string_view text, size_t close) {
  int depth = 0;
  // Starts one past the bracket because the test decrements i before the body runs; index 0 is
  // still visited and the loop then ends.
  for (size_t i = close + 1; i-- > 0;) {
    const char c = text[i];
    if (c == '"') {
      while (i-- > 0 && !(text[i] == '"' && (i == 0 || text[i - 1] != '\\'))) {
      }
      continue;
    }
    if (c == ')' || c == ']' || c == '}') ++depth;
    if (c == '(' || c == '[' || c == '{')
      if (--depth == 0) return i;
  }
  return std::string_view::npos;
}

/// The arguments of a call whose '(' stands at `open`, split at top-level commas.
std::vector<std::string_view> Arguments(std::string_view text, size_t open) {
  // The arguments are views into text, so the caller has to keep that buffer alive while using
  // them.
  std::vector<std::string_view> arguments;
  const size_t close = MatchForward(text, open);
  // An unclosed call gives the same empty list as a call without arguments, and callers skip both.
  if (close == std::string_view::npos) return arguments;
  size_t start = open + 1;
  for (size_t i = start; i < close; ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      for (++i; i < close && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '(' || c == '[' || c == '{' || c == '<') {
      // A '<' right after an identifier opens a template argument list, whose commas must not
      // split: Make<A, B>(x), y gives two arguments. With a blank before it, as in a < b, it is
      // passed over as a comparison.
      if (c == '<' && !(i > 0 && IsIdentifierChar(text[i - 1]))) continue;  // a comparison
      const size_t end = c == '<' ? text.find('>', i) : MatchForward(text, i);
      if (end != std::string_view::npos && end < close) i = end;
    } else if (c == ',') {
      arguments.push_back(Trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  const std::string_view last = Trim(text.substr(start, close - start));
  // f() gives no arguments, but after a comma an empty last one is kept, so f(a, ) gives two and
  // the positions hold.
  if (!last.empty() || !arguments.empty()) arguments.push_back(last);
  return arguments;
}

/// The expression that ends just before `end` (an operand of `->` or `.`): identifiers, qualifiers,
/// member accesses, calls and subscripts.
std::string_view ReceiverBefore(std::string_view text, size_t end) {
  // i is the start of the expression found so far and moves left one piece per round. In x =
  // owner->Gate() it passes the brackets, Gate, the arrow and owner, then stops at '=', which
  // gives owner->Gate().
  size_t i = end;
  for (;;) {
    while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1]))) --i;
    if (i == 0) break;
    // A call or a subscript needs the name in front of it, so the walk goes on from the opening
    // bracket.
    if (text[i - 1] == ')' || text[i - 1] == ']') {
      const size_t open = MatchBackward(text, i - 1);
      if (open == std::string_view::npos) break;
      i = open;
      continue;
    }
    // The '-' test tells the end of an arrow from the end of a template list such as
    // GetComponent<Gate>.
    if (text[i - 1] == '>' && i >= 2 && text[i - 2] != '-') {  // a template argument list
      int depth = 0;
      size_t j = i;
      while (j-- > 0) {
        if (text[j] == '>') ++depth;
        if (text[j] == '<' && --depth == 0) break;
      }
      // No '<' balances the '>', so it is not a template list and the expression starts after it.
      if (depth != 0) break;
      i = j;
      continue;
    }
    if (!IsIdentifierChar(text[i - 1])) break;
    while (i > 0 && IsIdentifierChar(text[i - 1])) --i;
    if (i >= 2 && text.substr(i - 2, 2) == "::") {
      i -= 2;
      continue;
    }
    // j looks past blanks without moving i. In return door, the text before door is no member
    // access, so the keyword stays out of the receiver.
    size_t j = i;
    while (j > 0 && std::isspace(static_cast<unsigned char>(text[j - 1]))) --j;
    if (j >= 2 && text.substr(j - 2, 2) == "->") {
      i = j - 2;
      continue;
    }
    if (j >= 1 && text[j - 1] == '.') {
      i = j - 1;
      continue;
    }
    break;
  }
  return Trim(text.substr(i, end - i));
}

// Counts from 1. A position past the end is clamped to the length, which gives the last line.
int LineOf(std::string_view text, size_t position) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::min(position, text.size()), '\n'));
}

// Peels wrappers that leave the text unchanged, layer by layer until a round removes nothing:
// (std::string(names::kOpen)) becomes names::kOpen.
std::string_view Unwrapped(std::string_view expression) {
  std::string_view e = Trim(expression);
  for (bool again = true; again;) {
    again = false;
    for (std::string_view wrapper : {"std::string(", "std::string_view(", "std::string{"}) {
      // The wrapper's bracket must close at the very last character. In std::string("a") + (b) it
      // closes earlier, so the sum is left whole.
      if (e.starts_with(wrapper) && MatchForward(e, wrapper.size() - 1) == e.size() - 1) {
        e = Trim(e.substr(wrapper.size(), e.size() - wrapper.size() - 1));
        again = true;
      }
    }
    if (e.size() > 1 && e.front() == '(' && MatchForward(e, 0) == e.size() - 1) {
      e = Trim(e.substr(1, e.size() - 2));
      again = true;
    }
  }
  return e;
}

// Splits a sum at its top-level plus signs: "On" + kind + Name(a + b) gives three terms. Whatever
// is not a plain sum comes back as one term, so callers compare the number of terms with 1 or 2.
std::vector<std::string_view> Terms(std::string_view expression) {
  std::vector<std::string_view> terms;
  size_t start = 0;
  for (size_t i = 0; i < expression.size(); ++i) {
    const char c = expression[i];
    if (c == '"' || c == '\'') {
      for (++i; i < expression.size() && expression[i] != c; ++i)
        if (expression[i] == '\\') ++i;
    } else if (c == '(' || c == '[' || c == '{') {
      const size_t end = MatchForward(expression, i);
      if (end == std::string_view::npos) return {expression};
      i = end;
    } else if (c == '+') {
      // An increment or += is no sum, and terms gathered so far are dropped with it.
      if (i + 1 < expression.size() && (expression[i + 1] == '+' || expression[i + 1] == '='))
        return {expression};
      terms.push_back(Trim(expression.substr(start, i - start)));
      start = i + 1;
    } else if (c == '-' && i + 1 < expression.size() && expression[i + 1] == '>') {
      // Steps over the '>' here, since the next branch would otherwise take it for a comparison.
      ++i;  // a member access
    } else if (c == '?' || c == '=' || c == '<' || c == '>' || c == '&' || c == '|' || c == ',') {
      return {expression};  // not a plain sum
    }
  }
  terms.push_back(Trim(expression.substr(start)));
  return terms;
}

}  // namespace text

using namespace text;

// Constants.

void Constants::Read(std::string_view file, std::string_view source) {
  // Blanking comments first keeps constants that are commented out from being recorded.
  const std::string text = StripComments(source);
  static const std::regex constant(
      R"((?:(?:inline|static)\s+)*constexpr\s+(?:std::string_view|const\s+char\s*\*|char)\s+(\w+)(?:\[\])?\s*=\s*([^;]+);)");
  static const std::regex array(
      R"((?:(?:inline|static)\s+)*constexpr\s+std::array<std::string_view,\s*\d+>\s+(\w+)\s*=\s*\{([^;]*)\}\s*;)");
  // The right-hand side is stored as text and resolved on demand, so a constant may refer to one
  // in a file that is read later. The same name from several files gives several entries, told
  // apart by their file.
  for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it)
    entries_.push_back({(*it)[1].str(), Entry{std::string(file), {(*it)[2].str()}}});
  for (std::sregex_iterator it(text.begin(), text.end(), array), end; it != end; ++it) {
    const std::string list = (*it)[2].str();
    Entry entry{std::string(file), {}};
    // Arguments needs an opening bracket to start from, so the list gets a pair of its own;
    // "Open", "Close" then splits into two expressions.
    const std::string inner = "(" + list + ")";
    for (std::string_view element : Arguments(inner, 0)) {
      std::string_view e = Trim(element);
      while (!e.empty() && (e.front() == '{')) e = Trim(e.substr(1));
      while (!e.empty() && (e.back() == '}')) e = Trim(e.substr(0, e.size() - 1));
      // A trailing comma leaves an empty last argument, which is no element of the array.
      if (!e.empty()) entry.expressions.emplace_back(e);
    }
    entries_.push_back({(*it)[1].str(), std::move(entry)});
  }
}

// The file sets the point of view: its own constants come before equally named ones elsewhere.
Resolver::Resolver(const Constants& constants, std::string_view file) : constants_(constants), file_(file) {}

// Returns the texts that the expression can stand for, several when a constant is an array or has
// more than one definition. An empty result means that the value cannot be read from the source.
std::vector<std::string> Resolver::Values(std::string_view expression, int depth) const {
  std::string_view e = Unwrapped(expression);
  if (const std::vector<std::string_view> terms = Terms(e); terms.size() > 1) {
    // Needs one element to start from, because the nested loops below would make nothing out of an
    // empty list. If the second of two terms can be Open or Close, the result has two joined
    // texts.
    std::vector<std::string> values{""};
    for (std::string_view term : terms) {
      const std::vector<std::string> parts = Values(term, depth + 1);
      // One unreadable term makes the whole text unknown; Prefixes keeps the part before it
      // instead.
      if (parts.empty()) return {};
      std::vector<std::string> joined;
      for (const std::string& value : values)
        for (const std::string& part : parts) joined.push_back(value + part);
      values = std::move(joined);
    }
    return values;
  }
  if (const auto literal = Literal(e)) return {*literal};
  // The depth limit ends constants that refer to each other in a circle. Literals were handled
  // above and resolve at whatever depth they are met.
  if (!IsIdentifierPath(e) || depth > 6) return {};
  const std::string_view id = LastIdentifier(e);
  // An explicit names:: skips the file's own constants. If the file itself lies in src/names/, its
  // entries still match in the second group.
  const bool shared = e.starts_with("names::");
  std::vector<const Constants::Entry*> own, fromNames, other;
  for (const auto& [name, entry] : constants_.entries_) {
    if (name != id) continue;
    if (entry.file == file_ && !shared)
      own.push_back(&entry);
    else if (entry.file.starts_with("src/names/"))
      fromNames.push_back(&entry);
    else
      other.push_back(&entry);
  }
  // A file's own definitions win, then the shared ones, then those elsewhere. This must stay a
  // reference: the test below compares addresses to see which group was chosen.
  const auto& chosen = !own.empty() ? own : !fromNames.empty() ? fromNames : other;
  std::vector<std::string> values;
  for (const Constants::Entry* entry : chosen) {
    // An entry's expression is read from the point of view of the file that defines it, since the
    // names in it belong there.
    const Resolver inner(constants_, entry->file);
    for (const std::string& element : entry->expressions)
      for (std::string& value : inner.Values(element, depth + 1)) values.push_back(std::move(value));
  }
  if (&chosen == &other) {  // another file's constant counts only when all of them agree
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // Two files that both say Open leave one value after the sort. Open in one and Close in the
    // other leave two, so nothing is returned. One array in a single other file may keep several
    // values.
    if (values.size() > 1 && chosen.size() > 1) return {};
  }
  return values;
}

// Gives the known beginning of a sum whose rest is decided at run time: "On" + kind + "Done" gives
// On when kind cannot be resolved. If the terms all resolve, it gives the full texts. An
// expression with fewer than two terms has no prefix.
std::vector<std::string> Resolver::Prefixes(std::string_view expression) const {
  const std::vector<std::string_view> terms = Terms(Unwrapped(expression));
  if (terms.size() < 2) return {};
  std::vector<std::string> values{""};
  for (std::string_view term : terms) {
    const std::vector<std::string> parts = Values(term);
    // Stopping here keeps what the earlier terms gave; later terms would not join on directly.
    if (parts.empty()) break;
    std::vector<std::string> joined;
    for (const std::string& value : values)
      for (const std::string& part : parts) joined.push_back(value + part);
    values = std::move(joined);
  }
  // The first term could not be read, so nothing is known about how the text begins.
  if (values.size() == 1 && values[0].empty()) return {};
  return values;
}

std::vector<std::string> Constants::Values(std::string_view identifier, std::string_view file) const {
  return Resolver(*this, file).Values(identifier);
}

// Overwrites comments with blanks and keeps their line breaks, so offsets and line numbers still
// agree with the source. LineOf relies on that when a problem's place is reported.
std::string StripComments(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    // Raw strings come first because quotes, backslashes and slashes inside them have no special
    // meaning. The test on the character before keeps an identifier that ends in R from counting.
    if (out[i] == 'R' && i + 1 < out.size() && out[i + 1] == '"' &&
        (i == 0 || !IsIdentifierChar(out[i - 1]))) {
      const size_t paren = out.find('(', i);
      if (paren == std::string::npos) break;
      // The text between the quote and the bracket is the delimiter: R"re( ends at )re" and not at
      // an earlier bracket and quote.
      const std::string closing = ")" + out.substr(i + 2, paren - i - 2) + "\"";
      const size_t end = out.find(closing, paren);
      if (end == std::string::npos) break;
      i = end + closing.size() - 1;
    } else if (out[i] == '"' || out[i] == '\'') {
      // Skipping literals whole keeps the two slashes in "a//b" from being taken for a comment.
      const char quote = out[i];
      for (++i; i < out.size() && out[i] != quote; ++i)
        if (out[i] == '\\') ++i;
    } else if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const size_t end = out.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i)
        if (out[i] != '\n') out[i] = ' ';
      // i stands just past the comment, and the loop's increment would skip a character without
      // this step back.
      --i;
    }
  }
  return out;
}

// The source.

namespace {

// Checks one source file by matching patterns on its text, without parsing it. The text must
// arrive with its comments already blanked. The report is held by reference and must outlive the
// object.
class SourceCheck {
 public:
  SourceCheck(std::string_view file, std::string text, const Constants& constants, Report& report)
      : file_(file), text_(std::move(text)), resolver_(constants, file), report_(report) {}

  void Run() {
    // The bracket must follow the name, so GetComponent<Gate>( does not match, and
    // SendMessageUpwards is not cut short to SendMessage.
    static const std::regex call(
        R"(\b(GetComponent|AddComponent|SendMessage|SendMessageUpwards|BroadcastMessage|SendToScript|SendToObject|CallScript|ScriptField|SetScriptField|StartCoroutine)\s*\()");
    for (std::sregex_iterator it(text_.begin(), text_.end(), call), end; it != end; ++it) {
      const size_t at = size_t(it->position(0));
      // The pattern ends with the bracket, so the last matched character is where the arguments
      // open.
      const size_t open = at + size_t(it->length(0)) - 1;
      Call((*it)[1].str(), at, Arguments(text_, open));
    }
    CheckConstantsByRole();
    CheckTextFieldDefaults();
  }

 private:
  void Call(const std::string& function, size_t at, const std::vector<std::string_view>& args) {
    if (args.empty()) return;
    // Must be set before a type is worked out below, since OfVariable picks the declaration or
    // assignment nearest to it.
    use_ = at;
    if (function == "GetComponent" || function == "AddComponent") {
      if (args.size() == 1) Check(Role::Script, args[0], nullptr, at);
    } else if (function == "SendMessage" || function == "SendMessageUpwards" ||
               function == "BroadcastMessage") {
      // A plain SendMessage is checked on its receiver's script when that is known; the other two
      // accept an operation of whichever registered script has it.
      Check(Role::Operation, args[0], function == "SendMessage" ? TypeOfReceiver(at) : nullptr, at);
    } else if (function == "SendToScript") {
      // Both names are needed: the script in the second argument narrows the lookup of the
      // operation in the third.
      if (args.size() < 3) return;
      Check(Role::Script, args[1], nullptr, at);
      Check(Role::Operation, args[2], SingleScript(args[1]), at);
    } else if (function == "SendToObject") {
      if (args.size() >= 2) Check(Role::Operation, args[1], nullptr, at);
    } else if (function == "CallScript") {
      if (args.size() >= 2) Check(Role::Operation, args[1], TypeOf(args[0]), at);
    } else if (function == "ScriptField" || function == "SetScriptField") {
      if (args.size() >= 2) Check(Role::Field, args[1], TypeOf(args[0]), at);
    } else if (function == "StartCoroutine") {
      // With one argument it is the operation's name; with more, the first is the script and the
      // second the operation. A call expression as the single argument resolves to no text and is
      // passed over.
      if (args.size() == 1)
        Check(Role::Operation, args[0], nullptr, at);
      else
        Check(Role::Operation, args[1], TypeOf(args[0]), at);
    }
  }

  /// Checks what `expression` names, when it is a literal or a constant.
  void Check(Role role, std::string_view expression, const TypeInfo* type, size_t at) {
    // An expression that resolves to nothing adds neither a count nor a problem. One with several
    // values is counted and looked up once per value.
    for (const std::string& value : resolver_.Values(expression)) {
      if (!IsName(value)) continue;  // a text that people read, such as a log line
      ++report_.checked;
      if (std::string problem = Lookup(role, value, type); !problem.empty())
        report_.problems.push_back({Where(at), problem + " (" + std::string(Trim(expression)) + ")"});
    }
  }

  // With several possible scripts the answer is nullptr, and the operation is then looked up on
  // the registered scripts as a whole.
  const TypeInfo* SingleScript(std::string_view expression) const {
    const std::vector<std::string> values = resolver_.Values(expression);
    return values.size() == 1 ? Script(values[0]) : nullptr;
  }

  /// The script that a `->SendMessage(` at `at` is sent through, when the code shows it.
  const TypeInfo* TypeOfReceiver(size_t at) const {
    size_t end = at;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text_[end - 1]))) --end;
    // A call without an arrow or a dot before it shows no receiver, so no script is assumed.
    if (end >= 2 && text_.compare(end - 2, 2, "->") == 0)
      end -= 2;
    else if (end >= 1 && text_[end - 1] == '.')
      end -= 1;
    else
      return nullptr;
    return TypeOf(ReceiverBefore(text_, end));
  }

  /// The registered script that an expression holds, when the code shows it.
  const TypeInfo* TypeOf(std::string_view expression, int depth = 0) const {
    std::string_view e = Trim(expression);
    // Variables and functions can lead back to each other, as in a = b and b = a; the depth limit
    // ends such a chain.
    if (e.empty() || depth > 4) return nullptr;
    while (e.starts_with("(") && MatchForward(e, 0) == e.size() - 1) e = Trim(e.substr(1, e.size() - 2));
    if (e.ends_with(")")) {
      const size_t open = MatchBackward(e, e.size() - 1);
      if (open == std::string_view::npos) return nullptr;
      const std::string_view callee = Trim(e.substr(0, open));
      const std::vector<std::string_view> args = Arguments(e, open);
      // Captures the bare type name, so GetComponent<game::Gate> gives Gate, the name that the
      // registry is asked for.
      static const std::regex typed(R"((?:GetComponent|As|AddComponent)\s*<\s*(?:[\w:]+::)?(\w+)\s*>$)");
      std::cmatch match;
      if (std::regex_search(callee.data(), callee.data() + callee.size(), match, typed))
        return Specific(match[1].str());
      if (callee.ends_with("GetComponent") && args.size() == 1) return SingleScript(args[0]);
      // A call through an object, such as owner->Find(), is no identifier path and gives nullptr;
      // a plain or qualified call is followed into its body.
      if (IsIdentifierPath(callee)) return ReturnedBy(LastIdentifier(callee), depth);
      return nullptr;
    }
    std::string_view name = e;
    // For gates[i] the list's name is enough, since the declaration List<Ref<Gate>> gates tells
    // the element's type.
    if (name.ends_with("]")) {
      const size_t open = MatchBackward(name, name.size() - 1);
      if (open == std::string_view::npos) return nullptr;
      name = Trim(name.substr(0, open));
    }
    // Keeps what follows the last arrow or dot. In owner->door.gate the two candidates are 7 and
    // 12, so the larger one leaves gate. The objects before it play no part in the search.
    const size_t arrow = std::max(name.rfind("->") == std::string_view::npos ? 0 : name.rfind("->") + 2,
                                  name.rfind('.') == std::string_view::npos ? 0 : name.rfind('.') + 1);
    name = Trim(name.substr(arrow));
    if (!IsIdentifierPath(name)) return nullptr;
    return OfVariable(std::string(LastIdentifier(name)), depth);
  }

  /// A declared type, unless it is one of the engine's roots that any script is.
  static const TypeInfo* Specific(const std::string& name) {
    // A message to a game object reaches every script of it.
    if (name == "Component" || name == "Behaviour" || name == "MonoBehaviour" || name == "Object" ||
        name == "GameObject" || name == "Transform")
      return nullptr;
    return Script(name);
  }

  /// A variable or member: what its nearest declaration (Ref<T>, List<Ref<T>>) or assignment before the
  /// use says, else the first one in the file (a member declared below its use).
  const TypeInfo* OfVariable(const std::string& name, int depth) const {
    struct Site {
      size_t at;
      std::string declaredType;  ///< empty for an assignment
      size_t initializer;
    };
    std::vector<Site> sites;
    // The name goes into the pattern unescaped, which works because TypeOf lets nothing but
    // identifiers through. Both Ref<game::Gate> gate and List<Ref<Gate>> gates capture Gate for
    // their variable.
    const std::regex declared(R"((?:Ref|List<Ref)<\s*(?:[\w:]+::)?(\w+)\s*>+\s*&?\s*)" + name + R"(\b)");
    for (std::sregex_iterator it(text_.begin(), text_.end(), declared), end; it != end; ++it)
      sites.push_back({size_t(it->position(0)), (*it)[1].str(), 0});
    // The lookahead keeps a comparison with == from counting as an assignment.
    const std::regex assigned(R"(\b)" + name + R"(\s*=(?!=))");
    for (std::sregex_iterator it(text_.begin(), text_.end(), assigned), end; it != end; ++it)
      sites.push_back({size_t(it->position(0)), "", size_t(it->position(0) + it->length(0))});
    if (sites.empty()) return nullptr;
    std::sort(sites.begin(), sites.end(), [](const Site& a, const Site& b) { return a.at < b.at; });
    // With sites at 40, 200 and 900 and the use at 500, the loop ends on 200. With the use at 20
    // no site comes before it and the first one, 40, stays.
    const Site* chosen = &sites.front();
    for (const Site& site : sites)
      if (site.at < use_) chosen = &site;
    if (!chosen->declaredType.empty()) return Specific(chosen->declaredType);
    // Names in the initializer must be judged from where it stands, so use_ moves there for the
    // inner search and is put back afterwards. In gate = gate->next the same name can be reached
    // again, and the growing depth stops the recursion.
    const size_t use = use_;
    use_ = chosen->initializer;
    const TypeInfo* type = TypeOf(ExpressionFrom(chosen->initializer), depth + 1);
    use_ = use;
    return type;
  }

  /// What a function of this file returns, when it returns one script.
  const TypeInfo* ReturnedBy(std::string_view function, int depth) const {
    // Matches calls as well as definitions; a definition is told by the '{' after its parameter
    // list, with an optional const between.
    const std::regex defined(R"(\b)" + std::string(function) + R"(\s*\()");
    for (std::sregex_iterator it(text_.begin(), text_.end(), defined), end; it != end; ++it) {
      const size_t open = size_t(it->position(0) + it->length(0)) - 1;
      const size_t close = MatchForward(text_, open);
      if (close == std::string::npos) continue;
      size_t body = text_.find_first_not_of(" \n\t", close + 1);
      if (body != std::string::npos && text_.compare(body, 5, "const") == 0)
        body = text_.find_first_not_of(" \n\t", body + 5);
      if (body == std::string::npos || text_[body] != '{') continue;
      const size_t bodyEnd = MatchForward(text_, body);
      const std::string_view inside = std::string_view(text_).substr(body, bodyEnd - body);
      static const std::regex returned(R"(\breturn\s+([^;]+);)");
      // The iterator runs over a std::string, so the view is copied into one that outlives the
      // loop.
      const std::string copy(inside);
      // The first return that leads to a script decides. A return nullptr; gives no type, so the
      // search goes on to the next one.
      for (std::sregex_iterator r(copy.begin(), copy.end(), returned), rend; r != rend; ++r)
        if (const TypeInfo* type = TypeOf((*r)[1].str(), depth + 1)) return type;
    }
    return nullptr;
  }

  /// The expression that starts at `start` and ends at a top-level ';' or ',' or an unmatched bracket.
  std::string ExpressionFrom(size_t start) const {
    for (size_t i = start; i < text_.size(); ++i) {
      const char c = text_[i];
      // Jumps over bracketed parts, so the comma in Find(a, b) does not end the expression.
      if (c == '(' || c == '[' || c == '{') {
        const size_t end = MatchForward(text_, i);
        if (end == std::string::npos) break;
        i = end;
      } else if (c == '"') {
        for (++i; i < text_.size() && text_[i] != '"'; ++i)
          if (text_[i] == '\\') ++i;
      } else if (c == ';' || c == ',' || c == ')' || c == ']' || c == '}') {
        return text_.substr(start, i - start);
      }
    }
    // Without an end the expression is unknown; TypeOf answers an empty one with nullptr.
    return {};
  }

  /// File-local constants named for a script or a message must name one.
  void CheckConstantsByRole() {
    // The match stops at '=' because the value comes from the resolver by name. The file must
    // therefore have been read into the Constants beforehand.
    static const std::regex constant(
        R"((?:(?:inline|static)\s+)*constexpr\s+(?:std::string_view|const\s+char\s*\*|char)\s+(\w+)(?:\[\])?\s*=)");
    for (std::sregex_iterator it(text_.begin(), text_.end(), constant), end; it != end; ++it) {
      const std::optional<Role> role = RoleOfName((*it)[1].str(), false);
      if (role) Check(*role, (*it)[1].str(), nullptr, size_t(it->position(0)));
    }
  }

  /// A text field named for a script, a message or a field must start empty or name one.
  void CheckTextFieldDefaults() {
    // Matches defaults that are a literal, a names:: constant or an identifier with a capital
    // first letter, after '=' or in braces. A field without a default does not match.
    static const std::regex field(
        R"re(\bstd::string\s+(\w+)\s*(?:=\s*|\{\s*)("(?:[^"\\]|\\.)*"|names::\w+|[A-Z]\w*)\s*\}?\s*;)re");
    for (std::sregex_iterator it(text_.begin(), text_.end(), field), end; it != end; ++it) {
      const std::optional<Role> role = RoleOfName((*it)[1].str(), true);
      if (!role) continue;
      for (const std::string& value : resolver_.Values((*it)[2].str())) {
        // IsName refuses an empty text, so a field that starts empty is passed over without being
        // counted.
        if (!IsName(value)) continue;
        ++report_.checked;
        if (std::string problem = Lookup(*role, value, nullptr); !problem.empty())
          report_.problems.push_back(
              {Where(size_t(it->position(0))), "the default of " + (*it)[1].str() + ": " + problem});
      }
    }
  }

  std::string Where(size_t at) const { return file_ + ":" + std::to_string(LineOf(text_, at)); }

  std::string file_;
  std::string text_;
  Resolver resolver_;
  Report& report_;
  mutable size_t use_ = 0;  ///< where the reach being checked stands, for the nearest assignment
};

}  // namespace

// Calls inside comments vanish before the scan, so they are neither counted nor reported.
void CheckSource(std::string_view file, std::string_view text, const Constants& constants, Report& report) {
  SourceCheck(file, StripComments(text), constants, report).Run();
}

void CheckNamesHeader(std::string_view file, std::string_view text, const Constants& constants,
                      Report& report) {
  Role role;
  // The path decides what the constants must name; for other files the function returns without
  // touching the report.
  if (file.ends_with("names/scripts.h"))
    role = Role::Script;
  else if (file.ends_with("names/messages.h"))
    role = Role::Operation;
  else
    return;
  const std::string stripped = StripComments(text);
  static const std::regex constant(
      R"((?:inline\s+)?constexpr\s+(?:std::string_view|std::array<std::string_view,\s*\d+>)\s+(\w+)\s*=)");
  const Resolver resolver(constants, file);
  for (std::sregex_iterator it(stripped.begin(), stripped.end(), constant), end; it != end; ++it) {
    const std::vector<std::string> values = resolver.Values((*it)[1].str());
    const std::string where =
        std::string(file) + ":" + std::to_string(LineOf(stripped, size_t(it->position(0))));
    // A shared constant whose value cannot be read is itself a problem here, whereas SourceCheck
    // passes over such expressions.
    if (values.empty())
      report.problems.push_back({where, (*it)[1].str() + " names nothing that can be read"});
    // There is no IsName test here, so a text with spaces is looked up too and reported if it is
    // not registered.
    for (const std::string& value : values) {
      ++report.checked;
      if (std::string problem = Lookup(role, value, nullptr); !problem.empty())
        report.problems.push_back({where, "names::" + (*it)[1].str() + ": " + problem});
    }
  }
}

// The data.

namespace {

// Recognises names by the keys call, components and set at whatever depth they stand in the tree.
// It keeps no state between nodes apart from the report, which must outlive it.
class DataCheck {
 public:
  DataCheck(std::string_view file, name_reach::Report& report) : file_(file), report_(report) {}

  void Walk(const DataNode& node) {
    if (node.kind == DataNode::Kind::Sequence) {
      for (const DataNode& item : node.items) Walk(item);
      return;
    }
    if (node.kind != DataNode::Kind::Map) return;
    for (const auto& [key, value] : node.entries) {
      if (key == "call" && value.kind == DataNode::Kind::Scalar) Event(value);
      // Expects a sequence of maps from script name to fields. The entry is passed along because
      // its line is the one reported when the script is unknown.
      if (key == "components" && value.kind == DataNode::Kind::Sequence)
        for (const DataNode& entry : value.items)
          if (entry.kind == DataNode::Kind::Map)
            for (const auto& [type, fields] : entry.entries) Component(type, fields, entry);
      // Here the outer key is a path and the scripts lie one level deeper: set, then path, then
      // script, then fields.
      if (key == "set" && value.kind == DataNode::Kind::Map)
        for (const auto& [path, scripts] : value.entries)
          if (scripts.kind == DataNode::Kind::Map)
            for (const auto& [type, fields] : scripts.entries) Component(type, fields, scripts);
      // Goes down even into values handled above, so a call nested in a component's fields is
      // found as well.
      Walk(value);
    }
  }

 private:
  /// `call: Type.Operation` of an event, or `call: Operation` of a clip's event (sent to its object).
  void Event(const DataNode& call) {
    const std::string& text = call.text;
    // Gate.Open splits into the script Gate and the operation Open; Open alone may belong to
    // whichever registered script has it.
    const size_t dot = text.find('.');
    ++report_.checked;
    if (dot == std::string::npos) {
      Note(call, Lookup(Role::Operation, text, nullptr));
      return;
    }
    const TypeInfo* type = Script(text.substr(0, dot));
    if (!type) return Note(call, "the script \"" + text.substr(0, dot) + "\" is not registered");
    Note(call, Lookup(Role::Operation, text.substr(dot + 1), type));
  }

  void Component(const std::string& typeName, const DataNode& fields, const DataNode& at) {
    ++report_.checked;
    const TypeInfo* type = Script(typeName);
    if (!type) return Note(at, "the script \"" + typeName + "\" is not registered");
    // A script without a map of fields has nothing more to check once its name is known.
    if (fields.kind != DataNode::Kind::Map) return;
    // A name field that a script field of the same entry goes with: counterComponent with counterField,
    // gateScript with gateOperation.
    const TypeInfo* partner = nullptr;
    // Counting comes before the main loop because an operation may stand above the script field it
    // goes with.
    int scripts = 0;
    for (const auto& [name, value] : fields.entries) {
      if (value.kind != DataNode::Kind::Scalar || RoleOfName(name, true) != Role::Script) continue;
      ++scripts;
      partner = Script(value.text);
    }
    // With two script fields it is unclear which one an operation belongs to, so it is looked up
    // on the registered scripts as a whole. With gateScript: Gate as the single one,
    // gateOperation: Open must exist on Gate.
    if (scripts != 1) partner = nullptr;
    for (const auto& [name, value] : fields.entries) {
      ++report_.checked;
      const engine::FieldInfo* field = type->FindField(name);
      if (!field) {
        Note(value, type->name + " has no field \"" + name + "\"");
        continue;
      }
      // Other types and values that are not plain text carry no name, and an empty text means that
      // none is set.
      if (field->valueType != typeid(std::string) || value.kind != DataNode::Kind::Scalar ||
          value.text.empty())
        continue;
      if (const std::optional<Role> role = RoleOfName(name, true)) {
        // The value is a second check on top of the field's own name, so such an entry counts
        // twice.
        ++report_.checked;
        Note(value, Lookup(*role, value.text, *role == Role::Script ? nullptr : partner));
      }
    }
  }

  // Drops empty problems, so callers can pass the result of Lookup straight on without testing it.
  void Note(const DataNode& node, const std::string& problem) {
    if (!problem.empty()) report_.problems.push_back({file_ + ":" + std::to_string(node.line), problem});
  }

  std::string file_;
  name_reach::Report& report_;
};

}  // namespace

void CheckData(std::string_view file, const DataNode& root, Report& report) {
  DataCheck(file, report).Walk(root);
}

}  // namespace name_reach
