#include "save/format/salvage.h"

#include <exception>

#include "save/format/save_reader.h"

namespace save {

namespace {

/// Whether the registry knows every type the header names, so that reading the payload logs nothing.
bool TypesKnown(const SaveEntryHeader& header) {
  if (!SaveTypeManager::GetSerializerByHash(header.valueTypeHash)) return false;
  return header.kind != SaveKind::kDictionary || SaveTypeManager::GetSerializerByHash(header.keyTypeHash);
}

/// Whether the entry the reader has just scanned reads whole. Encrypted payloads need their password,
/// which the caller's settings hold, so their envelope alone is judged.
bool EntryReads(SaveReader& reader) {
  const std::int64_t bodyStart = reader.current().bodyStart;
  try {
    const SaveEntryHeader header = reader.ReadHeader();
    if (header.encrypt) return true;
    if (!TypesKnown(header)) return false;
    reader.storage().SetPosition(bodyStart);
    reader.ReadObject();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

SaveSalvage SalvageSaveData(const Bytes& bytes) {
  SaveSalvage salvage;
  SaveReader reader(bytes, SaveSettings(SaveLocation::Memory));
  reader.Reset();
  for (;;) {
    try {
      if (!reader.ScanNext()) break;
    } catch (const std::exception& error) {
      salvage.damage = error.what();
      break;
    }
    const SaveEntryInfo entry = reader.current();
    if (!EntryReads(reader)) {
      ++salvage.unreadable;
      if (salvage.damage.empty())
        salvage.damage = "Save data is damaged: the entry \"" + entry.tag + "\" does not read.";
      continue;
    }
    salvage.kept.insert(salvage.kept.end(), bytes.begin() + entry.start, bytes.begin() + entry.end);
    salvage.keptTags.push_back(entry.tag);
  }
  return salvage;
}

}  // namespace save
