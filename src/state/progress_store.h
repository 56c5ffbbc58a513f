#pragma once

#include <string>
#include <string_view>

#include "engine/script.h"

namespace state {

/// The one road to the player's progress: flags, counters, saved positions and a few texts, each saved
/// through the save store the moment it is set. It keeps no copy: what a script reads is what the save
/// data holds, so a crash loses nothing that was set.
class ProgressStore : public MonoBehaviour {
 public:
  /// Every progress key is an entry of one save, tagged with the key exactly, whatever it holds. For a
  /// key without '?', '=' or '&', this text and then the key is that entry's identifier.
  static constexpr std::string_view kIdPrefix = "progress.sav?tag=";
  /// The save that exists whenever progress has been saved, and that holds every key's entry.
  static constexpr std::string_view kSaveId = "progress.sav";

  /// Ignored for an empty key or an empty value: a text cannot be set back to empty.
  virtual void SetString(std::string key, std::string value);
  /// Ignored for an empty key; 0 is written like any other value.
  virtual void SetInt(std::string key, int value);
  /// The saved text; a missing entry is first saved as the empty text. An empty key is not refused.
  virtual std::string GetString(std::string key);
  /// The saved number; a missing entry is first saved as 0. An empty key reads 0 and touches nothing.
  virtual int GetInt(std::string key);
  /// Deletes the save store's whole default location, when progress was ever saved.
  virtual void Clear();
  /// Does nothing: every change is on the disk when its set returns.
  virtual void Flush() {}
};

/// The name of the scene the player is in, as the store keeps it under CurrentScene; per-scene keys are
/// built from it.
std::string CurrentSceneName(const Ref<ProgressStore>& store);
/// The scene's root object, named like the scene; none when the scene has no such object.
Ref<GameObject> SceneRoot(const Ref<ProgressStore>& store);

}  // namespace state
