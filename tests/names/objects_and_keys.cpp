// Object names and keys: what code and data find, compare and read, against what the data holds and
// the code makes or writes.

#include <cxxabi.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "engine/core/type_info.h"
#include "names/name_reach.h"
#include "names/source_text.h"

namespace name_reach {

using namespace text;
using engine::DataNode;
using engine::TypeInfo;
using engine::TypeRegistry;

namespace {

enum class Use {
  FindObject,  ///< GameObject::Find, or a comparison with an object's name: a name or a path
  FindChild,   ///< a transform's Find: a path below some object
  NameObject,  ///< SetName: a name the code gives
  ReadKey,     ///< GetInt, GetFloat, GetString, HasKey of the progress store or the preferences
  WriteKey,    ///< SetInt, SetFloat, SetString
};

struct Site {
  Use use;
  std::string expression;  ///< a local variable replaced by what it was set to
  size_t at;
  std::string shown;  ///< as the code has it
};

/// A function whose parameter goes on to a find, a comparison or a key.
struct Helper {
  std::string function;
  size_t parameter;
  Use use;
  bool operator<(const Helper& other) const {
    return std::tie(function, parameter, use) < std::tie(other.function, other.parameter, other.use);
  }
};

bool IsStoreReceiver(std::string_view receiver) {
  std::string lower(receiver);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("store") != std::string::npos || lower.find("playerprefs") != std::string::npos;
}

/// The '{' of the innermost block around `at`; npos at file scope.
size_t BlockAround(const std::string& text, size_t at) {
  int depth = 0;
  for (size_t i = at; i-- > 0;) {
    if (text[i] == '}') ++depth;
    if (text[i] == '{' && depth-- == 0) return i;
  }
  return std::string::npos;
}

/// The block that opens at `open` is a class's, a struct's, an enum's or a namespace's.
bool IsTypeOrNamespaceBody(const std::string& text, size_t open) {
  const size_t start = text.find_last_of(";{}", open == 0 ? 0 : open - 1);
  const std::string head = text.substr(start == std::string::npos ? 0 : start + 1, open - (start + 1));
  static const std::regex kind(R"(\b(class|struct|enum|namespace|union)\b)");
  return std::regex_search(head, kind);
}

/// A variable declared at `declaration` (inside a function) is seen at `at`.
bool InScopeAt(const std::string& text, size_t declaration, size_t at) {
  const size_t block = BlockAround(text, declaration);
  if (block == std::string::npos || IsTypeOrNamespaceBody(text, block)) return false;
  int depth = 0;
  for (size_t i = declaration; i < at; ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth < 0) return false;
  }
  return true;
}

/// The class whose code stands at `at`: the innermost class body around it, or the class of the
/// member function defined there. Empty for a free function.
std::string ClassAt(const std::string& text, size_t at) {
  for (size_t open = BlockAround(text, at); open != std::string::npos; open = BlockAround(text, open)) {
    const size_t start = text.find_last_of(";{}", open == 0 ? 0 : open - 1);
    const std::string head = text.substr(start == std::string::npos ? 0 : start + 1, open - (start + 1));
    static const std::regex type(R"(\b(?:class|struct)\s+(\w+))");
    static const std::regex member(R"(\b(\w+)::~?\w+\s*\()");
    std::smatch match;
    if (std::regex_search(head, match, type)) return match[1].str();
    if (std::regex_search(head, match, member)) return match[1].str();
    if (std::regex_search(head, std::regex(R"(\bnamespace\b)"))) return "";
  }
  return "";
}

/// What a local text variable used at `at` was set to (`const std::string name(key);`), else the
/// expression itself.
std::string LocalValue(const std::string& text, size_t at, const std::string& expression) {
  const std::string_view e = Unwrapped(expression);
  // A key built by a function of this file that takes nothing: what it returns.
  static const std::regex call(R"(^(\w+)\(\s*\)$)");
  std::cmatch called;
  if (std::regex_match(e.data(), e.data() + e.size(), called, call)) {
    const std::regex defined(R"(\b)" + called[1].str() +
                             R"(\s*\(\s*\)\s*(?:const\s*)?(?:override\s*)?\{\s*return\s+([^;]+);)");
    std::smatch body;
    if (std::regex_search(text, body, defined)) return body[1].str();
    return expression;
  }
  if (e.empty() || !IsIdentifierPath(e) || e.find("::") != std::string_view::npos) return expression;
  const std::regex declared(R"((?:const\s+)?(?:std::string_view|std::string|auto)\s*&?\s+)" + std::string(e) +
                            R"(\s*(\(|\{|=))");
  size_t initializer = std::string::npos, close = std::string::npos;
  for (std::sregex_iterator it(text.begin(), text.end(), declared), end; it != end; ++it) {
    if (size_t(it->position(0)) >= at) break;
    if (!InScopeAt(text, size_t(it->position(0)), at)) continue;
    const size_t statement = text.find_last_of(";{}", size_t(it->position(0)));
    if (text.substr(statement + 1, size_t(it->position(0)) - statement).find("constexpr") !=
        std::string::npos)
      continue;  // a constant, which the resolver reads
    const size_t opening = size_t(it->position(1));
    if (text[opening] == '=') {
      initializer = opening + 1;
      close = text.find_first_of(";", initializer);
    } else {
      initializer = opening + 1;
      close = MatchForward(text, opening);
    }
  }
  if (initializer == std::string::npos || close == std::string::npos) return expression;
  return std::string(Trim(std::string_view(text).substr(initializer, close - initializer)));
}

/// A source file's uses of object names and keys, helpers' calls included.
std::vector<Site> SitesOf(const std::string& text, const std::set<Helper>& helpers) {
  std::vector<Site> sites;
  static const std::regex call(
      R"(\b(GameObject::Find|Find|SetName|GetInt|GetFloat|GetString|HasKey|SetInt|SetFloat|SetString)\s*\()");
  for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
    const std::string function = (*it)[1].str();
    const size_t at = size_t(it->position(0));
    const size_t open = at + size_t(it->length(0)) - 1;
    const std::vector<std::string_view> args = Arguments(text, open);
    if (args.empty()) continue;
    size_t before = at;
    while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
    const bool member =
        (before >= 2 && text.compare(before - 2, 2, "->") == 0) || (before >= 1 && text[before - 1] == '.');
    const bool qualified = before >= 2 && text.compare(before - 2, 2, "::") == 0;
    const std::string first(args[0]);
    if (function == "GameObject::Find") {
      if (!qualified) sites.push_back({Use::FindObject, first, at});
    } else if (function == "Find") {
      if (member && args.size() == 1) sites.push_back({Use::FindChild, first, at});
    } else if (function == "SetName") {
      if (member || !qualified) sites.push_back({Use::NameObject, first, at});
    } else {
      const size_t end = before - (text[before - 1] == '.' ? 1 : 2);
      const std::string_view receiver = member || qualified ? ReceiverBefore(text, end) : std::string_view();
      if (!IsStoreReceiver(receiver)) continue;
      const bool write = function.starts_with("Set");
      if (write && args.size() < 2) continue;
      sites.push_back({write ? Use::WriteKey : Use::ReadKey, first, at});
    }
  }
  // Comparisons with an object's name.
  static const std::regex after(R"(\bname\(\)\s*(==|!=)\s*)");
  for (std::sregex_iterator it(text.begin(), text.end(), after), end; it != end; ++it) {
    const size_t start = size_t(it->position(0) + it->length(0));
    size_t stop = start;
    while (stop < text.size() && (IsIdentifierChar(text[stop]) || text[stop] == ':')) ++stop;
    if (stop < text.size() && text[stop] == '"') {
      stop = text.find('"', stop + 1);
      if (stop == std::string::npos) continue;
      ++stop;
    }
    sites.push_back({Use::FindObject, text.substr(start, stop - start), size_t(it->position(0))});
  }
  static const std::regex before(R"((\b[\w:]+|"[^"\n]*")\s*(==|!=)\s*[\w\->().]*\bname\(\))");
  for (std::sregex_iterator it(text.begin(), text.end(), before), end; it != end; ++it)
    sites.push_back({Use::FindObject, (*it)[1].str(), size_t(it->position(0))});
  // Calls of helpers.
  for (const Helper& helper : helpers) {
    const std::regex called(R"((^|[^\w:>.])(?:[\w]+::)*)" + helper.function + R"(\s*\()");
    for (std::sregex_iterator it(text.begin(), text.end(), called), end; it != end; ++it) {
      const size_t open = size_t(it->position(0) + it->length(0)) - 1;
      const std::vector<std::string_view> args = Arguments(text, open);
      if (args.size() > helper.parameter)
        sites.push_back({helper.use, std::string(args[helper.parameter]), size_t(it->position(0))});
    }
  }
  for (Site& site : sites) {
    site.shown = site.expression;
    site.expression = LocalValue(text, site.at, site.expression);
  }
  return sites;
}

/// Text parameters of the functions a file defines, by name, with their bodies.
struct Definition {
  std::string function;
  std::vector<std::string> parameters;  ///< empty for a parameter that is no text
  size_t body, bodyEnd;
};

std::vector<Definition> DefinitionsOf(const std::string& text) {
  std::vector<Definition> definitions;
  static const std::regex head(R"(\b(\w+)\s*\()");
  for (std::sregex_iterator it(text.begin(), text.end(), head), end; it != end; ++it) {
    const size_t open = size_t(it->position(0) + it->length(0)) - 1;
    const size_t close = MatchForward(text, open);
    if (close == std::string::npos) continue;
    size_t body = text.find_first_not_of(" \n\t", close + 1);
    for (std::string_view word : {"const", "override", "noexcept"})
      if (body != std::string::npos && text.compare(body, word.size(), word) == 0)
        body = text.find_first_not_of(" \n\t", body + word.size());
    if (body == std::string::npos || text[body] != '{') continue;
    Definition definition{(*it)[1].str(), {}, body, MatchForward(text, body)};
    if (definition.bodyEnd == std::string::npos) continue;
    bool any = false;
    for (std::string_view parameter : Arguments(text, open)) {
      std::string_view p = Trim(parameter.substr(0, parameter.find('=')));
      size_t last = p.size();
      while (last > 0 && IsIdentifierChar(p[last - 1])) --last;
      const bool isText = p.find("string") != std::string_view::npos && last > 0;
      definition.parameters.push_back(isText ? std::string(p.substr(last)) : "");
      any = any || isText;
    }
    if (any) definitions.push_back(std::move(definition));
  }
  return definitions;
}

/// The C++ name of a field's type, as "engine::Ref<engine::GameObject>".
std::string CppName(std::type_index type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : type.name();
  std::free(name);
  return result;
}

/// The registered types that a field's C++ type names (its element type, its referenced type).
std::vector<const TypeInfo*> TypesNamedBy(std::type_index type) {
  std::vector<const TypeInfo*> types;
  const std::string name = CppName(type);
  static const std::regex identifier(R"(\w+)");
  for (std::sregex_iterator it(name.begin(), name.end(), identifier), end; it != end; ++it)
    if (const TypeInfo* found = TypeRegistry::instance().Find((*it)[0].str())) types.push_back(found);
  return types;
}

bool IsObjectReference(const engine::FieldInfo& field) {
  const std::string name = CppName(field.valueType);
  if (name.find("Ref<") == std::string::npos) return false;
  for (const TypeInfo* type : TypesNamedBy(field.valueType))
    if (type->kind == TypeInfo::Kind::Asset) return false;
  return true;
}

/// Key fields that another script writes, through a reach this reading does not follow: the touch page
/// buttons set the conversation's answer keys of the speaker they find by the viewer's entry name.
bool WrittenElsewhere(const TypeInfo& type, std::string_view field) {
  static const std::pair<std::string_view, std::string_view> fields[] = {{"LevelController", "continueKey"},
                                                                         {"LevelController", "stopKey"}};
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const auto& [owner, name] : fields)
      if (t->name == owner && field == name) return true;
  return false;
}

/// An object of a scene or a prefab, its prefab instances unfolded.
struct Node {
  std::string name;
  std::vector<Node> children;
  int line = 0;
};

std::vector<std::string> Steps(std::string_view path) {
  std::vector<std::string> steps;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    steps.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return steps;
}

/// The objects that `steps` reach from `from`, one step a generation.
std::vector<const Node*> Walk(std::vector<const Node*> from, const std::vector<std::string>& steps,
                              size_t first) {
  for (size_t i = first; i < steps.size(); ++i) {
    std::vector<const Node*> next;
    for (const Node* at : from)
      for (const Node& child : at->children)
        if (child.name == steps[i]) next.push_back(&child);
    from = std::move(next);
  }
  return from;
}

}  // namespace

struct ObjectsAndKeys::State {
  explicit State(const Constants& c) : constants(c) {}

  const Constants& constants;
  std::map<std::string, std::string> sources;  ///< file → text without comments
  std::map<std::string, DataNode> data;        ///< file → parsed scene or prefab
  std::map<std::string, std::vector<Node>> trees;
  std::map<std::string, std::string> typeFiles;  ///< registered type → the file that declares it

  // What the game holds.
  std::set<std::string, std::less<>> objects;   ///< names of objects, given and made
  std::vector<std::vector<std::string>> paths;  ///< every object's path from its root
  std::set<std::string, std::less<>> scenes, tags;
  std::set<std::string, std::less<>> writtenKeys;
  std::vector<std::string> writtenPrefixes;
  // What sources do with their own text fields: file → fields.
  std::map<std::string, std::set<std::string>> objectFields, readKeyFields, writeKeyFields;
  std::set<std::string> cloningFiles;         ///< files that make a clone and keep its "(Clone)" name
  std::set<std::string, std::less<>> placed;  ///< scripts that data places or code adds, bases included

  /// Code at `at` can run in the game as it ships: it is no script's, or a script that is placed.
  bool Reached(const std::string&, const std::string& text, size_t at) const {
    const std::string owner = ClassAt(text, at);
    const TypeInfo* type = owner.empty() ? nullptr : TypeRegistry::instance().Find(owner);
    return !type || type->kind != TypeInfo::Kind::Component || placed.contains(owner);
  }

  struct Read {
    std::string where, name;
    bool key;
  };
  std::vector<Read> reads;  ///< object names and keys to find, once everything is held
  struct SourceSite {
    std::string file;
    const std::string* text;
    Site site;
  };

  // The steps of the check, in their order.
  std::set<Helper> FindHelpers() const;
  std::vector<SourceSite> ReadCode(const std::set<Helper>& helpers);
  void ReadFieldDefaults();
  void FindPlacedScripts();
  void HoldData();
  void ReadData(const std::string& file, const DataNode& root, Report& report);
  void ReadCodeReaches(const std::vector<SourceSite>& sites);

  const std::vector<Node>& Tree(const std::string& file, int depth = 0) {
    if (auto it = trees.find(file); it != trees.end()) return it->second;
    std::vector<Node> roots;
    if (auto it = data.find(file); it != data.end() && depth < 12)
      if (const DataNode* objects = it->second.Find("objects");
          objects && objects->kind == DataNode::Kind::Sequence)
        for (const DataNode& object : objects->items) roots.push_back(Unfold(object, depth));
    return trees[file] = std::move(roots);
  }

  Node Unfold(const DataNode& object, int depth) {
    Node node;
    node.line = object.line;
    if (const DataNode* prefab = object.Find("prefab"); prefab && prefab->kind == DataNode::Kind::Scalar) {
      const std::vector<Node>& inner = Tree("data/" + prefab->text, depth + 1);
      if (!inner.empty()) node = inner.front();
    }
    if (const DataNode* name = object.Find("name"); name && name->kind == DataNode::Kind::Scalar)
      node.name = name->text;
    if (const DataNode* children = object.Find("children");
        children && children->kind == DataNode::Kind::Sequence)
      for (const DataNode& child : children->items) node.children.push_back(Unfold(child, depth));
    return node;
  }

  void Hold(const Node& node, std::vector<std::string>& path) {
    path.push_back(node.name);
    objects.insert(node.name);
    paths.push_back(path);
    for (const Node& child : node.children) Hold(child, path);
    path.pop_back();
  }

  /// Some object's path ends with these steps.
  bool HoldsPath(const std::vector<std::string>& steps) const {
    for (const auto& path : paths)
      if (path.size() >= steps.size() && std::equal(steps.rbegin(), steps.rend(), path.rbegin())) return true;
    return false;
  }

  bool KeyWritten(std::string_view key) const {
    if (writtenKeys.contains(key)) return true;
    return std::any_of(writtenPrefixes.begin(), writtenPrefixes.end(),
                       [&](const std::string& prefix) { return key.starts_with(prefix); });
  }

  /// The files whose code handles a registered type's fields: the one that declares it and its header.
  std::vector<std::string> FilesOf(const TypeInfo* type) const {
    std::vector<std::string> files;
    for (; type; type = type->base) {
      auto it = typeFiles.find(type->name);
      if (it == typeFiles.end()) continue;
      files.push_back(it->second);
      const std::string& file = it->second;
      if (file.ends_with(".cpp")) files.push_back(file.substr(0, file.size() - 4) + ".h");
    }
    return files;
  }

  bool FieldIn(const std::map<std::string, std::set<std::string>>& fields, const TypeInfo* type,
               const std::string& name) const {
    for (const std::string& file : FilesOf(type))
      if (auto it = fields.find(file); it != fields.end() && it->second.contains(name)) return true;
    return false;
  }
};

ObjectsAndKeys::ObjectsAndKeys(const Constants& constants) : state_(std::make_unique<State>(constants)) {}
ObjectsAndKeys::~ObjectsAndKeys() = default;

void ObjectsAndKeys::AddSource(std::string_view file, std::string_view text) {
  state_->sources[std::string(file)] = StripComments(text);
}

void ObjectsAndKeys::AddData(std::string_view file, DataNode root) {
  state_->data[std::string(file)] = std::move(root);
}

namespace {

/// Walks the component entries of a scene or prefab: for each, the type, its fields and the object
/// whose `set:` or `components:` gave them (its root-relative path).
class DataWalk {
 public:
  using Visit = std::function<void(const TypeInfo& type, const DataNode& fields, const DataNode& at)>;
  explicit DataWalk(Visit visit) : visit_(std::move(visit)) {}

  void Walk(const DataNode& node) {
    if (node.kind == DataNode::Kind::Sequence)
      for (const DataNode& item : node.items) Walk(item);
    if (node.kind != DataNode::Kind::Map) return;
    for (const auto& [key, value] : node.entries) {
      if (key == "components" && value.kind == DataNode::Kind::Sequence)
        for (const DataNode& entry : value.items)
          if (entry.kind == DataNode::Kind::Map)
            for (const auto& [typeKey, fields] : entry.entries) Component(typeKey, fields, entry);
      if (key == "set" && value.kind == DataNode::Kind::Map)
        for (const auto& [path, byType] : value.entries)
          if (byType.kind == DataNode::Kind::Map)
            for (const auto& [typeKey, fields] : byType.entries) Component(typeKey, fields, byType);
      if (key != "components") Walk(value);
    }
  }

 private:
  void Component(const std::string& typeKey, const DataNode& fields, const DataNode& at) {
    const TypeInfo* type = TypeRegistry::instance().Find(typeKey.substr(0, typeKey.find('[')));
    if (type && fields.kind == DataNode::Kind::Map) visit_(*type, fields, at);
  }
  Visit visit_;
};

}  // namespace

std::set<Helper> ObjectsAndKeys::State::FindHelpers() const {
  // A function that hands a text parameter on to a use is that use, to a fixed point.
  std::set<Helper> helpers;
  for (int round = 0; round < 6; ++round) {
    const size_t known = helpers.size();
    for (const auto& [file, text] : sources) {
      const std::vector<Site> sites = SitesOf(text, helpers);
      for (const Definition& definition : DefinitionsOf(text))
        for (const Site& site : sites) {
          if (site.at < definition.body || site.at > definition.bodyEnd) continue;
          const std::string_view expression = Unwrapped(site.expression);
          for (size_t i = 0; i < definition.parameters.size(); ++i)
            if (!definition.parameters[i].empty() && expression == definition.parameters[i] &&
                site.use != Use::NameObject)
              helpers.insert({definition.function, i, site.use});
        }
    }
    if (helpers.size() == known) break;
  }

  return helpers;
}

/// What the code makes and writes, and the text fields it finds objects and reads or writes keys by.
std::vector<ObjectsAndKeys::State::SourceSite> ObjectsAndKeys::State::ReadCode(
    const std::set<Helper>& helpers) {
  std::vector<SourceSite> found;
  for (const auto& [file, text] : sources) {
    const Resolver resolver(constants, file);
    for (const Site& site : SitesOf(text, helpers)) {
      const std::string_view expression = Unwrapped(site.expression);
      const std::vector<std::string> values = resolver.Values(expression);
      const bool field = values.empty() && IsIdentifierPath(expression);
      const std::string last(LastIdentifier(expression));
      switch (site.use) {
        case Use::NameObject:
          for (const std::string& value : values) objects.insert(value);
          break;
        case Use::WriteKey:
          for (const std::string& value : values) writtenKeys.insert(value);
          for (std::string& prefix : resolver.Prefixes(expression))
            writtenPrefixes.push_back(std::move(prefix));
          if (values.empty()) {  // a record's or a member's field: entry.key, this->key
            std::string_view e = expression;
            if (const size_t dot = e.find_last_of(".>"); dot != std::string_view::npos) e = e.substr(dot + 1);
            if (IsIdentifierPath(e)) writeKeyFields[file].insert(std::string(e));
          }
          break;
        case Use::ReadKey:
          if (field) readKeyFields[file].insert(last);
          break;
        case Use::FindObject:
        case Use::FindChild:
          if (field) objectFields[file].insert(last);
          break;
      }
      found.push_back({file, &text, site});
    }
    // A clone keeps its "(Clone)" name unless the code renames what Instantiate gave.
    static const std::regex made(R"((?:(\w+)\s*=\s*)?\bInstantiate\s*\()");
    for (std::sregex_iterator it(text.begin(), text.end(), made), end; it != end; ++it) {
      const std::string variable = (*it)[1].str();
      if (variable.empty() ||
          text.find(variable + "->SetName(", size_t(it->position(0))) == std::string::npos)
        cloningFiles.insert(file);
    }
  }
  return found;
}

/// The defaults of the text fields that code finds objects or keys by.
void ObjectsAndKeys::State::ReadFieldDefaults() {
  static const std::regex textField(
      R"re(\bstd::string\s+(\w+)\s*(?:=\s*|\{\s*)("(?:[^"\\]|\\.)*"|names::\w+|[A-Z]\w*)\s*\}?\s*;)re");
  for (const auto& [file, text] : sources) {
    const Resolver resolver(constants, file);
    for (std::sregex_iterator it(text.begin(), text.end(), textField), end; it != end; ++it) {
      const std::string field = (*it)[1].str(),
                        where = file + ":" + std::to_string(LineOf(text, size_t(it->position(0))));
      for (const std::string& value : resolver.Values((*it)[2].str())) {
        if (writeKeyFields[file].contains(field)) writtenKeys.insert(value);
        if (readKeyFields[file].contains(field))
          reads.push_back({where + " (the default of " + field + ")", value, true});
        if (objectFields[file].contains(field))
          reads.push_back({where + " (the default of " + field + ")", value, false});
      }
    }
  }
}

/// The scripts that run in the game: placed by a scene or a prefab, or added by code.
void ObjectsAndKeys::State::FindPlacedScripts() {
  for (const auto& [file, root] : data)
    DataWalk([&](const TypeInfo& type, const DataNode&, const DataNode&) {
      for (const TypeInfo* t = &type; t; t = t->base) placed.insert(t->name);
    }).Walk(root);
  static const std::regex added(R"re(\bAddComponent\s*(?:<\s*(?:\w+::)*(\w+)\s*>|\(\s*"(\w+)"))re");
  for (const auto& [file, text] : sources)
    for (std::sregex_iterator it(text.begin(), text.end(), added), end; it != end; ++it)
      for (const TypeInfo* t =
               TypeRegistry::instance().Find((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
           t; t = t->base)
        placed.insert(t->name);
}

/// The objects, scenes and tags of the data.
void ObjectsAndKeys::State::HoldData() {
  for (const auto& [file, root] : data) {
    const std::vector<Node>& tree = Tree(file);
    std::vector<std::string> path;
    for (const Node& node : tree) Hold(node, path);
    if (file.starts_with("data/scenes/")) {
      std::string scene = file.substr(std::string_view("data/scenes/").size());
      scene.resize(scene.size() - std::string_view(".yaml").size());
      scenes.insert(scene);
      scenes.insert(scene.substr(scene.rfind('/') + 1));
    }
  }
  for (const auto& [file, root] : data) {
    std::function<void(const DataNode&)> tagsOf = [&](const DataNode& node) {
      for (const DataNode& item : node.items) tagsOf(item);
      for (const auto& [key, value] : node.entries) {
        if (key == "tag" && value.kind == DataNode::Kind::Scalar) tags.insert(value.text);
        tagsOf(value);
      }
    };
    tagsOf(root);
  }
}

/// A scene's or prefab's object paths, checked at once; the keys its fields write and read, its fields that
/// name objects, and the clones its scripts make.
void ObjectsAndKeys::State::ReadData(const std::string& file, const DataNode& root, Report& report) {
  const std::vector<Node>& tree = Tree(file);
  const bool prefab = file.starts_with("data/prefabs/");
  const auto note = [&](const DataNode& at, const std::string& problem) {
    report.problems.push_back({file + ":" + std::to_string(at.line), problem});
  };
  // A reference, an event's target: a path from the scene's roots or the prefab's root.
  const auto resolve = [&](const DataNode& value, const std::string& what) {
    if (value.kind != DataNode::Kind::Scalar || value.text.empty() || value.text.starts_with("@") ||
        value.text.ends_with(".yaml"))
      return;
    ++report.checked;
    const std::vector<std::string> steps = Steps(value.text.substr(0, value.text.find(':')));
    std::vector<const Node*> from;
    for (const Node& node : tree)
      if (prefab || node.name == steps[0]) from.push_back(&node);
    if (Walk(from, steps, prefab ? (steps[0] == "." ? 1 : 0) : 1).empty())
      note(value, what + " \"" + value.text + "\" names no object of " + file);
  };
  std::function<void(const DataNode&, const TypeInfo&)> fieldsOf;
  const auto visit = [&](const TypeInfo& type, const DataNode& fields) {
    for (const auto& [name, value] : fields.entries) {
      const engine::FieldInfo* field = type.FindField(name);
      if (!field) continue;
      if (IsObjectReference(*field)) {
        const auto reference = [&](const DataNode& item) {
          resolve(item, type.name + "." + name);
          const std::vector<std::string> files = FilesOf(&type);
          const bool clones = std::any_of(files.begin(), files.end(),
                                          [&](const std::string& f) { return cloningFiles.contains(f); });
          if (item.kind == DataNode::Kind::Scalar && clones) {
            if (item.text.ends_with(".yaml")) {
              const std::vector<Node>& inner = Tree("data/" + item.text);
              if (!inner.empty()) objects.insert(inner.front().name + "(Clone)");
            } else {
              objects.insert(Steps(item.text.substr(0, item.text.find(':'))).back() + "(Clone)");
            }
          }
        };
        if (value.kind == DataNode::Kind::Sequence)
          for (const DataNode& item : value.items) reference(item);
        else
          reference(value);
        continue;
      }
      if (value.kind == DataNode::Kind::Scalar && field->valueType == typeid(std::string) &&
          !value.text.empty()) {
        const std::string where = file + ":" + std::to_string(value.line);
        if (FieldIn(writeKeyFields, &type, name) || WrittenElsewhere(type, name))
          writtenKeys.insert(value.text);
        if (FieldIn(readKeyFields, &type, name))
          reads.push_back({where + " (" + type.name + "." + name + ")", value.text, true});
        if (FieldIn(objectFields, &type, name))
          reads.push_back({where + " (" + type.name + "." + name + ")", value.text, false});
      }
      // Records in a list or a map of fields: the record type's own fields.
      const auto records = [&](const DataNode& item) {
        if (item.kind != DataNode::Kind::Map) return;
        for (const TypeInfo* record : TypesNamedBy(field->valueType))
          if (record->kind == TypeInfo::Kind::Record) fieldsOf(item, *record);
      };
      if (value.kind == DataNode::Kind::Sequence)
        for (const DataNode& item : value.items) records(item);
      records(value);
      // Events: each call's target.
      if (value.kind == DataNode::Kind::Sequence)
        for (const DataNode& item : value.items)
          if (const DataNode* target = item.Find("target"); target && item.Find("call"))
            resolve(*target, "the target of " + type.name + "." + name);
    }
  };
  fieldsOf = [&](const DataNode& fields, const TypeInfo& type) { visit(type, fields); };
  DataWalk([&](const TypeInfo& type, const DataNode& fields, const DataNode&) {
    visit(type, fields);
  }).Walk(root);
  // `set:` paths, from the instance's root.
  std::function<void(const DataNode&)> sets = [&](const DataNode& node) {
    for (const DataNode& item : node.items) sets(item);
    if (node.kind != DataNode::Kind::Map) return;
    const DataNode* prefabPath = node.Find("prefab");
    const DataNode* overrides = node.Find("set");
    if (prefabPath && overrides && overrides->kind == DataNode::Kind::Map) {
      const std::vector<Node>& inner = Tree("data/" + prefabPath->text);
      for (const auto& [path, byType] : overrides->entries) {
        ++report.checked;
        if (path == "." || inner.empty()) continue;
        if (Walk({&inner.front()}, Steps(path), 0).empty())
          note(byType, "the set: path \"" + path + "\" names no object of " + prefabPath->text);
      }
    }
    for (const auto& [key, value] : node.entries) sets(value);
  };
  sets(root);
}

/// The object names and keys that placed code reaches, for the judgement.
void ObjectsAndKeys::State::ReadCodeReaches(const std::vector<SourceSite>& sites) {
  for (const auto& [file, text, site] : sites) {
    const Resolver resolver(constants, file);
    const std::string where = file + ":" + std::to_string(LineOf(*text, site.at));
    if (site.use == Use::FindObject || site.use == Use::FindChild || site.use == Use::ReadKey)
      for (const std::string& value : resolver.Values(Unwrapped(site.expression)))
        if (Reached(file, *text, site.at))
          reads.push_back(
              {where + " (" + std::string(Trim(site.shown)) + ")", value, site.use == Use::ReadKey});
  }
}

void ObjectsAndKeys::Check(std::span<const LeftEmpty> leftEmpty, Report& report) {
  State& s = *state_;
  std::set<std::string_view> excused;  // the listed names that a finding needed
  const auto isLeftEmpty = [&](std::string_view name) {
    for (const LeftEmpty& e : leftEmpty)
      if (e.name == name) return excused.insert(e.name), true;
    return false;
  };

  // Where each registered type is declared.
  static const std::regex declared(R"(\b(?:COMPONENT|RECORD)\(\s*(?:[\w]+::)*(\w+)\s*[,)])");
  for (const auto& [file, text] : s.sources)
    for (std::sregex_iterator it(text.begin(), text.end(), declared), end; it != end; ++it)
      s.typeFiles.emplace((*it)[1].str(), file);

  const std::vector<State::SourceSite> sites = s.ReadCode(s.FindHelpers());
  s.ReadFieldDefaults();
  s.FindPlacedScripts();
  s.HoldData();
  for (const auto& [file, root] : s.data) s.ReadData(file, root, report);
  s.ReadCodeReaches(sites);

  // The object names of names/objects.h, by their role.
  for (const auto& [file, text] : s.sources) {
    if (file != "src/names/objects.h") continue;
    static const std::regex constant(R"(constexpr\s+std::string_view\s+(\w+)\s*=)");
    const Resolver resolver(s.constants, file);
    for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it) {
      const std::string id = (*it)[1].str(),
                        where = file + ":" + std::to_string(LineOf(text, size_t(it->position(0))));
      for (const std::string& value : resolver.Values(id)) {
        ++report.checked;
        std::string problem;
        if (id.ends_with("Scene")) {
          if (!s.scenes.contains(value)) problem = "no scene under data/scenes is named \"" + value + "\"";
        } else if (id.ends_with("Tag")) {
          if (!s.tags.contains(value)) problem = "no object of the data has the tag \"" + value + "\"";
        } else if (id.ends_with("Prefix")) {
          if (std::none_of(s.objects.begin(), s.objects.end(),
                           [&](const std::string& o) { return o.starts_with(value); }))
            problem = "no object's name begins with \"" + value + "\"";
        } else if (!s.objects.contains(value)) {
          problem = "no scene or prefab holds an object \"" + value + "\", and no code makes one";
        }
        if (!problem.empty() && !isLeftEmpty(value))
          report.problems.push_back({where, "names::" + id + ": " + problem});
      }
    }
  }

  for (const State::Read& read : s.reads) {
    if (!IsName(read.name) && read.name.find_first_of("()/ ") == std::string::npos) continue;
    if (read.name.find(' ') != std::string::npos) continue;  // a text people read
    ++report.checked;
    if (read.key) {
      if (!s.KeyWritten(read.name) && !isLeftEmpty(read.name))
        report.problems.push_back(
            {read.where, "the key \"" + read.name + "\" is read, and no code or data writes it"});
      continue;
    }
    const std::vector<std::string> steps = Steps(read.name);
    const bool held = steps.size() == 1 ? s.objects.contains(read.name) : s.HoldsPath(steps);
    if (!held && !isLeftEmpty(read.name))
      report.problems.push_back(
          {read.where, "no scene or prefab holds an object \"" + read.name + "\", and no code makes one"});
  }
  // The list stays true: a name that the game comes to hold or write leaves it.
  for (const LeftEmpty& e : leftEmpty)
    if (!excused.contains(e.name))
      report.problems.push_back(
          {"tests/names/left_empty.cpp", "\"" + std::string(e.name) +
                                             "\" is listed as left empty, but the game holds "
                                             "or writes it, or nothing reaches it: take it off"});
}

}  // namespace name_reach
