#pragma once
// Fields of another subsystem's script read and written by the script's name and the field's name, for
// the few places where the player reaches a script whose type it does not include.

#include <string_view>

#include "engine/script.h"

namespace player {

Value ScriptField(const Ref<Component>& script, std::string_view field);
void SetScriptField(const Ref<Component>& script, std::string_view field, const Value& value);

}  // namespace player
