#pragma once
// Every name by which code or data reaches another script, found by reading the source and the data and
// resolved against the registry:
// - script names: GetComponent(name), AddComponent(name), SendToScript's script, the constants of
//   names/scripts.h and every constant or text field named for a script (…Script, …ScriptName);
// - operations and messages: SendMessage, SendToScript, SendToObject, CallScript, StartCoroutine by
//   name, the constants of names/messages.h, every constant or text field named for a message (…Message,
//   …Operation), every `call:` of an event or an animation clip;
// - fields: ScriptField, SetScriptField, text fields named for a field (…Field), and every field that a
//   component entry or a `set:` path of a scene or prefab gives.
// Where the code shows which script it holds (GetComponent with a name or a type, a declared Ref<T>, a
// variable or function that yields one), the name must be that script's; where the script is only known
// at run time, the name must be one that some registered script has. A name that is itself run-time data
// (a field a scene sets, a parameter) is checked where the data gives it.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/document.h"

namespace name_reach {

struct Problem {
  std::string where;  ///< "file:line"
  std::string what;
};

struct Report {
  std::vector<Problem> problems;
  int checked = 0;  ///< names resolved and looked up
};

/// Text constants of the source, by identifier: `constexpr std::string_view X = …;` and arrays of them.
class Constants {
 public:
  /// Reads the constants of one file; `file` is its path from the checkout, as "src/names/keys.h".
  void Read(std::string_view file, std::string_view text);
  /// The values of an identifier (possibly qualified) as `file` sees it: its own constants first, then
  /// the shared names, then any other file's when all of them agree. Empty when unknown.
  std::vector<std::string> Values(std::string_view identifier, std::string_view file) const;

 private:
  struct Entry {
    std::string file;
    std::vector<std::string> expressions;  ///< one for a constant, each element for an array
  };
  std::vector<std::pair<std::string, Entry>> entries_;
  friend class Resolver;
};

/// Comments blanked out, line breaks and string literals kept.
std::string StripComments(std::string_view text);

/// Checks the by-name reaches of one source file.
void CheckSource(std::string_view file, std::string_view text, const Constants& constants, Report& report);
/// Checks the constants that a names header declares: every one of names/scripts.h must be a registered
/// script, every one of names/messages.h an operation that some script has.
void CheckNamesHeader(std::string_view file, std::string_view text, const Constants& constants,
                      Report& report);
/// Checks a scene, prefab or clip file.
void CheckData(std::string_view file, const engine::DataNode& root, Report& report);

/// A name that the story leaves for a scene to give, and that no shipped scene gives: an object that no
/// scene holds, or a key that nothing writes, known and said why.
struct LeftEmpty {
  std::string_view name;
  std::string_view why;
};

/// The names the story leaves empty (left_empty.cpp).
extern const std::vector<LeftEmpty> kLeftEmpty;

/// Object names and keys, resolved against what the shipped data holds and what the code makes:
/// - every name by which code finds or compares an object (GameObject::Find, a transform's Find, a
///   comparison with an object's name, the object constants of names/objects.h, text fields that code
///   finds an object by) names an object of a scene or prefab, a clone of a prefab that code makes
///   without renaming it ("Name(Clone)"), or a name that code gives (SetName);
/// - every object path that data gives (a reference field, an event's target, a `set:` path) names an
///   object of that scene or prefab;
/// - every progress or preference key that code or data reads is written by code or data.
/// Helper functions that pass a parameter on to a find, a comparison or a key are followed.
class ObjectsAndKeys {
 public:
  explicit ObjectsAndKeys(const Constants& constants);
  ~ObjectsAndKeys();
  /// `file` is the path from the checkout: "src/story/gates/progress_gates.cpp".
  void AddSource(std::string_view file, std::string_view text);
  /// A scene or prefab; `file` is the path from the checkout: "data/scenes/Mill.yaml".
  void AddData(std::string_view file, engine::DataNode root);
  /// Once everything is added.
  void Check(std::span<const LeftEmpty> leftEmpty, Report& report);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace name_reach
