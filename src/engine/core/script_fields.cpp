/*
 * Reaches a script's fields and operations by name through its type record. Each call first turns
 * the reference into a component or throws, then looks the name up, then hands the registered
 * accessor a pointer cast to the type that owns the member.
 */
#include "engine/core/script_fields.h"

#include <string>

#include "engine/core/errors.h"
#include "engine/core/type_info.h"

namespace engine {

namespace {

Component& Script(const Ref<Component>& script, std::string_view member) {
  if (!script) throw NullReferenceException("no script to reach " + std::string(member) + " of");
  return *script.Get();
}

const FieldInfo& FieldOf(Component& script, std::string_view field) {
  const FieldInfo* info = script.type()->FindField(field);
  if (!info) throw InvalidOperationException(script.type()->name + " has no field " + std::string(field));
  return *info;
}

}  // namespace

Value ScriptField(const Ref<Component>& script, std::string_view field) {
  Component& self = Script(script, field);
  const FieldInfo& info = FieldOf(self, field);
  // The accessor works on the type that declares the field, which info.owner names, so the plain
  // Component pointer has to go through that type's cast first.
  return info.get(info.owner->cast(&self));
}

void SetScriptField(const Ref<Component>& script, std::string_view field, const Value& value) {
  Component& self = Script(script, field);
  const FieldInfo& info = FieldOf(self, field);
  info.set(info.owner->cast(&self), value);
}

Value CallScript(const Ref<Component>& script, std::string_view operation, std::span<const Value> arguments) {
  Component& self = Script(script, operation);
  const OperationInfo* info = self.type()->FindOperation(operation);
  if (!info)
    throw InvalidOperationException(self.type()->name + " has no operation " + std::string(operation));
  return info->invoke(info->owner->cast(&self), arguments);
}

}  // namespace engine
