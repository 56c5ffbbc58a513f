#pragma once
// The player reaches a few scripts of other subsystems whose types it does not include by field name.

#include "engine/core/script_fields.h"

namespace player {

using engine::ScriptField;
using engine::SetScriptField;

}  // namespace player
