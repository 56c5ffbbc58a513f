#pragma once
// What the creatures and collectibles all do: find the player, tell a contact with it, reach the scene's
// root and the milestone receiver, and read whether the screen cover is up.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/codec.h"
#include "engine/core/type_info.h"
#include "engine/script.h"
#include "engine/ui/graphic.h"
#include "names/keys.h"
#include "names/objects.h"
#include "names/scripts.h"
#include "player/player_controller.h"
#include "story/event_conventions.h"

namespace story {

inline bool IsPlayer(const Ref<GameObject>& other) { return other->name() == names::PlayerObject; }

using state::CurrentSceneName;

using state::SceneRoot;

/// Adds `amount` to a counter and returns the value read back.
inline int RaiseCounter(const Ref<state::ProgressStore>& store, std::string_view key, int amount = 1) {
  const std::string name(key);
  store->SetInt(name, store->GetInt(name) + amount);
  return store->GetInt(name);
}

/// The alpha of the screen cover's UI image: 0.5 and above covers the screen.
inline float CoverAlpha(const Ref<player::PlayerController>& player) {
  return player->overlayGraphic->color.a;
}

/// Sends `message` to the milestone receiver; false, sending nothing, when the receiver object is absent.
inline bool TellMilestone(std::string_view message) {
  const Ref<GameObject> receiver = GameObject::Find(names::MilestoneObject);
  if (!receiver) return false;
  receiver->GetComponent(names::RestoreTargetScript)->SendMessage(message);
  return true;
}

}  // namespace story
