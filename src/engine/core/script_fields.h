#pragma once
// Fields and operations of a script reached by their registered names, as scenes, messages and replays
// reach them: for partners whose type is scene data (the scene names the component and the field) and
// for scripts of other subsystems whose types a caller does not include.

#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

/// A missing script raises the null-reference error; a field or operation that its type does not have
/// raises the invalid-operation error.
Value ScriptField(const Ref<Component>& script, std::string_view field);
void SetScriptField(const Ref<Component>& script, std::string_view field, const Value& value);
Value CallScript(const Ref<Component>& script, std::string_view operation, std::span<const Value> arguments);
inline Value CallScript(const Ref<Component>& script, std::string_view operation,
                        std::initializer_list<Value> arguments = {}) {
  return CallScript(script, operation, std::span<const Value>(arguments.begin(), arguments.size()));
}

}  // namespace engine
