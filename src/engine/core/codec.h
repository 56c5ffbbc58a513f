#pragma once
// Codec<T>: how a field of C++ type T is read from a scene file, copied into a clone and seen as a Value.
// One codec serves every field of that type, whatever component declares it.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/list.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"
#include "engine/math/rect.h"
#include "engine/platform/document_fwd.h"

namespace engine {

/// Maps the objects of an original hierarchy onto their clones, so that a clone's inner refs point into it.
class RefRemap {
 public:
  void Add(const Object* original, Object* clone) { map_[original] = clone; }
  template <class T>
  Ref<T> Apply(const Ref<T>& ref) const {
    T* object = ref.Get();
    if (!object) return ref;
    auto it = map_.find(object);
    return it == map_.end() ? ref : Ref<T>(static_cast<T*>(it->second));
  }
  bool empty() const { return map_.empty(); }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

/// What a field needs from the scene loader. Every reader raises DataError with the node's file and line.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual bool ReadBool(const DataNode& node) = 0;
  virtual long long ReadInteger(const DataNode& node) = 0;
  virtual double ReadNumber(const DataNode& node) = 0;
  virtual std::string ReadString(const DataNode& node) = 0;
  /// A list of `count` numbers, for vectors, quaternions, colours and rectangles.
  virtual void ReadNumbers(const DataNode& node, float* out, int minCount, int maxCount) = 0;
  /// A scene object, a component (by path) or an asset (by its path under data/), of type `wanted`.
  virtual ObjectRef ReadObject(const DataNode& node, std::type_index wanted) = 0;
  virtual int ReadEnum(const DataNode& node, std::type_index enumType) = 0;
  /// Calls `item` for each element of a sequence; null gives none.
  virtual void ReadSequence(const DataNode& node, const std::function<void(const DataNode&)>& item) = 0;
  /// A number, truth value, text, list or map, for values whose type the file itself gives.
  virtual Value ReadAny(const DataNode& node) = 0;
  /// Fills a registered record from a map of its fields.
  virtual void ReadRecord(const DataNode& node, void* record, const TypeInfo& type) = 0;
  [[noreturn]] virtual void Fail(const DataNode& node, const std::string& message) = 0;
};

namespace detail {
[[noreturn]] void ThrowBadValue(const Value& value, const char* wanted);
const TypeInfo& RecordTypeOf(std::type_index type, const char* cppName);
const EnumInfo& EnumTypeOf(std::type_index type, const char* cppName);
}  // namespace detail

template <class T>
struct Codec;

template <>
struct Codec<bool> {
  static Value ToValue(bool v) { return v; }
  static void FromValue(const Value& v, bool& out) { out = v.AsBool(); }
  static void Load(const DataNode& n, bool& out, LoadContext& c) { out = c.ReadBool(n); }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Codec<T> {
  static Value ToValue(T v) { return int(v); }
  static void FromValue(const Value& v, T& out) { out = T(v.AsInt()); }
  static void Load(const DataNode& n, T& out, LoadContext& c) { out = T(c.ReadInteger(n)); }
};

template <class T>
requires std::is_floating_point_v<T>
struct Codec<T> {
  static Value ToValue(T v) { return float(v); }
  static void FromValue(const Value& v, T& out) { out = T(v.AsFloat()); }
  static void Load(const DataNode& n, T& out, LoadContext& c) { out = T(c.ReadNumber(n)); }
};

template <>
struct Codec<std::string> {
  static Value ToValue(const std::string& v) { return v; }
  static void FromValue(const Value& v, std::string& out) { out = v.IsNull() ? std::string() : v.AsString(); }
  static void Load(const DataNode& n, std::string& out, LoadContext& c) { out = c.ReadString(n); }
};

/// Only for the arguments of operations called by name: the view lasts as long as the call. It has no
/// Load, so no field can hold one.
template <>
struct Codec<std::string_view> {
  static Value ToValue(std::string_view v) { return v; }
  static void FromValue(const Value& v, std::string_view& out) {
    out = v.IsNull() ? std::string_view() : std::string_view(v.AsString());
  }
};

/// Vectors, quaternions, colours and rectangles are written as lists of numbers.
template <class T, int Count, int MinCount = Count>
struct NumbersCodec {
  static void Load(const DataNode& n, T& out, LoadContext& c) {
    float numbers[Count];
    for (int i = 0; i < Count; ++i) numbers[i] = DefaultComponent(i);
    c.ReadNumbers(n, numbers, MinCount, Count);
    out = Make(numbers);
  }
  static float DefaultComponent(int i) {
    if constexpr (std::is_same_v<T, Color>) return i == 3 ? 1.0f : 0.0f;
    return 0.0f;
  }
  static T Make(const float* f) {
    if constexpr (std::is_same_v<T, Vector2>) return Vector2(f[0], f[1]);
    if constexpr (std::is_same_v<T, Vector3>) return Vector3(f[0], f[1], f[2]);
    if constexpr (std::is_same_v<T, Vector4>) return Vector4(f[0], f[1], f[2], f[3]);
    if constexpr (std::is_same_v<T, Quaternion>) return Quaternion::Euler(f[0], f[1], f[2]);
    if constexpr (std::is_same_v<T, Color>) return Color(f[0], f[1], f[2], f[3]);
    if constexpr (std::is_same_v<T, Rect>) return Rect(f[0], f[1], f[2], f[3]);
  }
};

template <>
struct Codec<Vector2> : NumbersCodec<Vector2, 2> {
  static Value ToValue(Vector2 v) { return v; }
  static void FromValue(const Value& v, Vector2& out) { out = v.AsVector2(); }
};
template <>
struct Codec<Vector3> : NumbersCodec<Vector3, 3> {
  static Value ToValue(Vector3 v) { return v; }
  static void FromValue(const Value& v, Vector3& out) { out = v.AsVector3(); }
};
template <>
struct Codec<Vector4> : NumbersCodec<Vector4, 4> {
  static Value ToValue(Vector4 v) { return v; }
  static void FromValue(const Value& v, Vector4& out) { out = v.AsVector4(); }
};
/// A rotation in a scene file is three Euler angles in degrees.
template <>
struct Codec<Quaternion> : NumbersCodec<Quaternion, 3> {
  static Value ToValue(Quaternion v) { return v; }
  static void FromValue(const Value& v, Quaternion& out) { out = v.AsQuaternion(); }
};
/// A colour is [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct Codec<Color> : NumbersCodec<Color, 4, 3> {
  static Value ToValue(Color v) { return v; }
  static void FromValue(const Value& v, Color& out) { out = v.AsColor(); }
};
/// A rectangle is [x, y, width, height]; as a Value, a Vector4 of the same.
template <>
struct Codec<Rect> : NumbersCodec<Rect, 4> {
  static Value ToValue(Rect v) { return Vector4(v.x, v.y, v.width, v.height); }
  static void FromValue(const Value& v, Rect& out) {
    Vector4 f = v.AsVector4();
    out = Rect(f.x, f.y, f.z, f.w);
  }
};

template <class T>
struct Codec<Ref<T>> {
  static Value ToValue(const Ref<T>& v) { return v; }
  static void FromValue(const Value& v, Ref<T>& out) {
    if (v.IsNull()) return out.Reset();
    out = v.AsObject().template As<T>();
    if (!out && v.AsObject()) detail::ThrowBadValue(v, typeid(T).name());
  }
  static void Load(const DataNode& n, Ref<T>& out, LoadContext& c) {
    out = c.ReadObject(n, typeid(T)).template As<T>();
  }
  static void Remap(Ref<T>& v, const RefRemap& map) { v = map.Apply(v); }
};

template <class T>
struct Codec<List<T>> {
  static Value ToValue(const List<T>& v) {
    ValueList items;
    items.reserve(v.size());
    for (const auto& item : v) items.push_back(Codec<T>::ToValue(item));
    return items;
  }
  static void FromValue(const Value& v, List<T>& out) {
    out.Clear();
    if (v.IsNull()) return;
    for (const Value& item : v.AsList()) {
      T element{};
      Codec<T>::FromValue(item, element);
      out.Add(std::move(element));
    }
  }
  static void Load(const DataNode& n, List<T>& out, LoadContext& c) {
    out.Clear();
    c.ReadSequence(n, [&](const DataNode& item) {
      T element{};
      Codec<T>::Load(item, element, c);
      out.Add(std::move(element));
    });
  }
  static void Remap(List<T>& v, const RefRemap& map) {
    if constexpr (requires(T & t) { Codec<T>::Remap(t, map); })
      for (auto& item : v.vector()) Codec<T>::Remap(item, map);
  }
};

template <class T>
requires std::is_enum_v<T>
struct Codec<T> {
  static const EnumInfo& Info() { return detail::EnumTypeOf(typeid(T), typeid(T).name()); }
  static Value ToValue(T v) { return EnumValue{&Info(), int(v)}; }
  static void FromValue(const Value& v, T& out) {
    if (v.kind() == Value::Kind::Enum) return void(out = T(v.AsEnum().value));
    if (v.kind() == Value::Kind::String) {
      int value = 0;
      if (!Info().ValueOf(v.AsString(), &value)) detail::ThrowBadValue(v, Info().name.c_str());
      return void(out = T(value));
    }
    out = T(v.AsInt());
  }
  static void Load(const DataNode& n, T& out, LoadContext& c) { out = T(c.ReadEnum(n, typeid(T))); }
};

/// Any other class is a record: a plain value type declared with RECORD, seen as a map of its fields.
template <class T>
requires(std::is_class_v<T>&& std::is_default_constructible_v<T>) struct Codec<T> {
  static const TypeInfo& Info() { return detail::RecordTypeOf(typeid(T), typeid(T).name()); }
  static Value ToValue(const T& v) {
    ValueMap fields;
    for (const FieldInfo* field : Info().AllFields()) fields.emplace_back(field->name, field->get(&v));
    return fields;
  }
  static void FromValue(const Value& v, T& out) {
    if (v.IsNull()) return void(out = T{});
    for (const auto& [name, item] : v.AsMap())
      if (const FieldInfo* field = Info().FindField(name)) field->set(&out, item);
  }
  static void Load(const DataNode& n, T& out, LoadContext& c) { c.ReadRecord(n, &out, Info()); }
  static void Remap(T& v, const RefRemap& map) {
    for (const FieldInfo* field : Info().AllFields()) field->copy(&v, &v, map);
  }
};

}  // namespace engine
