#pragma once
// Calls to partners of the conversation by their registered operation names: the text table, the player
// script, the item bar and the music, each reached the way a message reaches a script.

#include <string_view>
#include <vector>

#include "engine/core/codec.h"
#include "engine/core/type_info.h"
#include "engine/script.h"

namespace state {

/// Runs the operation `name` of `target` and returns its result. A missing target raises the
/// null-reference error, a missing operation the invalid-operation error.
inline Value CallByName(const Ref<Component>& target, std::string_view name,
                        std::vector<Value> arguments = {}) {
  Component* self = target.Get();
  if (!self) throw NullReferenceException("no object to call " + std::string(name) + " on");
  const OperationInfo* operation = self->type() ? self->type()->FindOperation(name) : nullptr;
  if (!operation)
    throw InvalidOperationException(std::string(name) + " is not an operation of " + self->name());
  return operation->invoke(operation->owner->cast(self), arguments);
}

/// The first script of `object` that has the operation `name`, or none.
inline Ref<Component> FindScriptWith(const Ref<GameObject>& object, std::string_view name) {
  for (Component* component : object->components()) {
    if (component->type() && component->type()->FindOperation(name)) return Ref<Component>(component);
  }
  return nullptr;
}

/// The lines of one entry of the text table in the current language.
inline List<std::string> FindEntry(const Ref<Component>& textTable, const std::string& entryName) {
  List<std::string> lines;
  Codec<List<std::string>>::FromValue(CallByName(textTable, "FindEntry", {Value(entryName)}), lines);
  return lines;
}

}  // namespace state
