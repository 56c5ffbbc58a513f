#include "state/progress_store.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <variant>

#include "engine/platform/files.h"
#include "names/keys.h"
#include "save/api/save_store.h"
#include "save/format/salvage.h"

namespace state {

namespace {
using save::SaveSettings;
using save::SaveStore;

/// The settings that name a key's entry of the progress save. The key goes in as the entry's tag, never
/// through an identifier's text, where a '?', '=' or '&' of its own would be read as the identifier's
/// syntax; a key that holds none of them names the very entry that "progress.sav?tag=" + key names.
SaveSettings EntryOf(std::string_view key) {
  SaveSettings entry;
  entry.set_tag(key);
  return entry;
}

/// Whether the key's entry exists. The save store takes an empty tag for the whole save, so the entry of
/// the empty key is looked for among the save's entries.
bool HasEntry(std::string_view key) {
  if (!key.empty()) return SaveStore::Exists(ProgressStore::kSaveId, EntryOf(key));
  return SaveStore::Exists(ProgressStore::kSaveId) &&
         save::SaveReader(EntryOf(key).CloneWithIdentifier(ProgressStore::kSaveId)).HasTag(key);
}

using HeldValue = std::variant<int, std::string>;

/// The keeping of one save file: whether it has been checked for damage, the values its disk refused,
/// and the report for the player. One for the process, bound afresh whenever another home opens (each
/// test opens its own): the store components come and go with their scenes, the save stays.
struct Keeping {
  std::filesystem::path home;
  bool checked = false;
  std::map<std::string, HeldValue, std::less<>> held;
  ProgressSaveReport report;
};

Keeping& Kept() {
  static Keeping* keeping = new Keeping;
  if (keeping->home != Home::Root()) *keeping = Keeping{Home::Root()};
  return *keeping;
}

SaveRefusal RefusalOf(const save::SaveIoException& error) {
  switch (error.systemError()) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return SaveRefusal::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return SaveRefusal::FolderNotWritable;
    default:
      return SaveRefusal::Other;
  }
}

// ---- Damage ----------------------------------------------------------------------------------------

/// Keeps the damaged bytes beside the save folder, which a wipe deletes, under the first free
/// `progress.sav.damaged`, `progress.sav.damaged.1`, ...; the path, or empty when it could not.
std::filesystem::path SetAside(const save::Bytes& bytes, std::string& problem) {
  if (!Home::IsOpen()) return {};
  const std::filesystem::path base = Home::Root() / (std::string(ProgressStore::kSaveId) + ".damaged");
  std::filesystem::path aside = base;
  std::error_code error;
  for (int n = 1; std::filesystem::exists(aside, error) && n < 1000; ++n)
    aside = base.string() + "." + std::to_string(n);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (engine::WriteFileAtomically(aside, text, &problem)) return aside;
  return {};
}

/// Mends the save when it does not read whole: the entries before the damage are written back, the
/// damaged bytes set aside, and the player will be told. False when the save reads whole (or is missing).
bool MendIfDamaged(Keeping& keeping) {
  keeping.checked = true;
  const std::string id(ProgressStore::kSaveId);
  if (!save::SaveStore::Exists(id)) return false;
  save::Bytes bytes;
  try {
    bytes = save::SaveStore::LoadRaw(id);
  } catch (const save::SaveIoException& error) {
    Debug::LogWarning(std::string("The saved progress cannot be read: ") + error.what());
    return false;
  }
  const save::SaveSalvage salvage = save::SalvageSaveData(bytes);
  if (salvage.damage.empty()) return false;

  std::string asideProblem;
  const std::filesystem::path aside = SetAside(bytes, asideProblem);
  // The mark of a started game is written once, at the start, so it drifts to the end of the save,
  // where a cut strikes first; a save that still says where to continue was a started game.
  const auto kept = [&](std::string_view tag) {
    return std::find(salvage.keptTags.begin(), salvage.keptTags.end(), tag) != salvage.keptTags.end();
  };
  const bool startedLost = kept(names::ContinueScene) && !kept(names::GameStarted);
  try {
    if (salvage.kept.empty()) {
      save::SaveStore::Delete(id);
    } else {
      save::SaveStore::SaveRaw(salvage.kept, id);
    }
    const SaveSettings started = EntryOf(names::GameStarted);
    if (startedLost) SaveStore::Save(1, ProgressStore::kSaveId, started);
    keeping.report.continueKept =
        HasEntry(names::GameStarted) && SaveStore::Load<int>(ProgressStore::kSaveId, started) == 1;
  } catch (const save::SaveIoException& error) {
    Debug::LogError(std::string("The saved progress is damaged and cannot be mended: ") + error.what());
    return false;
  }
  keeping.report.damaged = true;
  keeping.report.entriesKept = int(salvage.keptTags.size());
  keeping.report.damageTold = false;
  std::string damage = salvage.damage;
  if (damage.ends_with('.')) damage.pop_back();
  Debug::LogWarning("The saved progress was damaged (" + damage + "). The " +
                    std::to_string(salvage.keptTags.size()) + " entries that read whole were kept" +
                    (aside.empty() ? "; the damaged file could not be kept (" + asideProblem + ")."
                                   : "; the damaged file was copied to " + aside.string() + "."));
  return true;
}

/// Runs a read or write of the save; damage found on the way is mended and the work done again.
template <class Work>
auto Mended(Keeping& keeping, Work&& work) {
  if (!keeping.checked) MendIfDamaged(keeping);
  try {
    return work();
  } catch (const save::SaveFormatException&) {
    if (!MendIfDamaged(keeping)) throw;
  }
  return work();
}

// ---- Refusals --------------------------------------------------------------------------------------

void Hold(Keeping& keeping, const std::string& key, HeldValue value, const save::SaveIoException& error) {
  keeping.held.insert_or_assign(key, std::move(value));
  if (keeping.report.refusal == SaveRefusal::None)
    Debug::LogWarning(std::string("Progress is not being saved: ") + error.what() +
                      " The game keeps it and tries again at the next change.");
  keeping.report.refusal = RefusalOf(error);
  keeping.report.held = keeping.held.size();
}

/// Writes the value unless its entry already holds it; false, with the value held, when the disk refuses.
bool Write(Keeping& keeping, const std::string& key, const HeldValue& value) {
  const SaveSettings entry = EntryOf(key);
  try {
    Mended(keeping, [&] {
      std::visit(
          [&](const auto& v) {
            if (!SaveStore::Holds(v, ProgressStore::kSaveId, entry))
              SaveStore::Save(v, ProgressStore::kSaveId, entry);
          },
          value);
    });
  } catch (const save::SaveIoException& error) {
    Hold(keeping, key, value, error);
    return false;
  }
  return true;
}

/// After a write the disk took: everything held goes after it, until the disk refuses again.
void WriteHeld(Keeping& keeping) {
  if (keeping.held.empty()) return;
  const std::size_t count = keeping.held.size();
  while (!keeping.held.empty()) {
    auto first = keeping.held.begin();
    const std::string key = first->first;
    const HeldValue value = first->second;
    keeping.held.erase(first);
    if (!Write(keeping, key, value)) return;
  }
  keeping.report.refusal = SaveRefusal::None;
  keeping.report.held = 0;
  ++keeping.report.recoveries;
  Debug::LogWarning("Progress is saved again: the " + std::to_string(count) +
                    " values the disk had refused are on it now.");
}

/// Sets a value: a value held from an earlier refusal gives way to it.
void Set(const std::string& key, HeldValue value) {
  Keeping& keeping = Kept();
  keeping.held.erase(key);
  keeping.report.held = keeping.held.size();
  if (Write(keeping, key, value)) WriteHeld(keeping);
}

/// Reads a value, saving `fallback` first when there is no entry; a held value is what the disk would
/// hold had it taken it.
template <class T>
T Get(const std::string& key) {
  Keeping& keeping = Kept();
  if (auto held = keeping.held.find(key); held != keeping.held.end()) {
    const T* value = std::get_if<T>(&held->second);
    return value ? *value : T{};
  }
  const bool exists = Mended(keeping, [&] { return HasEntry(key); });
  if (!exists) {
    if (!Write(keeping, key, T{})) return T{};
    WriteHeld(keeping);
  }
  return Mended(keeping, [&] { return SaveStore::Load<T>(ProgressStore::kSaveId, EntryOf(key)); });
}

}  // namespace

void ProgressStore::SetString(std::string key, std::string value) {
  if (key.empty() || value.empty()) return;
  Set(key, std::move(value));
}

void ProgressStore::SetInt(std::string key, int value) {
  if (key.empty()) return;
  Set(key, value);
}

std::string ProgressStore::GetString(std::string key) { return Get<std::string>(key); }

int ProgressStore::GetInt(std::string key) {
  if (key.empty()) return 0;
  return Get<int>(key);
}

void ProgressStore::Clear() {
  Keeping& keeping = Kept();
  const bool held = !keeping.held.empty();
  keeping.held.clear();
  keeping.report.held = 0;
  keeping.report.refusal = SaveRefusal::None;
  if (save::SaveStore::Exists(kSaveId)) {
    try {
      save::SaveStore::ClearDefaultLocation();
    } catch (const save::SaveIoException& error) {
      Debug::LogWarning(std::string("The saved progress could not be cleared: ") + error.what());
      return;
    }
    Debug::Log("Progress cleared.");
  } else if (held) {
    Debug::Log("Progress cleared.");
  } else {
    Debug::Log("No progress to clear.");
  }
}

void ProgressStore::Flush() { WriteHeld(Kept()); }

const ProgressSaveReport& ProgressStore::SaveReport() {
  Keeping& keeping = Kept();
  if (!keeping.checked) MendIfDamaged(keeping);
  return keeping.report;
}

void ProgressStore::MarkDamageTold() { Kept().report.damageTold = true; }

std::string CurrentSceneName(const Ref<ProgressStore>& store) {
  return store->GetString(std::string(names::CurrentScene));
}

Ref<GameObject> SceneRoot(const Ref<ProgressStore>& store) {
  return GameObject::Find(CurrentSceneName(store));
}

}  // namespace state

COMPONENT(state::ProgressStore, OPERATIONS(SetString, SetInt, GetString, GetInt, Clear, Flush));
