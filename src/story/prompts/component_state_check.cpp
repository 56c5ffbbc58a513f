#include "story/prompts/component_state_check.h"

#include "engine/core/type_info.h"
#include "player/camera/camera_takeover.h"

namespace story {

namespace {
constexpr std::string_view CreatureSequenceScript = "CreatureSequence";
}  // namespace

void ComponentStateCheck::Start() {
  // An owner whose mode is none of these keeps the kind that was stored.
  if (mode == 3) {
    targetKind = 2;
  } else if (mode == 2) {
    targetKind = 1;
  } else if (mode == 1) {
    targetKind = 0;
  }
  if (targetKind == 1) {
    creature = owner->GetComponent(CreatureSequenceScript);
  } else if (targetKind == 0) {
    takeover = owner->GetComponent<player::CameraTakeover>();
  }
}

void ComponentStateCheck::Update() {
  if (!tapped) return;
  if (targetKind == 0 && takeover) {
    takeover->requestEngage = true;
  } else if (targetKind == 1 && creature) {
    SetScriptField(creature, "tapRequested", true);
  } else {
    return;  // an interactive prop reads the mark itself
  }
  tapped = false;
  Debug::Log("Prompt tap handed to " + owner->name());
}

}  // namespace story

COMPONENT(story::ComponentStateCheck, FIELDS(owner, takeover, creature, tapped, targetKind, mode));
