#pragma once
// The registry of types: what one COMPONENT, RECORD or ENUM declaration tells the engine about a type.
// Scene loading, cloning, messages, events, animation keys, the save store and the replay tool all read it.

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/handlers.h"
#include "engine/core/value.h"

namespace engine {

struct DataNode;
class LoadContext;
class RefRemap;
class TypeInfo;

/// Calls one handler of one object; `argument` points at the handler's one argument, if it has one.
using HandlerCall = void (*)(Object* self, const void* argument);

/// A field, or a property made of a getter and a setter. `self` points at the type that declares it.
struct FieldInfo {
  std::string name;
  const TypeInfo* owner = nullptr;
  std::type_index valueType = typeid(void);
  bool readOnly = false;
  bool isProperty = false;
  std::function<Value(const void* self)> get;
  std::function<void(void* self, const Value&)> set;
  /// Reads the field from a scene or prefab file.
  std::function<void(void* self, const DataNode&, LoadContext&)> load;
  /// Copies the field from `source` into `self` (cloning), pointing inner refs into the clone.
  std::function<void(void* self, const void* source, const RefRemap&)> copy;
};

/// A method that can be called by name: by a message, an event, an animation event or the replay tool.
struct OperationInfo {
  std::string name;
  const TypeInfo* owner = nullptr;
  int parameterCount = 0;
  bool returnsCoroutine = false;
  /// Calls it with the given arguments (extra ones are ignored, missing ones raise ArgumentException).
  std::function<Value(void* self, std::span<const Value> arguments)> invoke;
};

/// The names and values of an enum.
class EnumInfo {
 public:
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const char* NameOf(int value) const;
  bool ValueOf(std::string_view name, int* value) const;
};

class TypeInfo {
 public:
  enum class Kind { Component, GameObject, Asset, Record };

  std::string name;  ///< The script name, as scenes and messages use it: "LampDoor".
  Kind kind = Kind::Component;
  std::type_index cppType = typeid(void);
  const TypeInfo* base = nullptr;  ///< The registered base; null for the engine's roots.
  std::type_index baseType = typeid(void);
  /// Creates a fresh instance; null for abstract types and records.
  Object* (*create)() = nullptr;
  /// Points at the part of `object` that this type declares (for fields and operations).
  void* (*cast)(Object* object) = nullptr;
  /// Records only: creates, copies and destroys a plain value of the type.
  std::function<void*()> newRecord;
  std::function<void(void*)> deleteRecord;

  std::vector<FieldInfo> fields;  ///< Declared here, not inherited.
  std::vector<OperationInfo> operations;
  std::array<HandlerCall, size_t(Handler::Count)> handlers{};  ///< Inherited ones included.
  int scriptOrder = 0;                                         ///< From settings.yaml; lower runs first.

  bool IsA(const TypeInfo* other) const;
  bool HasHandler(Handler handler) const { return handlers[size_t(handler)] != nullptr; }

  /// Looks a field up here and in the bases.
  const FieldInfo* FindField(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
  /// Every field of the type, the bases' first.
  std::vector<const FieldInfo*> AllFields() const;
};

/// Every registered type, by name and by C++ type.
class TypeRegistry {
 public:
  static TypeRegistry& instance();

  // Registration runs while the program starts, in no set order; lookups link each type to its base
  // on first use, once every type is in.
  void Add(TypeInfo* type);
  void AddEnum(std::type_index cppType, EnumInfo* info);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index cppType) const;
  const EnumInfo* FindEnum(std::type_index cppType) const;
  const std::vector<TypeInfo*>& types() const;
};

/// The registered type of T, or nullptr.
template <class T>
const TypeInfo* TypeOf() {
  static const TypeInfo* type = nullptr;
  if (!type) type = TypeRegistry::instance().Find(typeid(T));
  return type;
}

}  // namespace engine
