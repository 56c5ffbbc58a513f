#pragma once
// How story scripts reach the player and the scripts of other objects: the player script on PlayerObject,
// a message to a script found on a named object, and the registered fields and operations of partner
// scripts whose types live in other folders (reached by name, as scene data reaches them).

#include <string_view>

#include "engine/core/errors.h"
#include "engine/core/type_info.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "story/event_conventions.h"

namespace story {

inline bool IsNamed(const Ref<GameObject>& object, std::string_view name) { return object->name() == name; }

/// A registered field of a partner script; a field its type lacks raises the null-reference error.
inline const FieldInfo& PartnerField(const Ref<Component>& script, std::string_view field) {
  const FieldInfo* info = script->type()->FindField(field);
  if (!info) throw NullReferenceException(std::string(field) + " is not a field of " + script->name());
  return *info;
}
inline Value GetPartner(const Ref<Component>& script, std::string_view field) {
  const FieldInfo& info = PartnerField(script, field);
  return info.get(info.owner->cast(script.Get()));
}
inline void SetPartner(const Ref<Component>& script, std::string_view field, const Value& value) {
  const FieldInfo& info = PartnerField(script, field);
  info.set(info.owner->cast(script.Get()), value);
}
/// Runs a registered operation of a partner script and returns its result (a coroutine operation returns
/// its coroutine, not yet started).
inline Value CallPartner(const Ref<Component>& script, std::string_view operation,
                         std::vector<Value> arguments = {}) {
  Component* self = script.Get();
  if (!self) throw NullReferenceException("no script to call " + std::string(operation) + " on");
  const OperationInfo* info = self->type()->FindOperation(operation);
  if (!info) throw NullReferenceException(std::string(operation) + " is not an operation of " + self->name());
  return info->invoke(info->owner->cast(self), arguments);
}

}  // namespace story
