#pragma once
// The conversation calls its partners (the music, a script that a scene names) by operation name.

#include <string_view>
#include <vector>

#include "engine/core/script_fields.h"

namespace state {

inline Value CallByName(const Ref<Component>& target, std::string_view name,
                        std::vector<Value> arguments = {}) {
  return engine::CallScript(target, name, std::span<const Value>(arguments));
}

}  // namespace state
