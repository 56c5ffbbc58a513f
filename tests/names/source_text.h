#pragma once
// Reading C++ source as text: what the name checks need of its expressions, calls and constants.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/name_reach.h"

namespace name_reach {

namespace text {

std::string_view Trim(std::string_view text);
bool IsIdentifierChar(char c);
/// `a`, `a::b`: an identifier, maybe qualified.
bool IsIdentifierPath(std::string_view text);
/// Names of scripts, operations and fields are identifiers; a text with spaces is read by people.
bool IsName(std::string_view text);
std::string_view LastIdentifier(std::string_view path);
/// A whole string literal, unescaped; nullopt for anything else (a concatenation, say).
std::optional<std::string> Literal(std::string_view text);
/// From an opening bracket at `open`, the index of its match; npos when there is none.
size_t MatchForward(std::string_view text, size_t open);
/// From a closing bracket at `close`, the index of its match.
size_t MatchBackward(std::string_view text, size_t close);
/// The arguments of a call whose '(' stands at `open`, split at top-level commas.
std::vector<std::string_view> Arguments(std::string_view text, size_t open);
/// The expression that ends just before `end` (an operand of `->` or `.`).
std::string_view ReceiverBefore(std::string_view text, size_t end);
int LineOf(std::string_view text, size_t position);
/// The expression without the std::string(…) or std::string_view(…) around it.
std::string_view Unwrapped(std::string_view expression);
/// The terms of a top-level `a + b + c`; one term when there is no such sum.
std::vector<std::string_view> Terms(std::string_view expression);

}  // namespace text

/// The texts that expressions of one file stand for.
class Resolver {
 public:
  Resolver(const Constants& constants, std::string_view file);

  /// A literal, a constant (or each element of an array), a sum of them, maybe wrapped in
  /// std::string(…). Empty when it is run-time data.
  std::vector<std::string> Values(std::string_view expression, int depth = 0) const;
  /// For a sum whose first terms are known and whose rest is run-time data, the known beginning.
  std::vector<std::string> Prefixes(std::string_view expression) const;

 private:
  const Constants& constants_;
  std::string file_;
};

}  // namespace name_reach
