#pragma once
// Value: a value of any registered field type, for the places that meet fields by name: messages and
// their argument, scene events, animation keys, the UI and the replay tool.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class EnumInfo;
class Value;

using ValueList = std::vector<Value>;
/// Fields of a record, in declaration order.
using ValueMap = std::vector<std::pair<std::string, Value>>;

/// An enumerator with its type, so that it prints by name.
struct EnumValue {
  const EnumInfo* type = nullptr;
  int value = 0;
  bool operator==(const EnumValue&) const = default;
};

class Value {
 public:
  enum class Kind {
    Null,
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Object,
    Enum,
    List,
    Map
  };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : data_(v) {}
  Value(int v) : data_(v) {}
  Value(float v) : data_(v) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(std::string_view v) : data_(std::string(v)) {}
  Value(Vector2 v) : data_(v) {}
  Value(Vector3 v) : data_(v) {}
  Value(Vector4 v) : data_(v) {}
  Value(Quaternion v) : data_(v) {}
  Value(Color v) : data_(v) {}
  Value(EnumValue v) : data_(v) {}
  template <class T>
  Value(const Ref<T>& v) : data_(ObjectRef(v)) {}
  Value(ValueList v) : data_(std::make_shared<ValueList>(std::move(v))) {}
  Value(ValueMap v) : data_(std::make_shared<ValueMap>(std::move(v))) {}

  Kind kind() const { return Kind(data_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }

  // Checked reads: a value of another kind raises InvalidCastException. Numbers convert between int
  // and float (a float to an int saturates), as script arguments do.
  bool AsBool() const;
  int AsInt() const;
  float AsFloat() const;
  const std::string& AsString() const;
  Vector2 AsVector2() const;
  Vector3 AsVector3() const;
  Vector4 AsVector4() const;
  Quaternion AsQuaternion() const;
  Color AsColor() const;
  ObjectRef AsObject() const;
  EnumValue AsEnum() const;
  const ValueList& AsList() const;
  const ValueMap& AsMap() const;

  /// A field of a map value, or a null value.
  const Value& operator[](std::string_view field) const;

  /// The engine's truth of a value: false for null, false, 0, an empty text or a dead object.
  bool Truthy() const;
  /// The text of a value, as concatenation shows it: floats in their shortest form, objects by name.
  std::string ToString() const;
  /// Equality with numeric promotion: 1 == 1.0. Vectors, quaternions and colours compare within the
  /// engine's tolerance; floats here compare exactly.
  friend bool operator==(const Value& a, const Value& b);

  static const char* KindName(Kind kind);

 private:
  std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Vector4, Quaternion, Color,
               ObjectRef, EnumValue, std::shared_ptr<ValueList>, std::shared_ptr<ValueMap>>
      data_;
};

}  // namespace engine
