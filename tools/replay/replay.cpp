/*
 * Interprets replay script lines against a running world: a line is cut into words, the first
 * picks a command, and the command feeds input, steps frames, or reads, sets, calls or checks
 * something in the world. Objects are found by name, and their fields and operations through the
 * type registry, so a script can reach a registered type without code for it here. Values pass
 * through one variant type; text from the script is read to match the value it is set over or
 * compared with. A mistake in the script throws ScriptError, which ends the run in main, while a
 * check that does not hold sets failed_, is logged and lets the script go on. Game time passes
 * only when a command runs frames.
 */
#include "replay.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <typeindex>

#include "engine/core/settings.h"
#include "engine/core/static_properties.h"
#include "engine/core/transform.h"
#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/math/format.h"
#include "engine/platform/log.h"

namespace replay {

using namespace engine;

namespace {

// Being noreturn lets callers end a branch or a whole function with it, with no return value after
// it.
[[noreturn]] void Bad(int line, const std::string& message) { throw ScriptError{line, message}; }

// The whole text must be used up, so "1.5x" and an empty text are refused. from_chars ignores the
// locale, so the decimal mark is a point on every machine, but it also accepts "nan" and "inf";
// callers with a range to keep must test for that.
float Number(const std::string& text, int line) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) Bad(line, "not a number: " + text);
  return value;
}

// "3.0" is refused, as parsing stops at the point, and so is a number too large for an int.
int Integer(const std::string& text, int line) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) Bad(line, "not a whole number: " + text);
  return value;
}

// `count` includes the command word itself: "frames N" is 2.
void Expect(const std::vector<std::string>& words, size_t count, int line, const char* usage) {
  if (words.size() != count) Bad(line, std::string("usage: ") + usage);
}

/// The numbers of "(1, 2, 3)", "[1, 2, 3]" or "1,2,3".
std::vector<float> Numbers(std::string text, int line) {
  // Brackets and commas become blanks, so "(1, 2, 3)" and "1,2,3" split the same way. How many
  // numbers came out is for the caller to check.
  for (char& c : text)
    if (c == '(' || c == ')' || c == '[' || c == ']' || c == ',') c = ' ';
  std::vector<float> numbers;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    // After trailing blanks `end` equals `at`; the test keeps that empty piece from being refused
    // as a number.
    if (end > at) numbers.push_back(Number(text.substr(at, end - at), line));
    at = end;
  }
  return numbers;
}

/// A part of a value: "y" of a vector, "a" of a colour, a record's field, a list's index.
Value Part(const Value& value, const std::string& part, int line) {
  using Kind = Value::Kind;
  // `names` and `values` run side by side, so both lists must have the same order and length.
  auto component = [&](std::initializer_list<const char*> names,
                       std::initializer_list<float> values) -> Value {
    auto v = values.begin();
    for (const char* name : names) {
      if (part == name) return *v;
      ++v;
    }
    Bad(line, "no part " + part + " of a " + Value::KindName(value.kind()));
  };
  switch (value.kind()) {
    case Kind::Vector2: {
      Vector2 v = value.AsVector2();
      return component({"x", "y"}, {v.x, v.y});
    }
    case Kind::Vector3: {
      Vector3 v = value.AsVector3();
      if (part == "magnitude") return v.magnitude();
      return component({"x", "y", "z"}, {v.x, v.y, v.z});
    }
    case Kind::Vector4: {
      Vector4 v = value.AsVector4();
      return component({"x", "y", "z", "w"}, {v.x, v.y, v.z, v.w});
    }
    case Kind::Quaternion: {
      Quaternion q = value.AsQuaternion();
      return component({"x", "y", "z", "w"}, {q.x, q.y, q.z, q.w});
    }
    case Kind::Color: {
      Color c = value.AsColor();
      return component({"r", "g", "b", "a"}, {c.r, c.g, c.b, c.a});
    }
    case Kind::Map:
      return value[part];
    case Kind::List: {
      const ValueList& items = value.AsList();
      // Tested before the index is parsed, since Integer would refuse the word.
      if (part == "Count") return int(items.size());
      const int index = Integer(part, line);
      if (index < 0 || size_t(index) >= items.size()) Bad(line, "no item " + part);
      return items[size_t(index)];
    }
    case Kind::String:
      if (part == "Length") return int(value.AsString().size());
      break;
    case Kind::Object: {
      // A field of the object that a field holds, as in MeshRenderer.sharedMaterial.mainTexture.
      const ObjectRef object = value.AsObject();
      if (!object) Bad(line, "no part " + part + " of a missing object");
      // typeid on a reference gives the type the object has at run time, so fields of the derived
      // type are found even though the value holds a plain Object.
      const Object& held = *object;
      if (const TypeInfo* type = TypeRegistry::instance().Find(std::type_index(typeid(held))))
        if (const FieldInfo* field = type->FindField(part))
          return field->get(field->owner->cast(object.Get()));
      break;
    }
    default:
      break;
  }
  // Reached by kinds that have no parts and by those above whose part was not found.
  Bad(line, "no part " + part + " of a " + Value::KindName(value.kind()));
}

/// The same value with one part replaced.
Value WithPart(const Value& value, const std::string& part, const Value& replacement, int line) {
  using Kind = Value::Kind;
  // A replacement that is not a number counts as 0 for vectors and colours; the record case below
  // uses the replacement itself.
  const float f = replacement.IsNumber() ? replacement.AsFloat() : 0;
  auto pick = [&](std::initializer_list<const char*> names, float* slots) {
    int i = 0;
    for (const char* name : names) {
      if (part == name) return void(slots[i] = f);
      ++i;
    }
    Bad(line, "no part " + part);
  };
  switch (value.kind()) {
    case Kind::Vector2: {
      Vector2 v = value.AsVector2();
      pick({"x", "y"}, &v.x);
      return v;
    }
    case Kind::Vector3: {
      Vector3 v = value.AsVector3();
      float slots[3] = {v.x, v.y, v.z};
      pick({"x", "y", "z"}, slots);
      return Vector3(slots[0], slots[1], slots[2]);
    }
    case Kind::Color: {
      Color c = value.AsColor();
      float slots[4] = {c.r, c.g, c.b, c.a};
      pick({"r", "g", "b", "a"}, slots);
      return Color(slots[0], slots[1], slots[2], slots[3]);
    }
    case Kind::Map: {
      ValueMap fields = value.AsMap();
      for (auto& [name, item] : fields)
        if (name == part) item = replacement;
      return fields;
    }
    // Fewer kinds can be changed than Part can read: a quaternion's "x" or a list's item can be
    // printed or compared, but setting it ends here.
    default:
      Bad(line, "cannot set a part of a " + std::string(Value::KindName(value.kind())));
  }
}

// Equality as `expect` and `until` see it. Numbers, Vector2, Vector3 and colours may differ by
// 1e-4 in each component: 0.50005 equals 0.5, 0.5002 does not. The tolerance is absolute, and from
// 1024 up neighbouring floats lie further apart than that, so there the match is in effect exact.
// Kinds not handled here, Vector4 and Quaternion among them, use the plain ==.
bool NearlyEqual(const Value& a, const Value& b) {
  using Kind = Value::Kind;
  constexpr float kTolerance = 1e-4f;
  if (a.IsNumber() && b.IsNumber()) {
    // Two whole numbers skip the float path, where large neighbours such as 16777216 and 16777217
    // would become the same number.
    if (a.kind() == Kind::Int && b.kind() == Kind::Int) return a.AsInt() == b.AsInt();
    return std::fabs(a.AsFloat() - b.AsFloat()) <= kTolerance;
  }
  // Only the end of `x` is tested, so `y` must be at least as long.
  auto close = [&](std::initializer_list<float> x, std::initializer_list<float> y) {
    auto j = y.begin();
    for (float v : x)
      if (std::fabs(v - *j++) > kTolerance) return false;
    return true;
  };
  if (a.kind() == Kind::Vector2 && b.kind() == Kind::Vector2) {
    Vector2 p = a.AsVector2(), q = b.AsVector2();
    return close({p.x, p.y}, {q.x, q.y});
  }
  if (a.kind() == Kind::Vector3 && b.kind() == Kind::Vector3) {
    Vector3 p = a.AsVector3(), q = b.AsVector3();
    return close({p.x, p.y, p.z}, {q.x, q.y, q.z});
  }
  if (a.kind() == Kind::Color && b.kind() == Kind::Color) {
    Color p = a.AsColor(), q = b.AsColor();
    return close({p.r, p.g, p.b, p.a}, {q.r, q.g, q.b, q.a});
  }
  return a == b;
}

}  // namespace

Interpreter::Interpreter(World& world, int fps, std::ostream& out) : world_(world), fps_(fps), out_(out) {}

// Cuts a line into words; main also uses it to spot `include` lines before an interpreter exists.
// When given, `quoted` gets one flag for each word at the same index, so callers can tell "5" in
// quotes from a bare 5. A quote or a # has its meaning only where a word starts: a#b is one word,
// while a # after a blank drops the rest of the line. An empty pair of quotes still makes a word,
// an empty one.
std::vector<std::string> Interpreter::Split(const std::string& line, int lineNumber,
                                            std::vector<bool>* quoted) {
  std::vector<std::string> words;
  if (quoted) quoted->clear();
  size_t i = 0;
  while (i < line.size()) {
    // Counting the carriage return as a blank keeps it off the last word of scripts with Windows
    // line ends.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    const bool inQuotes = line[i] == '"';
    if (inQuotes) {
      ++i;
      while (i < line.size() && line[i] != '"') {
        // A backslash takes the next character as it stands: \" puts a quote in the word, and \n
        // gives the letter n, not a line break.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        word += line[i++];
      }
      if (i >= line.size()) Bad(lineNumber, "a quote is not closed");
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(word);
    if (quoted) quoted->push_back(inQuotes);
  }
  return words;
}

// Each frame advances the clock by the same 1/fps seconds, however long it takes to run, which
// keeps replays repeatable. fps_ must be above 0, which main checks. A quit request ends the run
// of frames early.
void Interpreter::Frames(int count) {
  for (int i = 0; i < count && !world_.quitRequested(); ++i) world_.RunFrame(1.0 / fps_);
}

void Interpreter::LoadScene(const std::string& name, int lineNumber) {
  if (name.empty()) Bad(lineNumber, "settings.yaml names no first scene");
  if (!world_.LoadSceneNow(name, LoadSceneMode::Single)) {
    // Set before Bad, which throws and does not come back.
    badScene_ = true;
    Bad(lineNumber, "the scene " + name + " could not be loaded");
  }
  // The next command then meets a scene that has already had one frame.
  Frames(1);
}

GameObject* Interpreter::Object(const std::string& name) const { return world_.Find(name, true); }

// Tells two kinds of absence apart. A missing object or component sets `found` to false and
// returns null, so `until` can wait for something that is yet to appear. A malformed path, or an
// unknown type, field or part, throws, as waiting would not cure a misspelling.
Value Interpreter::Read(const std::string& object, const std::string& path, bool* found, int lineNumber) {
  *found = true;
  const size_t dot = path.find('.');
  if (dot == std::string::npos) Bad(lineNumber, "a field is written Type.field");
  const std::string typeName = path.substr(0, dot);
  std::vector<std::string> parts;
  // Splits what follows the type: "Transform.position.x" gives "position" and "x". The <= lets a
  // path that ends in a dot give an empty part, so parts[0] exists below.
  for (size_t at = dot + 1; at <= path.size();) {
    size_t next = path.find('.', at);
    if (next == std::string::npos) next = path.size();
    parts.push_back(path.substr(at, next - at));
    at = next + 1;
  }
  Value value;
  size_t first = 1;
  // The object name "-" stands for no object: the path then names a static property, such as
  // AudioMix.rms.
  if (object == "-") {
    const StaticProperty* property = FindStaticProperty(typeName + "." + parts[0]);
    if (!property) Bad(lineNumber, "unknown static field " + typeName + "." + parts[0]);
    value = property->get();
  } else {
    GameObject* target = Object(object);
    // Must come before the test for a missing target, so that absence is the answer false here and
    // not a value that could not be found.
    if (typeName == "GameObject" && parts[0] == "exists") return Value(target != nullptr);
    if (!target) {
      *found = false;
      return Value();
    }
    // The type is looked up only once the object is there, so a misspelt type on an absent object
    // first reads as not found.
    const TypeInfo* type = TypeRegistry::instance().Find(typeName);
    if (!type) Bad(lineNumber, "unknown type " + typeName);
    void* self = nullptr;
    if (type->kind == TypeInfo::Kind::GameObject) {
      self = target;
    } else {
      Ref<Component> component = target->GetComponent(typeName);
      if (!component) {
        *found = false;
        return Value();
      }
      self = component.Get();
    }
    const FieldInfo* field = type->FindField(parts[0]);
    if (!field) Bad(lineNumber, "unknown field " + parts[0] + " of " + typeName);
    value = field->get(field->owner->cast(static_cast<engine::Object*>(self)));
  }
  // parts[0] was used up as the field or property; each further part goes one step into the value,
  // as in sharedMaterial.mainTexture.
  for (size_t i = first; i < parts.size(); ++i) value = Part(value, parts[i], lineNumber);
  return value;
}

// Reads text as the kind of `like`, normally the value now in the field, so "1" is a number for an
// int field, a text for a string field and an error for a bool. A null `like`, which Call passes,
// makes it guess from the text alone.
Value Interpreter::Parse(const std::string& text, const Value& like, int lineNumber) const {
  using Kind = Value::Kind;
  // Comes before the kinds, so the word gives null even where a text is expected.
  if (text == "null") return Value();
  switch (like.kind()) {
    case Kind::Bool:
      if (text == "true" || text == "True") return true;
      if (text == "false" || text == "False") return false;
      Bad(lineNumber, "not true or false: " + text);
    case Kind::Int:
      // A fraction is kept as a float, so that a whole-number field can be compared with 2.5. Only
      // a point has this effect: "1e3" goes to Integer and is refused.
      if (text.find('.') != std::string::npos) return Number(text, lineNumber);
      return Integer(text, lineNumber);
    case Kind::Float:
      return Number(text, lineNumber);
    case Kind::String:
      return text;
    case Kind::Vector2:
    case Kind::Vector3:
    case Kind::Vector4:
    case Kind::Quaternion:
    case Kind::Color: {
      std::vector<float> n = Numbers(text, lineNumber);
      if (like.kind() == Kind::Vector2 && n.size() == 2) return Vector2(n[0], n[1]);
      if (like.kind() == Kind::Vector3 && n.size() == 3) return Vector3(n[0], n[1], n[2]);
      if (like.kind() == Kind::Vector4 && n.size() == 4) return Vector4(n[0], n[1], n[2], n[3]);
      // A rotation is written as three Euler angles; four numbers are refused, although x, y, z
      // and w can each be read.
      if (like.kind() == Kind::Quaternion && n.size() == 3) return Quaternion::Euler(n[0], n[1], n[2]);
      // Alpha may be left out and is then 1: "1, 0, 0" is opaque red.
      if (like.kind() == Kind::Color && (n.size() == 3 || n.size() == 4))
        return Color(n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f);
      Bad(lineNumber, "wrong count of numbers in " + text);
    }
    case Kind::Enum: {
      EnumValue e = like.AsEnum();
      int value = 0;
      // The name is tried first and a number after it, so both spellings work; with no type known,
      // only the number does.
      if (e.type && e.type->ValueOf(text, &value)) return EnumValue{e.type, value};
      return EnumValue{e.type, Integer(text, lineNumber)};
    }
    case Kind::Object: {
      GameObject* object = Object(text);
      if (!object) Bad(lineNumber, "no object " + text);
      return Ref<GameObject>(object);
    }
    default:
      break;
  }
  // Untyped (null or a list): guess from the text.
  if (text == "true" || text == "false") return text == "true";
  // The order of the guesses matters: "3" is an int, "3.5" stops the int parse at the point and
  // becomes a float, and an object named "12" is never reached, as the number wins. A name that no
  // object has stays a text, with no error.
  int i = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), i);
  if (error == std::errc() && end == text.data() + text.size()) return i;
  float f = 0;
  auto [fend, ferror] = std::from_chars(text.data(), text.data() + text.size(), f);
  if (ferror == std::errc() && fend == text.data() + text.size()) return f;
  if (GameObject* object = Object(text)) return Ref<GameObject>(object);
  return text;
}

// Unlike Read, a missing object or component throws here and ends the script, as there is nothing
// to set.
void Interpreter::Write(const std::string& object, const std::string& path, const std::string& text,
                        int lineNumber) {
  const size_t dot = path.find('.');
  if (dot == std::string::npos) Bad(lineNumber, "a field is written Type.field");
  const std::string typeName = path.substr(0, dot);
  const std::string rest = path.substr(dot + 1);
  const size_t partDot = rest.find('.');
  const std::string fieldName = rest.substr(0, partDot);
  const std::string part = partDot == std::string::npos ? "" : rest.substr(partDot + 1);
  if (object == "-") {
    const StaticProperty* property = FindStaticProperty(typeName + "." + fieldName);
    // A property without a setter can only be read.
    if (!property || !property->set) Bad(lineNumber, "cannot set " + path);
    property->set(Parse(text, property->get(), lineNumber));
    return;
  }
  GameObject* target = Object(object);
  if (!target) Bad(lineNumber, "no object " + object);
  const TypeInfo* type = TypeRegistry::instance().Find(typeName);
  if (!type) Bad(lineNumber, "unknown type " + typeName);
  engine::Object* self = target;
  if (type->kind != TypeInfo::Kind::GameObject) {
    Ref<Component> component = target->GetComponent(typeName);
    if (!component) Bad(lineNumber, object + " has no " + typeName);
    self = component.Get();
  }
  const FieldInfo* field = type->FindField(fieldName);
  if (!field || field->readOnly) Bad(lineNumber, "cannot set " + path);
  // The field may be declared by a base type, so the pointer goes through the cast of the type
  // that owns the field before the getter and setter use it.
  void* owner = field->owner->cast(self);
  Value current = field->get(owner);
  // Setters take whole values, so a part is changed by reading the field, replacing the part and
  // writing all of it back. With position (1, 2, 3), setting position.y to 5 reads the part 2,
  // parses "5" as a float to match it and sets (1, 5, 3).
  Value value = part.empty() ? Parse(text, current, lineNumber)
                             : WithPart(current, part,
                                        Parse(text, Part(current, part, lineNumber), lineNumber), lineNumber);
  // The cast gives null when the target is the GameObject itself, as no component is involved
  // then.
  world_.Guarded(dynamic_cast<Component*>(self), "set", [&] { field->set(owner, value); });
}

// `quoted` runs parallel to `args` and must be at least as long; Run cuts both from the same word
// of the line.
Value Interpreter::Call(const std::string& object, const std::string& operationPath,
                        const std::vector<std::string>& args, const std::vector<bool>& quoted,
                        int lineNumber) {
  const size_t dot = operationPath.find('.');
  if (dot == std::string::npos) Bad(lineNumber, "an operation is written Type.Operation");
  const std::string typeName = operationPath.substr(0, dot), name = operationPath.substr(dot + 1);
  GameObject* target = Object(object);
  if (!target) Bad(lineNumber, "no object " + object);
  Ref<Component> component = target->GetComponent(typeName);
  if (!component) Bad(lineNumber, object + " has no " + typeName);
  // Looked up on the type of the component that was found, which need not be the type the script
  // named.
  const OperationInfo* operation = component->type()->FindOperation(name);
  if (!operation) Bad(lineNumber, typeName + " has no operation " + name);
  std::vector<Value> values;
  // A quoted argument is text as it stands, even where it spells a number or an object's name.
  for (size_t i = 0; i < args.size(); ++i)
    values.push_back(quoted[i] ? Value(args[i]) : Parse(args[i], Value(), lineNumber));
  // Stays null unless the invocation assigns it, and Run prints nothing for null.
  Value result;
  world_.Guarded(component.Get(), operation->name.c_str(),
                 [&] { result = operation->invoke(operation->owner->cast(component.Get()), values); });
  return result;
}

// The expected text is read as the kind of the actual value. Any kind can be tested with == and
// !=, but the order tests need two numbers or two texts.
bool Interpreter::Compare(const Value& actual, const std::string& op, const std::string& text,
                          int lineNumber) {
  Value expected = Parse(text, actual, lineNumber);
  if (op == "==") return NearlyEqual(actual, expected);
  if (op == "!=") return !NearlyEqual(actual, expected);
  if (!actual.IsNumber() || !expected.IsNumber()) {
    if (actual.kind() == Value::Kind::String && expected.kind() == Value::Kind::String) {
      // Texts compare character by character, so "10" comes before "9".
      int c = actual.AsString().compare(expected.AsString());
      if (op == "<") return c < 0;
      if (op == "<=") return c <= 0;
      if (op == ">") return c > 0;
      if (op == ">=") return c >= 0;
    }
    Bad(lineNumber, "only numbers and texts compare with " + op);
  }
  // The order tests have no tolerance, unlike ==: 0.50005 is both == 0.5 and > 0.5.
  const double a = actual.AsFloat(), b = expected.AsFloat();
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  Bad(lineNumber, "unknown comparison " + op);
}

void Interpreter::Tap(const std::string& object, int lineNumber) {
  GameObject* target = Object(object);
  if (!target) Bad(lineNumber, "no object " + object);
  Vector3 screen;
  // Fails when there is no main camera or when the point is not in front of it. UI needs no
  // camera.
  if (!ScreenPointOf(target, &screen)) Bad(lineNumber, "no camera shows " + object);
  InputFeed::TouchDown(0, screen.x, screen.y);
  // The press and the release need a frame each, or the game would meet both in the same frame.
  // The release uses the point found before the press, even if the object has moved since.
  Frames(1);
  InputFeed::TouchUp(0, screen.x, screen.y);
  Frames(1);
}

// Runs one line; a blank line or one that is only a comment does nothing. The key, mouse, touch
// and text commands run no frame themselves, so the game can respond only once a later command
// such as `frames`, `wait` or `until` runs one.
void Interpreter::Run(const std::string& line, int lineNumber) {
  std::vector<bool> quoted;
  std::vector<std::string> w = Split(line, lineNumber, &quoted);
  if (w.empty()) return;
  const std::string& command = w[0];
  if (command == "start") {
    Expect(w, 1, lineNumber, "start");
    LoadScene(world_.settings().firstScene, lineNumber);
  } else if (command == "scene") {
    Expect(w, 2, lineNumber, "scene NAME");
    LoadScene(w[1], lineNumber);
  } else if (command == "frames") {
    Expect(w, 2, lineNumber, "frames N");
    int count = Integer(w[1], lineNumber);
    if (count < 0) Bad(lineNumber, "frames takes a count of at least 0");
    Frames(count);
  } else if (command == "wait") {
    Expect(w, 2, lineNumber, "wait SECONDS");
    float seconds = Number(w[1], lineNumber);
    // Written as a negated >= so that "nan", which Number accepts, is refused too.
    if (!(seconds >= 0)) Bad(lineNumber, "wait takes seconds of at least 0");
    // Rounds to the nearest whole frame: at 60 fps, 0.5 s is 30 frames, 0.01 s is 1 and 0.008 s is
    // none.
    Frames(int(std::lround(double(seconds) * fps_)));
  } else if (command == "key") {
    Expect(w, 3, lineNumber, "key down|up NAME");
    std::optional<KeyCode> key = KeyCodeFromName(w[2]);
    if (!key) Bad(lineNumber, "unknown key " + w[2]);
    if (w[1] == "down")
      InputFeed::KeyDown(*key);
    else if (w[1] == "up")
      InputFeed::KeyUp(*key);
    else
      Bad(lineNumber, "usage: key down|up NAME");
  } else if (command == "mouse") {
    if (w.size() == 4 && w[1] == "move") {
      mouseX_ = Number(w[2], lineNumber), mouseY_ = Number(w[3], lineNumber);
      InputFeed::MouseMove(mouseX_, mouseY_);
    } else if (w.size() == 2 && (w[1] == "down" || w[1] == "up")) {
      InputFeed::MouseButton(0, w[1] == "down");
    } else {
      Bad(lineNumber, "usage: mouse move X Y | mouse down|up");
    }
  } else if (command == "touch") {
    Expect(w, 5, lineNumber, "touch down|move|up FINGER X Y");
    int finger = Integer(w[2], lineNumber);
    float x = Number(w[3], lineNumber), y = Number(w[4], lineNumber);
    if (w[1] == "down")
      InputFeed::TouchDown(finger, x, y);
    else if (w[1] == "move")
      InputFeed::TouchMove(finger, x, y);
    else if (w[1] == "up")
      InputFeed::TouchUp(finger, x, y);
    else
      Bad(lineNumber, "usage: touch down|move|up FINGER X Y");
  } else if (command == "text") {
    std::string words;
    // Words are joined with one blank each, so longer runs of blanks survive only inside quotes.
    for (size_t i = 1; i < w.size(); ++i) words += (i > 1 ? " " : "") + w[i];
    InputFeed::Text(words);
  } else if (command == "tap") {
    Expect(w, 2, lineNumber, "tap OBJECT");
    Tap(w[1], lineNumber);
  } else if (command == "pad") {
    RunPad(w, lineNumber);
  } else if (command == "set") {
    Expect(w, 4, lineNumber, "set OBJECT Type.field VALUE");
    Write(w[1], w[2], w[3], lineNumber);
  } else if (command == "call") {
    // An operation without arguments is allowed, but three words must be there for the iterators
    // below to stay in range.
    if (w.size() < 3) Bad(lineNumber, "usage: call OBJECT Type.Operation ARG...");
    Value result = Call(w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end()),
                        std::vector<bool>(quoted.begin() + 3, quoted.end()), lineNumber);
    if (!result.IsNull()) out_ << result.ToString() << "\n";
  } else if (command == "print") {
    Expect(w, 3, lineNumber, "print OBJECT Type.field");
    bool found = false;
    Value value = Read(w[1], w[2], &found, lineNumber);
    if (!found) {
      Log::Write(LogType::Error, "line " + std::to_string(lineNumber) + ": no " + w[2] + " on " + w[1]);
      failed_ = true;
    }
    // A missing value still prints a line, so the output keeps one entry for each `print` and
    // later ones do not shift.
    out_ << (found ? value.ToString() : std::string("missing")) << "\n";
  } else if (command == "expect") {
    Expect(w, 5, lineNumber, "expect OBJECT Type.field OP VALUE");
    bool found = false;
    Value value = Read(w[1], w[2], &found, lineNumber);
    // `found` is tested first, since the null that Read returns otherwise has no kind to read the
    // expected text by.
    if (!found || !Compare(value, w[3], w[4], lineNumber)) {
      failed_ = true;
      Log::Write(LogType::Error, "line " + std::to_string(lineNumber) + ": expected " + w[1] + " " + w[2] +
                                     " " + w[3] + " " + w[4] + ", found " +
                                     (found ? value.ToString() : "nothing"));
    }
  } else if (command == "until") {
    Expect(w, 6, lineNumber, "until OBJECT Type.field OP VALUE SECONDS");
    float seconds = Number(w[5], lineNumber);
    // The time limit counted in frames: 5 s at 60 fps allows at most 300.
    const int limit = int(std::lround(double(seconds) * fps_));
    bool found = false;
    // The first look comes before any frame, so a condition that already holds costs no game time,
    // and a limit of 0 s tests just once.
    Value value = Read(w[1], w[2], &found, lineNumber);
    int frames = 0;
    // The quit test is needed because Frames does nothing after a quit request, so no later frame
    // could change the value.
    while (!(found && Compare(value, w[3], w[4], lineNumber)) && frames < limit && !world_.quitRequested()) {
      Frames(1);
      ++frames;
      value = Read(w[1], w[2], &found, lineNumber);
    }
    // Tested again because the loop also ends on the limit or a quit; a value reached on the very
    // last frame still counts.
    if (!(found && Compare(value, w[3], w[4], lineNumber))) {
      failed_ = true;
      Log::Write(LogType::Error, "line " + std::to_string(lineNumber) + ": " + w[1] + " " + w[2] + " " +
                                     w[3] + " " + w[4] + " not reached in " + w[5] + " s, found " +
                                     (found ? value.ToString() : "nothing"));
    }
  } else if (command == "soak") {
    Expect(w, 3, lineNumber, "soak SECONDS SEED");
    const float seconds = Number(w[1], lineNumber);
    const int seed = Integer(w[2], lineNumber);
    // The seed is checked while still signed, as the conversion to uint32_t would turn -1 into
    // 4294967295.
    if (!(seconds >= 0) || seed < 0) Bad(lineNumber, "soak takes seconds and a seed of at least 0");
    Soak(seconds, uint32_t(seed), lineNumber);
  } else if (command == "screenshot") {
    Expect(w, 2, lineNumber, "screenshot FILE.png");
    // A picture that cannot be made or written is logged as an error and does not throw, so the
    // script goes on; main still counts the logged error against the run.
    Screenshot(w[1], lineNumber);
  } else {
    Bad(lineNumber, "unknown command " + command);
  }
}

}  // namespace replay
