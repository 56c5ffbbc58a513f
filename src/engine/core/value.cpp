/*
 * Reads, prints and compares a Value, whose kind is the index of the alternative held in data_.
 * The typed reads try the exact kind first, then the few kinds they convert from, and end in
 * Mismatch, which throws. ToString recurses through lists and records, and Mismatch uses it to
 * show the offending value. Equality works through kinds in a fixed order: numbers, enums,
 * objects, then values of one kind.
 */
#include "engine/core/value.h"

#include <cmath>

#include "engine/core/type_info.h"
#include "engine/math/format.h"
#include "engine/math/mathf.h"

namespace engine {

namespace detail {
[[noreturn]] void ThrowBadValue(const Value& value, const char* wanted);
}

namespace {
// Being noreturn, it lets the typed reads end on this call without a return statement. Reading
// Value("door") as an int gives "Expected int, got string door"; for a null the value's text is
// left out, so "null" appears once.
[[noreturn]] void Mismatch(const Value& value, const char* wanted) {
  throw InvalidCastException(std::string("Expected ") + wanted + ", got " + Value::KindName(value.kind()) +
                             (value.IsNull() ? "" : " " + value.ToString()));
}
}  // namespace

// kind() casts the variant's index, so Kind must list its names in the order of the variant's
// alternatives. A new kind needs the same place in both and a name here; a number outside the enum
// falls through to "?".
const char* Value::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "bool";
    case Kind::Int:
      return "int";
    case Kind::Float:
      return "float";
    case Kind::String:
      return "string";
    case Kind::Vector2:
      return "Vector2";
    case Kind::Vector3:
      return "Vector3";
    case Kind::Vector4:
      return "Vector4";
    case Kind::Quaternion:
      return "Quaternion";
    case Kind::Color:
      return "Color";
    case Kind::Object:
      return "object";
    case Kind::Enum:
      return "enum";
    case Kind::List:
      return "list";
    case Kind::Map:
      return "record";
  }
  return "?";
}

// A float is not accepted here: Value(0.5f).AsBool() throws, while Truthy answers true for it.
bool Value::AsBool() const {
  if (auto* v = std::get_if<bool>(&data_)) return *v;
  if (auto* v = std::get_if<int>(&data_)) return *v != 0;
  Mismatch(*this, "bool");
}

// Takes more kinds than AsFloat does: a bool gives 1 or 0 and an enum its number. Text is not
// parsed, so Value("3").AsInt() throws.
int Value::AsInt() const {
  if (auto* v = std::get_if<int>(&data_)) return *v;
  if (auto* v = std::get_if<float>(&data_)) return Mathf::ToInt(*v);
  if (auto* v = std::get_if<bool>(&data_)) return *v ? 1 : 0;
  if (auto* v = std::get_if<EnumValue>(&data_)) return v->value;
  Mismatch(*this, "int");
}

float Value::AsFloat() const {
  if (auto* v = std::get_if<float>(&data_)) return *v;
  if (auto* v = std::get_if<int>(&data_)) return float(*v);
  Mismatch(*this, "float");
}

// The reference points into this Value and lasts until the Value is assigned or destroyed. Other
// kinds throw; ToString is the call that turns them into text.
const std::string& Value::AsString() const {
  if (auto* v = std::get_if<std::string>(&data_)) return *v;
  Mismatch(*this, "string");
}

// Drops z from a Vector3: (1, 2, 3) reads as (1, 2). AsVector3 fills z with 0, so going through a
// Vector2 and back gives (1, 2, 0).
Vector2 Value::AsVector2() const {
  if (auto* v = std::get_if<Vector2>(&data_)) return *v;
  if (auto* v = std::get_if<Vector3>(&data_)) return Vector2(v->x, v->y);
  Mismatch(*this, "Vector2");
}

Vector3 Value::AsVector3() const {
  if (auto* v = std::get_if<Vector3>(&data_)) return *v;
  if (auto* v = std::get_if<Vector2>(&data_)) return Vector3(v->x, v->y, 0);
  Mismatch(*this, "Vector3");
}

Vector4 Value::AsVector4() const {
  if (auto* v = std::get_if<Vector4>(&data_)) return *v;
  if (auto* v = std::get_if<Color>(&data_)) return Vector4(v->r, v->g, v->b, v->a);
  Mismatch(*this, "Vector4");
}

// A Vector3 is taken as Euler angles in degrees. A Vector4 throws, although it also has four
// parts.
Quaternion Value::AsQuaternion() const {
  if (auto* v = std::get_if<Quaternion>(&data_)) return *v;
  if (auto* v = std::get_if<Vector3>(&data_)) return Quaternion::Euler(*v);
  Mismatch(*this, "Quaternion");
}

Color Value::AsColor() const {
  if (auto* v = std::get_if<Color>(&data_)) return *v;
  if (auto* v = std::get_if<Vector4>(&data_)) return Color(v->x, v->y, v->z, v->w);
  Mismatch(*this, "Color");
}

// Null reads as an empty ref instead of throwing, so a caller can take an unset object field
// without testing it first.
ObjectRef Value::AsObject() const {
  if (auto* v = std::get_if<ObjectRef>(&data_)) return *v;
  if (IsNull()) return {};
  Mismatch(*this, "object");
}

EnumValue Value::AsEnum() const {
  if (auto* v = std::get_if<EnumValue>(&data_)) return *v;
  Mismatch(*this, "enum");
}

// Copies of a Value share one list through the shared_ptr, so the reference lasts as long as some
// copy still holds that list.
const ValueList& Value::AsList() const {
  if (auto* v = std::get_if<std::shared_ptr<ValueList>>(&data_)) return **v;
  Mismatch(*this, "list");
}

const ValueMap& Value::AsMap() const {
  if (auto* v = std::get_if<std::shared_ptr<ValueMap>>(&data_)) return **v;
  Mismatch(*this, "record");
}

const Value& Value::operator[](std::string_view field) const {
  // Static, so that the reference returned for a missing field outlives the call. Lookups can be
  // chained: value["a"]["b"] gives null when "a" is missing or is not a record.
  static const Value none;
  if (auto* v = std::get_if<std::shared_ptr<ValueMap>>(&data_))
    for (const auto& [name, item] : **v)
      if (name == field) return item;
  return none;
}

bool Value::Truthy() const {
  switch (kind()) {
    case Kind::Null:
      return false;
    case Kind::Bool:
      return std::get<bool>(data_);
    case Kind::Int:
      return std::get<int>(data_) != 0;
    case Kind::Float:
      return std::get<float>(data_) != 0;
    case Kind::String:
      return !std::get<std::string>(data_).empty();
    case Kind::Object:
      return bool(std::get<ObjectRef>(data_));
    // Vectors, quaternions, colours, enums, lists and records are true whatever they hold: an
    // empty list and an enumerator of value 0 included.
    default:
      return true;
  }
}

std::string Value::ToString() const {
  auto f = [](float v) { return FormatFloat(v); };
  switch (kind()) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return std::get<bool>(data_) ? "True" : "False";
    case Kind::Int:
      return std::to_string(std::get<int>(data_));
    case Kind::Float:
      return f(std::get<float>(data_));
    case Kind::String:
      return std::get<std::string>(data_);
    case Kind::Vector2: {
      Vector2 v = std::get<Vector2>(data_);
      return "(" + f(v.x) + ", " + f(v.y) + ")";
    }
    case Kind::Vector3: {
      Vector3 v = std::get<Vector3>(data_);
      return "(" + f(v.x) + ", " + f(v.y) + ", " + f(v.z) + ")";
    }
    case Kind::Vector4: {
      Vector4 v = std::get<Vector4>(data_);
      return "(" + f(v.x) + ", " + f(v.y) + ", " + f(v.z) + ", " + f(v.w) + ")";
    }
    case Kind::Quaternion: {
      Quaternion q = std::get<Quaternion>(data_);
      return "(" + f(q.x) + ", " + f(q.y) + ", " + f(q.z) + ", " + f(q.w) + ")";
    }
    case Kind::Color: {
      Color c = std::get<Color>(data_);
      return "RGBA(" + f(c.r) + ", " + f(c.g) + ", " + f(c.b) + ", " + f(c.a) + ")";
    }
    case Kind::Object: {
      const Object* object = std::get<ObjectRef>(data_).Get();
      return object ? object->name() : "null";
    }
    case Kind::Enum: {
      EnumValue e = std::get<EnumValue>(data_);
      // A number without a name in the enum, or an EnumValue without a type, prints as the number.
      const char* name = e.type ? e.type->NameOf(e.value) : nullptr;
      return name ? name : std::to_string(e.value);
    }
    case Kind::List: {
      std::string text = "[";
      // The opening bracket is one character, so a longer text means that something was already
      // added and a comma is due. Strings go in without quotes: a list of 1 and "a" prints as [1,
      // a].
      for (const Value& item : AsList()) text += (text.size() > 1 ? ", " : "") + item.ToString();
      return text + "]";
    }
    case Kind::Map: {
      std::string text = "{";
      for (const auto& [name, item] : AsMap())
        text += (text.size() > 1 ? ", " : "") + name + ": " + item.ToString();
      return text + "}";
    }
  }
  return "?";
}

bool operator==(const Value& a, const Value& b) {
  using Kind = Value::Kind;
  if (a.IsNumber() && b.IsNumber()) {
    // Two ints are compared as ints because a float holds whole numbers exactly only up to
    // 16777216; through AsFloat, 16777217 would equal it.
    if (a.kind() == Kind::Int && b.kind() == Kind::Int) return a.AsInt() == b.AsInt();
    return double(a.AsFloat()) == double(b.AsFloat());
  }
  // An enum equals an int, or another enum, by number alone, without a look at the enum types.
  // Against a string it is compared by its printed name.
  if (a.kind() == Kind::Enum || b.kind() == Kind::Enum) {
    if ((a.kind() == Kind::Enum || a.kind() == Kind::Int) &&
        (b.kind() == Kind::Enum || b.kind() == Kind::Int))
      return a.AsInt() == b.AsInt();
    if (a.kind() == Kind::String || b.kind() == Kind::String) return a.ToString() == b.ToString();
    return false;
  }
  if (a.kind() == Kind::Object || b.kind() == Kind::Object) {
    // A dead object equals null, as it does for refs.
    if (a.IsNull() || b.IsNull()) return !(a.IsNull() ? b : a).Truthy();
    if (a.kind() != b.kind()) return false;
    return a.AsObject() == b.AsObject();
  }
  if (a.kind() != b.kind()) return false;
  // Lists compare item by item through this same operator, so [1] equals [1.0]. Records compare as
  // ordered pairs, so the same fields in another order are unequal.
  switch (a.kind()) {
    case Kind::List:
      return a.AsList() == b.AsList();
    case Kind::Map:
      return a.AsMap() == b.AsMap();
    default:
      return a.data_ == b.data_;
  }
}

}  // namespace engine
