#pragma once
// The puzzles reach partner scripts that any script offering the names may stand in for by field and
// operation name.

#include <initializer_list>
#include <string_view>

#include "engine/core/script_fields.h"

namespace input {

inline Value GetByName(const Ref<Component>& script, std::string_view field) {
  return engine::ScriptField(script, field);
}
inline void SetByName(const Ref<Component>& script, std::string_view field, const Value& value) {
  engine::SetScriptField(script, field, value);
}
inline Value CallByName(const Ref<Component>& script, std::string_view operation,
                        std::initializer_list<Value> arguments = {}) {
  return engine::CallScript(script, operation, arguments);
}

}  // namespace input
