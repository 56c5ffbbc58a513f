#include "engine/core/script_fields.h"

#include "engine/core/type_info.h"

namespace engine {

namespace {

/// A field the script's type does not have raises the null-reference error, as a missing script does.
const FieldInfo& FieldOf(const Ref<Component>& script, std::string_view field) {
  const FieldInfo* info = script->type()->FindField(field);
  if (!info) detail::ThrowNullReference(field.data());
  return *info;
}

}  // namespace

Value ScriptField(const Ref<Component>& script, std::string_view field) {
  const FieldInfo& info = FieldOf(script, field);
  return info.get(info.owner->cast(script.Get()));
}

void SetScriptField(const Ref<Component>& script, std::string_view field, const Value& value) {
  const FieldInfo& info = FieldOf(script, field);
  info.set(info.owner->cast(script.Get()), value);
}

}  // namespace engine
