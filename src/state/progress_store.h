#pragma once

#include <string>
#include <string_view>

#include "engine/script.h"

namespace state {

/// Why progress does not reach the disk.
enum class SaveRefusal { None, DiskFull, FolderNotWritable, Other };

/// What a player must be told about the progress save: the save notice shows it.
struct ProgressSaveReport {
  /// The save did not read whole when it was first opened. The entries before the damage were kept and
  /// the damaged file set aside beside the save folder.
  bool damaged = false;
  int entriesKept = 0;
  /// What was kept still makes a started game, which Continue goes on with.
  bool continueKept = false;
  /// A notice has shown the damage: it is told once.
  bool damageTold = false;
  /// Why the values held in memory could not be written; None while everything set is on disk.
  SaveRefusal refusal = SaveRefusal::None;
  std::size_t held = 0;
  /// How many times everything held has reached the disk after a refusal.
  int recoveries = 0;
};

/// The one road to the player's progress: flags, counters, saved positions and a few texts, each saved
/// through the save store the moment it is set. It keeps no copy: what a script reads is what the save
/// data holds, so a crash loses nothing that was set.
///
/// Two mends keep the game going when the disk lets it down. A save that does not read whole (cut short
/// by a failing disk or an interrupted copy) is mended the first time it is read: the entries before the
/// damage are kept, the damaged file is set aside, and the game goes on with what was kept. A save the
/// disk refuses (full, or a folder that cannot be written) does not end the script that set the value:
/// the store holds the value in memory, reads give it back, and the next change tries the disk again
/// and, once it succeeds, writes everything held. Both are said once in the log and shown by the save
/// notice. The save store below still raises its errors; only this road catches them.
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
  /// Does nothing while every change is on the disk; otherwise tries again to write what the disk
  /// refused.
  virtual void Flush();

  /// The state of the save of the home that is open; the first look mends a damaged save. The values
  /// held and the report belong to the save file, not to one store: the title's store and the one the
  /// player keeps share them.
  static const ProgressSaveReport& SaveReport();
  /// The damage has been shown to the player.
  static void MarkDamageTold();
};

/// The name of the scene the player is in, as the store keeps it under CurrentScene; per-scene keys are
/// built from it.
std::string CurrentSceneName(const Ref<ProgressStore>& store);
/// The scene's root object, named like the scene; none when the scene has no such object.
Ref<GameObject> SceneRoot(const Ref<ProgressStore>& store);

}  // namespace state
