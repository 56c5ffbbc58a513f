/*
 * Reaches a script's fields and operations through its registered type: the name is looked up, the
 * script is cast to the member's owner type, and the accessor runs on that pointer. The overloads
 * that take an object find its script first, then go through the same three functions. A failed
 * lookup both records a test failure and throws, so no accessor runs for a member that was not
 * found.
 */
#include "support/script_access.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

namespace {

// Never returns, which is why callers use their pointer after it without a second check. A null
// script also ends here and is named "a missing script".
[[noreturn]] void Unknown(const engine::Ref<engine::Component>& script, std::string_view what,
                          std::string_view name) {
  const std::string message = "no " + std::string(what) + " " + std::string(name) + " on " +
                              (script ? std::string(script->type()->name) : std::string("a missing script"));
  // ADD_FAILURE alone would let the test run on; the throw stops the caller, and the failure stays
  // recorded even if something catches the exception.
  ADD_FAILURE() << message;
  throw std::logic_error(message);
}

const engine::FieldInfo& FieldOf(const engine::Ref<engine::Component>& script, std::string_view field) {
  const engine::FieldInfo* info = script ? script->type()->FindField(field) : nullptr;
  if (!info) Unknown(script, "field", field);
  return *info;
}

engine::Ref<engine::Component> ScriptOn(const engine::Ref<engine::GameObject>& object,
                                        std::string_view script) {
  const engine::Ref<engine::Component> component = object->GetComponent(script);
  if (!component) {
    const std::string message = "no script " + std::string(script) + " on " + object->name();
    ADD_FAILURE() << message;
    throw std::logic_error(message);
  }
  return component;
}

}  // namespace

engine::Value GetField(const engine::Ref<engine::Component>& script, std::string_view field) {
  const engine::FieldInfo& info = FieldOf(script, field);
  // The script is held as a plain Component, so its pointer goes through the owner type's cast
  // before the accessor may use it.
  return info.get(info.owner->cast(script.Get()));
}

void SetField(const engine::Ref<engine::Component>& script, std::string_view field,
              const engine::Value& value) {
  const engine::FieldInfo& info = FieldOf(script, field);
  info.set(info.owner->cast(script.Get()), value);
}

engine::Value Call(const engine::Ref<engine::Component>& script, std::string_view operation,
                   std::initializer_list<engine::Value> arguments) {
  const engine::OperationInfo* info = script ? script->type()->FindOperation(operation) : nullptr;
  if (!info) Unknown(script, "operation", operation);
  // Copies the arguments into a vector that lives until the operation has returned.
  const std::vector<engine::Value> values(arguments);
  return info->invoke(info->owner->cast(script.Get()), values);
}

engine::Value GetField(const engine::Ref<engine::GameObject>& object, std::string_view script,
                       std::string_view field) {
  return GetField(ScriptOn(object, script), field);
}

void SetField(const engine::Ref<engine::GameObject>& object, std::string_view script, std::string_view field,
              const engine::Value& value) {
  SetField(ScriptOn(object, script), field, value);
}

engine::Value Call(const engine::Ref<engine::GameObject>& object, std::string_view script,
                   std::string_view operation, std::initializer_list<engine::Value> arguments) {
  return Call(ScriptOn(object, script), operation, arguments);
}

}  // namespace test_support
