#pragma once
// Fields of a script read and written by the field's name, for scripts whose partner's type is scene
// data: the scene names the component and the field.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

/// A field that the script's type does not have raises the null-reference error, as a missing script
/// does.
Value ScriptField(const Ref<Component>& script, std::string_view field);
void SetScriptField(const Ref<Component>& script, std::string_view field, const Value& value);

}  // namespace engine
