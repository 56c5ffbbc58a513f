#pragma once
// The working byte streams of the storage back-ends: one in memory, one over a file. Both are seekable,
// readable and writable, so that a writer can patch an entry's length after its payload.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace save {

using Bytes = std::vector<std::uint8_t>;

class ByteStream {
 public:
  virtual ~ByteStream() = default;

  virtual std::int64_t Length() const = 0;
  virtual std::int64_t Position() const = 0;
  /// Any position from 0 on; reading past the end gives no bytes, writing there fills the gap with zeros.
  virtual void Seek(std::int64_t position) = 0;
  /// Up to `count` bytes from the position; fewer only at the end of the stream.
  virtual std::size_t Read(std::uint8_t* into, std::size_t count) = 0;
  virtual void Write(const std::uint8_t* from, std::size_t count) = 0;
  /// The next `count` bytes where they lie, advancing the position, when the stream keeps them in memory;
  /// nullptr when it does not or when fewer are left. Lets a walk over entries compare tags in place.
  virtual const std::uint8_t* ReadInPlace(std::size_t) { return nullptr; }
  /// All the bytes, when the stream keeps them in memory; else nullptr. Valid until the next write.
  virtual const std::uint8_t* Data() const { return nullptr; }
  /// Pushes pending bytes out and releases the stream; reports a failure that only surfaces here.
  virtual void Close() {}

  std::int64_t Remaining() const {
    const std::int64_t left = Length() - Position();
    return left > 0 ? left : 0;
  }
};

class MemoryStream final : public ByteStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(Bytes bytes) : bytes_(std::move(bytes)) {}

  std::int64_t Length() const override { return std::int64_t(bytes_.size()); }
  std::int64_t Position() const override { return position_; }
  void Seek(std::int64_t position) override;
  std::size_t Read(std::uint8_t* into, std::size_t count) override;
  void Write(const std::uint8_t* from, std::size_t count) override;
  const std::uint8_t* ReadInPlace(std::size_t count) override;
  const std::uint8_t* Data() const override { return bytes_.data(); }

  const Bytes& bytes() const { return bytes_; }
  Bytes TakeBytes() { return std::exchange(bytes_, {}); }

 private:
  Bytes bytes_;
  std::int64_t position_ = 0;
};

/// A file read and written through a buffer of a chosen size. Errors raise SaveIoException.
class FileStream final : public ByteStream {
 public:
  enum class Mode {
    Create,    ///< create the file, or empty an existing one; read and write
    OpenRead,  ///< an existing file, read only; a missing one raises SaveFileNotFoundException
  };
  FileStream(std::filesystem::path path, Mode mode, int bufferSize);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  std::int64_t Length() const override { return size_; }
  std::int64_t Position() const override { return position_; }
  void Seek(std::int64_t position) override;
  std::size_t Read(std::uint8_t* into, std::size_t count) override;
  void Write(const std::uint8_t* from, std::size_t count) override;
  void Close() override;

  /// Writes pending bytes and waits until the file's content is on the disk.
  void Sync();
  const std::filesystem::path& path() const { return path_; }

 private:
  void FlushBuffer();
  [[noreturn]] void Fail(const char* doing) const;

  std::filesystem::path path_;
  int fd_ = -1;
  std::int64_t position_ = 0;
  std::int64_t size_ = 0;
  // The buffer holds either bytes read ahead or bytes not yet written (dirty_), starting at bufferStart_.
  Bytes buffer_;
  std::int64_t bufferStart_ = 0;
  std::size_t bufferFill_ = 0;
  bool dirty_ = false;
};

}  // namespace save
