/*
 * Implements seekable byte streams over a vector and over a POSIX file. The file stream keeps its
 * own position and uses pread and pwrite, so the descriptor's offset plays no part. One buffer
 * serves both directions: reads flush pending writes first, and writes drop bytes read ahead. A
 * caller who must learn of a failed last write has to call Close, because the destructor swallows
 * it.
 */
#include "save/storage/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/errors.h"
#include "save/format/errors.h"

namespace save {

void MemoryStream::Seek(std::int64_t position) {
  if (position < 0) throw engine::ArgumentException("A stream position cannot be negative.");
  position_ = position;
}

std::size_t MemoryStream::Read(std::uint8_t* into, std::size_t count) {
  // Seek may have gone past the end; returning here keeps the subtraction below from going
  // negative.
  if (position_ >= Length()) return 0;
  const std::size_t n = std::min(count, std::size_t(Length() - position_));
  if (n) std::memcpy(into, bytes_.data() + position_, n);  // an empty read may have nowhere to go
  position_ += std::int64_t(n);
  return n;
}

void MemoryStream::Write(const std::uint8_t* from, std::size_t count) {
  const std::size_t end = std::size_t(position_) + count;
  if (end > bytes_.size()) bytes_.resize(end);
  if (count) std::memcpy(bytes_.data() + position_, from, count);
  position_ = std::int64_t(end);
}

const std::uint8_t* MemoryStream::ReadInPlace(std::size_t count) {
  // On failure the position stays put, so the caller can fall back to Read. The pointer holds only
  // until a write resizes the vector.
  if (position_ > Length() || count > std::size_t(Length() - position_)) return nullptr;
  const std::uint8_t* at = bytes_.data() + position_;
  position_ += std::int64_t(count);
  return at;
}

FileStream::FileStream(std::filesystem::path path, Mode mode, int bufferSize) : path_(std::move(path)) {
  if (bufferSize < 1) throw engine::ArgumentException("A file buffer needs at least one byte.");
  buffer_.resize(std::size_t(bufferSize));
  const int flags = mode == Mode::Create ? O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC : O_RDONLY | O_CLOEXEC;
  fd_ = ::open(path_.c_str(), flags, 0644);
  if (fd_ < 0) {
    if (errno == ENOENT && mode == Mode::OpenRead)
      throw SaveFileNotFoundException("Could not find the save file " + path_.string() + ".");
    Fail("open");
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail("inspect");
  size_ = info.st_size;
}

FileStream::~FileStream() {
  if (fd_ < 0) return;
  try {
    FlushBuffer();
  } catch (const SaveIoException&) {
    // Closing on an error path: the error that got us here is the one worth reporting.
  }
  ::close(fd_);
}

void FileStream::Fail(const char* doing) const {
  // Saved first, because building the message may change errno.
  const int error = errno;
  throw SaveIoException(
      "Could not " + std::string(doing) + " " + path_.string() + ": " + std::strerror(error) + ".", error);
}

void FileStream::Seek(std::int64_t position) {
  if (position < 0) throw engine::ArgumentException("A stream position cannot be negative.");
  position_ = position;
}

std::size_t FileStream::Read(std::uint8_t* into, std::size_t count) {
  // Pending bytes must reach the file before pread can see them, and the buffer is needed for
  // reading ahead.
  if (dirty_) FlushBuffer();
  std::size_t served = 0;
  while (served < count && position_ < size_) {
    // With the buffer starting at 8 and holding 4 bytes, position 10 gives offset 2 and serves up
    // to 2 bytes; the loop then fetches the rest.
    const std::int64_t offset = position_ - bufferStart_;
    if (offset >= 0 && offset < std::int64_t(bufferFill_)) {
      const std::size_t n = std::min(count - served, bufferFill_ - std::size_t(offset));
      std::memcpy(into + served, buffer_.data() + offset, n);
      served += n;
      position_ += std::int64_t(n);
      continue;
    }
    // Large reads skip the buffer; small ones refill it from the position.
    const bool direct = count - served >= buffer_.size();
    std::uint8_t* target = direct ? into + served : buffer_.data();
    const std::size_t want = direct ? count - served : buffer_.size();
    ssize_t got;
    do got = ::pread(fd_, target, want, position_);
    while (got < 0 && errno == EINTR);
    if (got < 0) Fail("read");
    // The file ended before size_, so the caller gets fewer bytes.
    if (got == 0) break;
    if (direct) {
      served += std::size_t(got);
      position_ += got;
    } else {
      bufferStart_ = position_;
      bufferFill_ = std::size_t(got);
    }
  }
  return served;
}

void FileStream::Write(const std::uint8_t* from, std::size_t count) {
  const bool appends = dirty_ && position_ == bufferStart_ + std::int64_t(bufferFill_);
  // A write joins the buffer only if it continues the pending bytes and fits. With 6 of 8 bytes
  // pending, 2 more fit, while 3 cause a flush first. Seeking back to patch a length also flushes.
  if (!appends || bufferFill_ + count > buffer_.size()) FlushBuffer();
  // Nothing is pending by now, so writing straight to the file keeps the order of writes.
  if (count >= buffer_.size()) {
    std::size_t done = 0;
    while (done < count) {
      const ssize_t put = ::pwrite(fd_, from + done, count - done, position_ + std::int64_t(done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) Fail("write");
      done += std::size_t(put);
    }
  } else {
    if (!dirty_) {
      bufferStart_ = position_;
      bufferFill_ = 0;
      dirty_ = true;
    }
    std::memcpy(buffer_.data() + bufferFill_, from, count);
    bufferFill_ += count;
  }
  position_ += std::int64_t(count);
  // Counts buffered bytes too, so Length is right before they are flushed.
  size_ = std::max(size_, position_);
}

void FileStream::FlushBuffer() {
  if (dirty_) {
    std::size_t done = 0;
    while (done < bufferFill_) {
      const ssize_t put =
          ::pwrite(fd_, buffer_.data() + done, bufferFill_ - done, bufferStart_ + std::int64_t(done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) Fail("write");
      done += std::size_t(put);
    }
    // Cleared only once all bytes are out. After a failure the buffer stays dirty, and a later
    // flush writes the same bytes to the same offsets again.
    dirty_ = false;
  }
  bufferFill_ = 0;
}

void FileStream::Sync() {
  // fsync covers only what the system has been given, so the buffer goes first.
  FlushBuffer();
  if (::fsync(fd_) != 0) Fail("sync");
}

void FileStream::Close() {
  if (fd_ < 0) return;
  FlushBuffer();
  // Cleared before closing, so that neither a second Close nor the destructor closes the
  // descriptor again, even if close fails. If the flush above throws, the destructor still closes
  // it.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) Fail("close");
}

}  // namespace save
