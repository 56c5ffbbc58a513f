#pragma once
// How story scripts reach the player and the scripts of other objects: the player script on PlayerObject
// and a message to a script found on a named object. Partner scripts whose types live in other folders
// are reached by field and operation name, as scene data reaches them (ScriptField, SetScriptField,
// CallScript).

#include <string_view>

#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"
#include "story/event_conventions.h"

namespace story {

inline bool IsNamed(const Ref<GameObject>& object, std::string_view name) { return object->name() == name; }

}  // namespace story
