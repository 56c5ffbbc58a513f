#pragma once
// Properties of the engine's static classes seen by name ("Time.timeScale"), for the replay tool.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace engine {

struct StaticProperty {
  std::function<Value()> get;
  std::function<void(const Value&)> set;  ///< Empty for a read-only one.
};

/// Registers "Class.property" when the program starts.
struct StaticPropertyRegistration {
  StaticPropertyRegistration(std::string name, StaticProperty property);
};

const StaticProperty* FindStaticProperty(std::string_view name);

}  // namespace engine
