#pragma once
// The player object as these tests need it: the player script's fields, its progress store, none of
// its behaviour. The player's own handlers are kept out of reach, so only the script under test runs.

#include "engine/core/type_info.h"
#include "engine/script.h"
#include "player/camera/camera_takeover.h"
#include "player/player_controller.h"

namespace state_test {

class ScenePlayer : public player::PlayerController {
 private:
  using PlayerController::Awake;
  using PlayerController::FixedUpdate;
  using PlayerController::OnCollisionEnter;
  using PlayerController::OnCollisionExit;
  using PlayerController::OnTriggerEnter;
  using PlayerController::OnTriggerExit;
  using PlayerController::OnTriggerStay;
  using PlayerController::Start;
  using PlayerController::Update;
};

/// The shared input state and the player's prompts, as the player finds them: fields only.
class SceneInput : public input::InputState {};
class ScenePrompts : public input::ControlPrompts {
 private:
  using ControlPrompts::Start;
  using ControlPrompts::Update;
};
/// The conversation viewer, as the exit door sees it: closing its options is all it does here.
class SceneViewer : public screens::GuiTextOverlay {
 private:
  using GuiTextOverlay::OnGUI;
  using GuiTextOverlay::Start;
  using GuiTextOverlay::Update;
};
/// The player figure's script, as far as the messages it is sent: a new ground and a skin refresh.
class CharacterFeedback : public MonoBehaviour {
 public:
  int groundChanges = 0;
  int skinRefreshes = 0;
  int checkpointNotices = 0;
  int oneShots = 0;
  void ChooseStepClip() { ++groundChanges; }
  void PlayOneShotAnimation() { ++oneShots; }
  void ApplySkin() { ++skinRefreshes; }
  void ApplyAttachments() { ++checkpointNotices; }
};
/// A camera takeover zone, as far as its engaged flag.
class SceneTakeover : public player::CameraTakeover {
 private:
  using CameraTakeover::Awake;
  using CameraTakeover::OnTriggerEnter;
  using CameraTakeover::OnTriggerExit;
  using CameraTakeover::Start;
  using CameraTakeover::Update;
};
/// A music object's crossfader, without its fades.
class SceneMusic : public presentation::MusicCrossfader {
 private:
  using MusicCrossfader::Start;
  using MusicCrossfader::Update;
};

/// What the player's Awake finds: the shared input state on InputObject (when given) and its own prompts.
/// Scene data cannot name them, as their scripts stand in for the real ones.
inline void FindPlayerInputs(const Ref<GameObject>& playerObject, const Ref<GameObject>& inputObject = {}) {
  const Ref<player::PlayerController> player = playerObject->GetComponent<player::PlayerController>();
  player->controlPrompts = playerObject->GetComponent<input::ControlPrompts>();
  if (inputObject) player->inputState = inputObject->GetComponent<input::InputState>();
}

/// A scene's player and store, to be placed first in a test scene's object list.
inline constexpr const char* kPlayerObjects = R"(
  - name: StoreObject
    components: [{ProgressStore: {}}]
  - name: PlayerObject
    position: [0, 1, 0]
    components: [{ScenePlayer: {store: StoreObject}}]
)";

}  // namespace state_test

namespace state_test {

/// A field of a script that has no header, read or written by name as scenes and replays do.
inline Value Field(const Ref<GameObject>& object, std::string_view script, std::string_view field) {
  Ref<Component> component = object->GetComponent(script);
  const TypeInfo* type = component->type();
  return type->FindField(field)->get(type->cast(&*component));
}
inline void SetField(const Ref<GameObject>& object, std::string_view script, std::string_view field,
                     const Value& value) {
  Ref<Component> component = object->GetComponent(script);
  const TypeInfo* type = component->type();
  type->FindField(field)->set(type->cast(&*component), value);
}

}  // namespace state_test
