#pragma once
// What of damaged save data can still be kept. A file cut short by a failing disk or an interrupted
// copy, or with a few bytes changed, usually still holds whole entries before the damage: this walks
// the entries as a read would and keeps, byte for byte, each one whose envelope lies within the data
// and whose payload reads. The walk stops where an envelope is damaged, since no entry boundary after
// it can be trusted.
//
//   SaveSalvage salvage = SalvageSaveData(bytes);
//   if (!salvage.damage.empty()) SaveStore::SaveRaw(salvage.kept, "progress.sav");

#include <string>
#include <vector>

#include "save/format/binary.h"

namespace save {

struct SaveSalvage {
  /// The entries that read whole, in their stored order, as they were stored.
  Bytes kept;
  std::vector<std::string> keptTags;
  /// How many entries with a sound envelope did not read, and were left out.
  int unreadable = 0;
  /// What is wrong with the data, as the reader says it; empty when every entry reads whole.
  std::string damage;
};

/// Never raises for what the bytes hold.
SaveSalvage SalvageSaveData(const Bytes& bytes);

}  // namespace save
