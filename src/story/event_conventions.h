#pragma once
// What every story event does the same way: it finds the player by name, tests a contact by the other
// object's name, reads and writes progress through the player's store, messages other objects by object,
// script and message name, and plays one-shots on its own audio source. A missing object, script or
// source raises the null-reference error, which ends the caller's handler: that is an event's failure
// handling, so none of these tests for one first.

#include <string_view>

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
Ref<PlayerController> FindPlayer();
}  // namespace player

namespace story {

/// The PlayerController on PlayerObject.
using player::FindPlayer;

/// Whether the other side of a contact is the object named `name`, compared exactly.
bool IsNamed(const Ref<Collider>& other, std::string_view name);
bool IsNamed(const Collision& collision, std::string_view name);
/// Whether the other side of a contact is PlayerObject.
bool IsPlayer(const Ref<Collider>& other);
bool IsPlayer(const Collision& collision);

/// The stored value of `key`: 0 for an empty key; a missing key is first stored as 0.
int StoredValue(const Ref<player::PlayerController>& player, std::string_view key);
/// Whether `key` holds exactly 1, the done value (not any value of 1 or more).
bool IsDone(const Ref<player::PlayerController>& player, std::string_view key);
/// Stores `value` under `key`; an empty key stores nothing.
void Store(const Ref<player::PlayerController>& player, std::string_view key, int value);

/// Whether a level controller's set piece holds the player; events ignore the player or wait meanwhile.
bool InSetPiece(const Ref<player::PlayerController>& player);

/// Sends `message` to the script `scriptName` on the object named `objectName`; the script must have
/// a receiver, or the engine logs its missing-receiver error and the caller goes on.
void SendToScript(std::string_view objectName, std::string_view scriptName, std::string_view message,
                  const Value& argument = {});
/// Sends `message` to every script of the object named `objectName`.
void SendToObject(std::string_view objectName, std::string_view message, const Value& argument = {});

/// A one-shot of `clip` on the AudioSource of `self`'s object, at full volume scale.
void PlayOneShot(const Component& self, const Ref<AudioClip>& clip);
/// Plays the AudioSource of `self`'s object from the start of its clip.
void PlayOwnSound(const Component& self);

}  // namespace story
