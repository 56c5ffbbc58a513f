#include "save/toolkit/scene_members.h"

#include <array>

#include "engine/core/type_info.h"
#include "save/format/entry.h"
#include "save/types/object_serializer.h"

namespace save {

using engine::Value;

namespace {

/// A serializer by its full name, or by the script name of the engine class it serves.
const SaveTypeSerializer* SerializerNamed(std::string_view name) {
  if (const SaveTypeSerializer* serializer = SaveTypeManager::GetSerializerByName(name)) return serializer;
  if (const engine::TypeInfo* type = engine::TypeRegistry::instance().Find(name))
    return SaveTypeManager::GetSerializerForObjectType(type->cppType);
  return nullptr;
}

/// The arguments between the outer angle brackets, split at top-level commas.
std::vector<std::string_view> GenericArguments(std::string_view arguments) {
  std::vector<std::string_view> pieces;
  int depth = 0;
  std::size_t from = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == '<') ++depth;
    if (arguments[i] == '>') --depth;
    if (arguments[i] == ',' && depth == 0) {
      pieces.push_back(arguments.substr(from, i - from));
      from = i + 1;
    }
  }
  pieces.push_back(arguments.substr(from));
  for (std::string_view& piece : pieces) {
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  }
  return pieces;
}

constexpr std::pair<std::string_view, std::uint8_t> kGenericKinds[] = {
    {"Dictionary", SaveKind::kDictionary}, {"List", SaveKind::kList},   {"HashSet", SaveKind::kHashSet},
    {"Queue", SaveKind::kQueue},           {"Stack", SaveKind::kStack},
};

/// The parts of the engine's small values, by name, as indices into their numbers.
int PartOf(Value::Kind kind, std::string_view name) {
  static constexpr std::array<std::string_view, 4> kVector = {"x", "y", "z", "w"};
  static constexpr std::array<std::string_view, 4> kColour = {"r", "g", "b", "a"};
  int count = 0;
  const std::array<std::string_view, 4>* names = &kVector;
  switch (kind) {
    case Value::Kind::Vector2:
      count = 2;
      break;
    case Value::Kind::Vector3:
      count = 3;
      break;
    case Value::Kind::Vector4:
    case Value::Kind::Quaternion:
      count = 4;
      break;
    case Value::Kind::Color:
      count = 4;
      names = &kColour;
      break;
    default:
      return -1;
  }
  for (int i = 0; i < count; ++i)
    if ((*names)[std::size_t(i)] == name) return i;
  return -1;
}

std::array<float, 4> NumbersOf(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Vector2: {
      const engine::Vector2 v = value.AsVector2();
      return {v.x, v.y, 0, 0};
    }
    case Value::Kind::Vector3: {
      const engine::Vector3 v = value.AsVector3();
      return {v.x, v.y, v.z, 0};
    }
    case Value::Kind::Vector4: {
      const engine::Vector4 v = value.AsVector4();
      return {v.x, v.y, v.z, v.w};
    }
    case Value::Kind::Quaternion: {
      const engine::Quaternion q = value.AsQuaternion();
      return {q.x, q.y, q.z, q.w};
    }
    default: {
      const engine::Color c = value.AsColor();
      return {c.r, c.g, c.b, c.a};
    }
  }
}

Value WithNumbers(Value::Kind kind, const std::array<float, 4>& n) {
  switch (kind) {
    case Value::Kind::Vector2:
      return engine::Vector2(n[0], n[1]);
    case Value::Kind::Vector3:
      return engine::Vector3(n[0], n[1], n[2]);
    case Value::Kind::Vector4:
      return engine::Vector4(n[0], n[1], n[2], n[3]);
    case Value::Kind::Quaternion:
      return engine::Quaternion(n[0], n[1], n[2], n[3]);
    default:
      return engine::Color(n[0], n[1], n[2], n[3]);
  }
}

/// The field or property of an object's registered type, with the part of the object that declares it.
const engine::FieldInfo* FieldOf(engine::Object& object, std::string_view name, bool isProperty,
                                 void** self) {
  const engine::TypeInfo* type = object.type();
  if (!type) return nullptr;
  const engine::FieldInfo* field = type->FindField(name);
  if (!field || field->isProperty != isProperty || !field->owner || !field->owner->cast) return nullptr;
  *self = field->owner->cast(&object);
  return field;
}

}  // namespace

SaveMemberType ParseMemberType(std::string_view typeName) {
  SaveMemberType type;
  if (typeName.ends_with("[]")) {
    type.kind = SaveKind::kArray;
    type.first = SerializerNamed(typeName.substr(0, typeName.size() - 2));
    return type;
  }
  const std::size_t open = typeName.find('<');
  if (open == std::string_view::npos || !typeName.ends_with(">")) {
    type.first = SerializerNamed(typeName);
    return type;
  }
  const std::vector<std::string_view> arguments =
      GenericArguments(typeName.substr(open + 1, typeName.size() - open - 2));
  type.genericArguments = int(arguments.size());
  for (const auto& [definition, kind] : kGenericKinds)
    if (typeName.substr(0, open) == definition) type.kind = kind;
  type.first = SerializerNamed(arguments[0]);
  if (arguments.size() >= 2) type.second = SerializerNamed(arguments[1]);
  return type;
}

std::optional<Value> GetMemberValue(const Value& holder, std::string_view name, bool isProperty) {
  switch (holder.kind()) {
    case Value::Kind::Object: {
      engine::Object* object = holder.AsObject().Get();
      void* self = nullptr;
      const engine::FieldInfo* field = object ? FieldOf(*object, name, isProperty, &self) : nullptr;
      if (!field) return std::nullopt;
      return field->get(self);
    }
    case Value::Kind::Map:
      for (const auto& [field, value] : holder.AsMap())
        if (field == name) return value;
      return std::nullopt;
    default: {
      const int part = PartOf(holder.kind(), name);
      if (part < 0 || isProperty) return std::nullopt;
      return Value(NumbersOf(holder)[std::size_t(part)]);
    }
  }
}

bool SetMemberValue(Value& holder, std::string_view name, bool isProperty, const Value& value) {
  switch (holder.kind()) {
    case Value::Kind::Object: {
      engine::Object* object = holder.AsObject().Get();
      void* self = nullptr;
      const engine::FieldInfo* field = object ? FieldOf(*object, name, isProperty, &self) : nullptr;
      if (!field || field->readOnly) return false;
      field->set(self, value);
      return true;
    }
    case Value::Kind::Map: {
      engine::ValueMap fields = holder.AsMap();
      for (auto& [field, held] : fields) {
        if (field != name) continue;
        held = value;
        holder = Value(std::move(fields));
        return true;
      }
      return false;
    }
    default: {
      const int part = PartOf(holder.kind(), name);
      if (part < 0 || isProperty) return false;
      std::array<float, 4> numbers = NumbersOf(holder);
      numbers[std::size_t(part)] = value.AsFloat();
      holder = WithNumbers(holder.kind(), numbers);
      return true;
    }
  }
}

}  // namespace save
