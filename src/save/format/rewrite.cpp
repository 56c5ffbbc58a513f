// The tag index and the rewrites that a reader performs into a writer. They copy entries byte for byte
// without decoding them, so encrypted entries, entries of types without a serializer and entries of
// older layouts all survive a rewrite unchanged.

#include <algorithm>
#include <cstring>
#include <limits>

#include "save/api/save_global_settings.h"
#include "save/format/save_reader.h"

namespace save {
namespace {
// As a chunk size this is never below the total, so CopyRange first tries to pass the bytes on
// without a buffer.
constexpr std::size_t kOnePiece = std::numeric_limits<std::size_t>::max();
}

void SaveReader::BuildTagIndex() {
  tagIndex_ = SaveTagIndexCache::Create(settings_.saveLocation, settings_.pathInfo.fullPath);
  // Tested after the index is created, so empty data still leaves one for later rewrites to
  // update.
  if (Length() == 0) return;
  Reset();
  while (ScanNext()) tagIndex_->Add(cursor_.tag, cursor_.start, cursor_.bodyStart, cursor_.end);
}

std::size_t SaveReader::ProjectChunkSize() const {
  // At least 1, because an empty buffer would keep the loop in CopyRange from ever advancing.
  return std::size_t(std::max(1, SaveGlobalSettings::Defaults().bufferSize));
}

// Copies the half-open range from `from` to `to`, which must not run backwards since the
// difference becomes unsigned. The stream is moved, so a caller that reads on has to set the
// position again. With a chunk of 4, ten bytes go out as 4, 4 and 2.
void SaveReader::CopyRange(std::int64_t from, std::int64_t to, SaveWriter& writer, std::size_t chunk) {
  ByteStream& stream = storage_->stream();
  stream.Seek(from);
  const std::size_t total = std::size_t(to - from);
  if (total == 0) return;
  if (chunk >= total) {
    if (const std::uint8_t* bytes = stream.ReadInPlace(total)) return writer.WriteRaw({bytes, total});
  }
  Bytes buffer(std::min(chunk, total));
  for (std::size_t done = 0; done < total;) {
    const std::size_t want = std::min(buffer.size(), total - done);
    if (stream.Read(buffer.data(), want) != want) throw SaveEndOfDataException("an entry");
    writer.WriteRaw({buffer.data(), want});
    done += want;
  }
}

void SaveReader::CopyCurrentEntry(SaveWriter& writer) {
  CopyRange(cursor_.start, cursor_.end, writer, kOnePiece);
}

bool SaveReader::CopyOtherEntries(const SaveTagSet& tags, SaveWriter& writer) {
  if (Length() == 0) return false;
  Reset();
  if (tagIndex_)
    for (const std::string& tag : tags) tagIndex_->Remove(tag);
  bool met = false;
  // Kept entries that follow one another are copied as one run.
  std::int64_t runStart = -1, runEnd = -1;
  // A runStart of -1 means no run is open, so dropped entries in a row copy nothing. With entries
  // at 0-20, 20-50, 50-70 and 70-90 and the third dropped, 0-50 goes out when the third is met and
  // 70-90 in the flush after the loop.
  auto flush = [&] {
    if (runStart >= 0) CopyRange(runStart, runEnd, writer, kOnePiece);
    runStart = -1;
  };
  while (ScanNext()) {
    if (tagIndex_) tagIndex_->Add(current());
    if (tags.contains(cursor_.tag)) {
      met = true;
      flush();
      continue;
    }
    if (tagIndex_) tagIndex_->Remove(cursor_.tag);
    if (runStart < 0) runStart = cursor_.start;
    runEnd = cursor_.end;
  }
  flush();
  return met;
}

bool SaveReader::DeleteTag(std::string_view tag, SaveWriter& writer) {
  if (Length() == 0) return false;
  Reset();
  if (tagIndex_) tagIndex_->Remove(tag);
  bool met = false;
  // The walk goes on after a match, so repeated entries of the tag are all left out.
  while (ScanNext()) {
    if (tagIndex_) tagIndex_->Add(current());
    if (cursor_.tag != tag) {
      CopyCurrentEntry(writer);
    } else {
      met = true;
    }
  }
  return met;
}

bool SaveReader::CopyEntriesBefore(std::string_view tag, SaveWriter& writer) {
  if (!FindTag(tag)) return false;
  // On success the stream ends up just after the found entry's length field, not at its start.
  // When the tag is missing, nothing has been written.
  const std::int64_t body = cursor_.bodyStart;
  CopyRange(0, cursor_.start, writer, kOnePiece);
  storage_->SetPosition(body);
  return true;
}

bool SaveReader::CopyEntriesBeforeInChunks(std::string_view tag, SaveWriter& writer) {
  if (!FindTag(tag)) return false;
  const std::int64_t body = cursor_.bodyStart;
  // Needs a buffer of one chunk at most, however much data comes before the entry.
  CopyRange(0, cursor_.start, writer, ProjectChunkSize());
  storage_->SetPosition(body);
  return true;
}

bool SaveReader::CopyRemainder(SaveWriter& writer) {
  const std::int64_t from = storage_->Position();
  // The copy starts wherever the stream stands, so the caller's position decides what is carried
  // over; at the end of the data nothing is written.
  if (Length() - from <= 0) return false;
  CopyRange(from, Length(), writer, kOnePiece);
  return true;
}

bool SaveReader::CopyRemainderInChunks(SaveWriter& writer) {
  const std::int64_t from = storage_->Position();
  if (Length() - from < 1) return false;
  CopyRange(from, Length(), writer, ProjectChunkSize());
  return true;
}

bool SaveReader::RenameTag(std::string_view oldTag, std::string_view newTag, SaveWriter& writer) {
  // The index moves its record; an old tag it lacks is found by walking.
  if (tagIndex_) tagIndex_->Rename(oldTag, newTag);
  const bool streamed = settings_.streamMode != 0;
  if (!(streamed ? CopyEntriesBeforeInChunks(oldTag, writer) : CopyEntriesBefore(oldTag, writer)))
    return false;
  // The copy left the stream past the old header, so it goes back to read marker, tag and length
  // in stored order. That leaves it at the body, where the remainder copy must begin.
  storage_->SetPosition(cursor_.start);
  input_.ReadByte();
  input_.ReadStringView();
  // The length counts only what follows it, which a rename leaves as it was.
  const std::int32_t length = input_.ReadInt32();
  BinaryWriter& out = writer.output();
  out.WriteByte(SaveMarker::kEntry);
  out.WriteString(newTag);
  out.WriteInt32(length);
  if (streamed) {
    CopyRemainderInChunks(writer);
  } else {
    CopyRemainder(writer);
  }
  return true;
}

// Compares the stored bytes, header included, and moves the stream. Without in-place access, 10000
// bytes are compared as 4096, 4096 and 1808.
bool SaveReader::CurrentEntryEquals(std::span<const std::uint8_t> entry) {
  if (std::size_t(cursor_.end - cursor_.start) != entry.size()) return false;
  ByteStream& stream = storage_->stream();
  stream.Seek(cursor_.start);
  if (const std::uint8_t* bytes = stream.ReadInPlace(entry.size()))
    return std::memcmp(bytes, entry.data(), entry.size()) == 0;
  Bytes buffer(std::min<std::size_t>(entry.size(), 4096));
  for (std::size_t done = 0; done < entry.size();) {
    const std::size_t want = std::min(buffer.size(), entry.size() - done);
    // A short read counts as a difference rather than raising.
    if (stream.Read(buffer.data(), want) != want ||
        std::memcmp(buffer.data(), entry.data() + done, want) != 0)
      return false;
    done += want;
  }
  return true;
}

}  // namespace save
