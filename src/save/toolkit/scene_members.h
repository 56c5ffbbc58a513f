#pragma once
// Members by name, for the scene save: the fields and properties of components, as their types declare
// them to the engine, and the parts of the engine's small values (x of a vector, r of a colour) and of
// records. A member's value is an engine::Value, as scripts' fields show it.

#include <optional>
#include <string_view>

#include "engine/core/value.h"
#include "save/toolkit/scene_save.h"

namespace save {

/// Takes a type name apart; a name that no serializer serves gives none.
SaveMemberType ParseMemberType(std::string_view typeName);

/// The member's current value; nothing when the holder has no such member. `isProperty` must match
/// what the member is: a field of the type, or a property with a getter.
std::optional<engine::Value> GetMemberValue(const engine::Value& holder, std::string_view name,
                                            bool isProperty);
/// Sets the member; false when the holder has no such member or it cannot be written.
bool SetMemberValue(engine::Value& holder, std::string_view name, bool isProperty,
                    const engine::Value& value);

}  // namespace save
