/*
 * Stateless helpers for story scripts: contact tests come down to one name comparison, progress
 * calls go through the given player's store, and messages and sounds look up their object or audio
 * source afresh on each call.
 */
#include "story/event_conventions.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace story {

bool IsNamed(const Ref<Collider>& other, std::string_view name) {
  return other->gameObject()->name() == name;
}
bool IsNamed(const Collision& collision, std::string_view name) {
  return collision.gameObject->name() == name;
}
bool IsPlayer(const Ref<Collider>& other) { return IsNamed(other, names::PlayerObject); }
bool IsPlayer(const Collision& collision) { return IsNamed(collision, names::PlayerObject); }

int StoredValue(const Ref<player::PlayerController>& player, std::string_view key) {
  return player->store->GetInt(std::string(key));
}

// Reads through StoredValue, so even this check can write: a missing key is stored as 0 and the
// answer is false.
bool IsDone(const Ref<player::PlayerController>& player, std::string_view key) {
  return StoredValue(player, key) == 1;
}

// Replaces the old value without comparing, so storing 0 over a 1 makes IsDone false again.
void Store(const Ref<player::PlayerController>& player, std::string_view key, int value) {
  player->store->SetInt(std::string(key), value);
}

bool InSetPiece(const Ref<player::PlayerController>& player) { return player->levelInputBlock; }

void SendToScript(std::string_view objectName, std::string_view scriptName, std::string_view message,
                  const Value& argument) {
  GameObject::Find(objectName)->GetComponent(scriptName)->SendMessage(message, argument);
}

void SendToObject(std::string_view objectName, std::string_view message, const Value& argument) {
  GameObject::Find(objectName)->SendMessage(message, argument);
}

void PlayOneShot(const Component& self, const Ref<AudioClip>& clip) {
  self.GetComponent<AudioSource>()->PlayOneShot(clip);
}

// Takes no clip, so what sounds is whatever the source holds at the call.
void PlayOwnSound(const Component& self) { self.GetComponent<AudioSource>()->Play(); }

}  // namespace story
