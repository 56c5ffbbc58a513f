#pragma once
// Fields and operations of a partner script reached by their registered names, the way scenes and
// messages reach them: for partners that any script offering those names may stand in for, and for
// those whose types have no header of their own.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/type_info.h"
#include "engine/script.h"

namespace input {

/// The field `field` of `script`; a missing script raises the null-reference error, a missing field the
/// invalid-operation error.
inline const FieldInfo& FieldOf(const Ref<Component>& script, std::string_view field) {
  if (!script) throw NullReferenceException("no script to read " + std::string(field) + " of");
  const FieldInfo* info = script->type()->FindField(field);
  if (!info) throw InvalidOperationException(script->type()->name + " has no field " + std::string(field));
  return *info;
}

inline Value GetByName(const Ref<Component>& script, std::string_view field) {
  return FieldOf(script, field).get(script->type()->cast(script.Get()));
}

inline void SetByName(const Ref<Component>& script, std::string_view field, const Value& value) {
  FieldOf(script, field).set(script->type()->cast(script.Get()), value);
}

inline Value CallByName(const Ref<Component>& script, std::string_view operation,
                        std::initializer_list<Value> arguments = {}) {
  if (!script) throw NullReferenceException("no script to call " + std::string(operation) + " on");
  const OperationInfo* info = script->type()->FindOperation(operation);
  if (!info)
    throw InvalidOperationException(script->type()->name + " has no operation " + std::string(operation));
  return info->invoke(script->type()->cast(script.Get()),
                      std::span<const Value>(arguments.begin(), arguments.size()));
}

}  // namespace input
