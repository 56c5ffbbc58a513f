#pragma once
// A script's fields and operations by name, for tests of scripts whose classes live in their .cpp alone.
// An unknown name fails the test at once; so does a script that the object lacks.

#include <initializer_list>
#include <string_view>

#include "engine/core/type_info.h"
#include "engine/script.h"

namespace test_support {

engine::Value GetField(const engine::Ref<engine::Component>& script, std::string_view field);
void SetField(const engine::Ref<engine::Component>& script, std::string_view field,
              const engine::Value& value);
/// Runs an operation as a message or a UI event would, and gives back what it returned.
engine::Value Call(const engine::Ref<engine::Component>& script, std::string_view operation,
                   std::initializer_list<engine::Value> arguments = {});

/// The same for the script that `object` carries under the registered name `script`, as scenes name it.
engine::Value GetField(const engine::Ref<engine::GameObject>& object, std::string_view script,
                       std::string_view field);
void SetField(const engine::Ref<engine::GameObject>& object, std::string_view script, std::string_view field,
              const engine::Value& value);
engine::Value Call(const engine::Ref<engine::GameObject>& object, std::string_view script,
                   std::string_view operation, std::initializer_list<engine::Value> arguments = {});

}  // namespace test_support
