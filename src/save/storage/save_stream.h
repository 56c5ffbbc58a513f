#pragma once
// Storage back-ends. A back-end holds the bytes of one piece of save data while a writer or a reader works
// on them, and moves them between that working stream and where the data lives. Its Store is the one
// point at which the data at its location changes.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "save/api/save_settings.h"
#include "save/storage/byte_stream.h"

namespace save {

class SaveStream {
 public:
  virtual ~SaveStream() = default;
  SaveStream(const SaveStream&) = delete;
  SaveStream& operator=(const SaveStream&) = delete;

  /// The back-end of the settings' location, opened for writing or for reading; nullptr for a location
  /// the store does not know. `settings` must outlive the back-end.
  static std::unique_ptr<SaveStream> Create(const SaveSettings& settings, bool forWriting);
  /// A memory back-end over `bytes`, with no settings.
  static std::unique_ptr<SaveStream> CreateFromBytes(Bytes bytes);

  /// Moves the working bytes to where the data lives.
  virtual void Store() = 0;
  /// Whether data already lives there.
  virtual bool Exists() = 0;
  /// All the working bytes.
  virtual Bytes ReadAllBytes();

  ByteStream& stream() { return *stream_; }
  const SaveSettings* settings() const { return settings_; }
  std::int64_t Length() const { return stream_->Length(); }
  std::int64_t Position() const { return stream_->Position(); }
  void SetPosition(std::int64_t position) { stream_->Seek(position); }
  Bytes ReadBytes(std::int64_t count);
  /// One write of all the working bytes.
  void WriteAllTo(ByteStream& target);
  /// The working bytes in chunks of the settings' buffer size.
  void CopyTo(ByteStream& target);

 protected:
  SaveStream(const SaveSettings* settings, std::unique_ptr<ByteStream> stream)
      : settings_(settings), stream_(std::move(stream)) {}
  /// The working bytes as the store step hands them on: one piece, or chunks when streaming.
  Bytes WorkingBytes();
  int BufferSize() const;

  const SaveSettings* settings_;
  std::unique_ptr<ByteStream> stream_;
};

/// One preferences key, the settings' relative path, holding the Base64 text of the data.
class PlayerPrefsSaveStream final : public SaveStream {
 public:
  PlayerPrefsSaveStream(const SaveSettings& settings, bool forWriting);
  void Store() override;
  bool Exists() override;
  /// Replaces the key's value with the whole working stream.
  void StoreDirect();
};

/// The file at the settings' full path. Buffered (`streamMode` 0), the data passes through memory;
/// streamed (1), a save writes the temporary file beside the target and a read goes to the file itself.
class FileSaveStream final : public SaveStream {
 public:
  static constexpr std::string_view kTemporarySuffix = ".tmp";

  FileSaveStream(const SaveSettings& settings, bool forWriting);
  ~FileSaveStream() override;
  /// Replacing: the new data is complete and on the disk in the temporary file before it is renamed over
  /// the old file, so a crash or a full disk leaves the old data or the new, whole. Appending: adds the
  /// bytes to the file and syncs it. Failures raise SaveIoException.
  void Store() override;
  bool Exists() override;

 private:
  std::filesystem::path TemporaryPath() const;
  std::filesystem::path fullPath_;
  bool temporaryOpen_ = false;
};

/// A data file shipped with the game, read only: `resources/`, the resource path and ".bytes" under data/.
class ResourcesSaveStream final : public SaveStream {
 public:
  static constexpr std::string_view kExtension = ".bytes";

  explicit ResourcesSaveStream(const SaveSettings& settings);
  void Store() override;
  bool Exists() override;

  /// The bytes of the shipped file at `resourcePath`, or nullopt. Looked up in the running world's data
  /// folders; without a world, in the shipped data/.
  static std::optional<Bytes> Load(const std::string& resourcePath);
  /// Logs the wrong-extension message when `settings` do not name a ".bytes" file.
  static void CheckExtension(const SaveSettings& settings);
};

/// Keeps its data itself, for the life of the back-end. Never reports existing data.
class MemorySaveStream final : public SaveStream {
 public:
  explicit MemorySaveStream(const SaveSettings& settings);
  explicit MemorySaveStream(Bytes bytes);
  void Store() override;
  bool Exists() override { return false; }
  Bytes ReadAllBytes() override;

 private:
  std::optional<Bytes> storedBytes_;
};

}  // namespace save
