/*
 * Turns YAML text into a tree of DataNode values and reads typed values back out of it.
 * ParseDataFile loads the bytes and hands them to ParseDataText, which runs the yaml-cpp parser;
 * the parser calls a Builder event by event, and the Builder keeps a stack of open lists and maps
 * until one root is left. Faults from the parser, the Builder or a later typed read leave as
 * DataError with the file's display name and, where known, a line. The parser counts lines and
 * columns from 0, so 1 is added wherever a mark is taken over.
 */
#include "engine/platform/document.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/platform/files.h"

namespace engine {
namespace {

std::string WhatOf(const std::string& file, int line, std::string_view message) {
  std::string what = file;
  if (line > 0) what += ':' + std::to_string(line);
  what += ": ";
  what += message;
  return what;
}

// The spellings are matched exactly, so "nULL" stays text.
bool IsNullText(std::string_view text) {
  return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

// Words the "found ..." end of an error. Quoted text is called text, which tells the reader why
// AsInt refuses a quoted 12: found the text "12", against found "abc" for a plain word.
std::string Describe(const DataNode& node) {
  switch (node.kind) {
    case DataNode::Kind::Null:
      return "nothing";
    case DataNode::Kind::Sequence:
      return "a list";
    case DataNode::Kind::Map:
      return "a map";
    case DataNode::Kind::Scalar:
      break;
  }
  return (node.quoted ? "the text \"" : "\"") + node.text + '"';
}

/// A plain scalar's text, or throws that this node is not what the reader wanted.
std::string_view PlainText(const DataNode& node, std::string_view wanted) {
  if (node.kind != DataNode::Kind::Scalar || node.quoted) {
    throw node.Error("expected " + std::string(wanted) + ", found " + Describe(node));
  }
  return node.text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  // std::from_chars takes no leading plus, so one is dropped: "+5" is read as "5". "+-5" is left
  // whole and so refused, where dropping its plus would let it through as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: read as a 32-bit int, "12px" and "1.5" stop short of the
  // end and "3000000000" overflows, so each gives nullopt.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

/// Builds the tree from the parser's events. A node is complete when its scalar arrives or its
/// sequence or map closes; it then joins the open one above it.
class Builder : public YAML::EventHandler {
 public:
  explicit Builder(std::shared_ptr<const std::string> file) : file_(std::move(file)) {}

  std::optional<DataNode> root;
  int documentLine = 0;

  void OnDocumentStart(const YAML::Mark& mark) override { documentLine = mark.line + 1; }
  void OnDocumentEnd() override {}

  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Check(mark, "", anchor);
    Attach(Make(DataNode::Kind::Null, mark));
  }

  void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
    throw Error(mark, "aliases (*) are not used in data files");
  }

  void OnAnchor(const YAML::Mark& mark, const std::string& name) override {
    throw Error(mark, "anchors (&" + name + ") are not used in data files");
  }

  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& value) override {
    Check(mark, tag, anchor);
    DataNode node = Make(DataNode::Kind::Scalar, mark);
    node.quoted = tag == "!";  // how the parser marks a scalar that is not plain
    // A quoted "null" or "" stays a scalar with that text; a plain one becomes a Null node, whose
    // text is left empty.
    if (!node.quoted && IsNullText(value)) {
      node.kind = DataNode::Kind::Null;
    } else {
      node.text = value;
    }
    Attach(std::move(node));
  }

  void OnSequenceStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    Check(mark, tag, anchor);
    open_.push_back({Make(DataNode::Kind::Sequence, mark)});
  }
  void OnSequenceEnd() override { Close(); }

  void OnMapStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    Check(mark, tag, anchor);
    open_.push_back({Make(DataNode::Kind::Map, mark)});
  }
  void OnMapEnd() override { Close(); }

 private:
  struct Open {
    DataNode node;
    std::optional<std::string> key;  // a map's key awaiting its value
  };

  DataNode Make(DataNode::Kind kind, const YAML::Mark& mark) const {
    DataNode node;
    node.kind = kind;
    node.line = mark.line + 1;
    node.column = mark.column + 1;
    node.file = file_;
    return node;
  }

  DataError Error(const YAML::Mark& mark, std::string_view message) const {
    return DataError(*file_, mark.line + 1, message);
  }

  // Run before a node is made. The parser gives plain nodes the tag "?" or none and quoted scalars
  // "!", so these pass, while a tag such as "!!str" is refused.
  void Check(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor) const {
    if (anchor != YAML::NullAnchor) throw Error(mark, "anchors (&) are not used in data files");
    if (!tag.empty() && tag != "?" && tag != "!")
      throw Error(mark, "tags (" + tag + ") are not used in data files");
  }

  void Close() {
    // The node must leave the stack before Attach runs, since Attach takes the top of the stack as
    // the parent.
    DataNode node = std::move(open_.back().node);
    open_.pop_back();
    Attach(std::move(node));
  }

  // Places a finished node: as the root when nothing is open, at the end of an open list, or in an
  // open map, where nodes arrive in turn as key and value and parent.key tells which is due. For
  // "a: 1" the scalar "a" is held in key, then "1" joins the entries under it.
  void Attach(DataNode node) {
    if (open_.empty()) {
      root = std::move(node);
      return;
    }
    Open& parent = open_.back();
    if (parent.node.kind == DataNode::Kind::Sequence) {
      parent.node.items.push_back(std::move(node));
    } else if (!parent.key) {
      if (node.kind != DataNode::Kind::Scalar)
        throw node.Error("a key must be a name, not " + Describe(node));
      // Keys are compared by text alone, so a plain 1 and a quoted "1" count as the same key.
      for (const auto& entry : parent.node.entries) {
        if (entry.first == node.text) throw node.Error("the key \"" + node.text + "\" is given twice");
      }
      parent.key = std::move(node.text);
    } else {
      parent.node.entries.emplace_back(std::move(*parent.key), std::move(node));
      // A moved-from optional still holds a value, so without the reset the next key would be
      // taken for a value.
      parent.key.reset();
    }
  }

  std::shared_ptr<const std::string> file_;
  std::vector<Open> open_;
};

}  // namespace

// The base class is initialised first, so WhatOf reads file_ before it is moved into the member.
DataError::DataError(std::string file_, int line_, std::string_view message)
    : std::runtime_error(WhatOf(file_, line_, message)), file(std::move(file_)), line(line_) {}

const DataNode* DataNode::Find(std::string_view key) const {
  for (const auto& [name, value] : entries) {
    if (name == key) return &value;
  }
  return nullptr;
}

const std::string& DataNode::AsString() const {
  // A plain scalar passes whatever it looks like: an unquoted 12 reads as "12", but an unquoted
  // null is a Null node and throws.
  if (kind != Kind::Scalar) throw Error("expected text, found " + Describe(*this));
  return text;
}

float DataNode::AsFloat() const {
  std::string_view plain = PlainText(*this, "a number");
  if (plain == ".inf" || plain == "+.inf" || plain == ".Inf") return std::numeric_limits<float>::infinity();
  if (plain == "-.inf" || plain == "-.Inf") return -std::numeric_limits<float>::infinity();
  const std::optional<float> value = ParseNumber<float>(plain);
  // std::from_chars accepts "nan" as a float, so it is refused here and callers do not have to
  // handle NaN.
  if (!value || std::isnan(*value)) throw Error("expected a number, found " + Describe(*this));
  return *value;
}

int DataNode::AsInt() const {
  const std::optional<int> value = ParseNumber<int>(PlainText(*this, "a whole number"));
  if (!value) throw Error("expected a whole number, found " + Describe(*this));
  return *value;
}

bool DataNode::AsBool() const {
  const std::string_view plain = PlainText(*this, "true or false");
  if (plain == "true" || plain == "True" || plain == "TRUE") return true;
  if (plain == "false" || plain == "False" || plain == "FALSE") return false;
  throw Error("expected true or false, found " + Describe(*this));
}

DataError DataNode::Error(std::string_view message) const {
  return DataError(file ? *file : "", line, message);
}

DataNode ParseDataText(std::string_view text, std::string_view displayName) {
  auto file = std::make_shared<const std::string>(displayName);
  std::istringstream in{std::string(text)};
  try {
    YAML::Parser parser(in);
    Builder builder(file);
    if (!parser.HandleNextDocument(builder) || !builder.root) {
      DataNode empty;
      empty.file = file;
      return empty;
    }
    // A separate Builder takes the events of a further document, which leaves the first root
    // intact and records where the second starts.
    Builder next(file);
    if (parser.HandleNextDocument(next)) {
      throw DataError(*file, next.documentLine,
                      "a data file holds one document, and a second one starts here");
    }
    return std::move(*builder.root);
  } catch (const YAML::Exception& error) {
    // Only the parser's own exceptions are converted here; a DataError thrown by a Builder is no
    // YAML::Exception and passes through unchanged.
    throw DataError(*file, error.mark.is_null() ? 0 : error.mark.line + 1, error.msg);
  }
}

DataNode ParseDataFile(const std::filesystem::path& path, std::string_view displayName) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    throw DataError(std::string(displayName), 0,
                    "cannot read " + path.string() + " (" + std::strerror(errno) + ")");
  }
  return ParseDataText(*text, displayName);
}

}  // namespace engine
