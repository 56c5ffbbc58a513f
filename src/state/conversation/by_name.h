#pragma once
// Calls to partners of the conversation by their registered operation names, the way a message reaches
// a script: the music, and a script that a scene names.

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

}  // namespace state
