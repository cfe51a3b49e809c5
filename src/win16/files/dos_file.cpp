#include "files/dos_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "kernel/hooks_internal.h"

namespace win16::files {

namespace {

// Reads until count bytes, the end of the file or an error; -1 only when
// nothing was read.
long ReadAt(int fd, BYTE* dst, DWORD count, uint64_t at) {
  DWORD done = 0;
  while (done < count) {
    ssize_t n = ::pread(fd, dst + done, count - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done ? static_cast<long>(done) : -1;
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  return static_cast<long>(done);
}

}  // namespace

DosFile::DosFile(int fd, Access access) : fd_(fd), access_(access) {
  struct stat st;
  if (::fstat(fd_, &st) == 0) id_ = FileId{st.st_dev, st.st_ino};
  // Opening may have emptied the file (creating truncates): the other
  // handles on it forget what they cached.
  for (DosFile* file = firstOpen_; file; file = file->nextOpen_)
    if (file->id_ == id_) file->ForgetAll();
  nextOpen_ = firstOpen_;
  if (nextOpen_) nextOpen_->previousOpen_ = this;
  firstOpen_ = this;
}

DosFile::~DosFile() {
  if (previousOpen_) {
    previousOpen_->nextOpen_ = nextOpen_;
  } else {
    firstOpen_ = nextOpen_;
  }
  if (nextOpen_) nextOpen_->previousOpen_ = previousOpen_;
  ::close(fd_);
}

long DosFile::ReadSlowly(BYTE* dst, DWORD count) {
  if (count >= kBlockSize) return ReadUncached(dst, count);
  DWORD done = 0;
  while (done < count) {
    const size_t index = static_cast<size_t>(position_ / kBlockSize);
    const DWORD at = static_cast<DWORD>(position_ % kBlockSize);
    const DWORD want = std::min(count - done, kBlockSize - at);
    Block* block = index < blocks_.size() && blocks_[index].bytes ? &blocks_[index] : nullptr;
    // A block that ends before the bytes wanted may end where the file
    // ended when it was read: read it again to see what is there now.
    if (!block || at + want > block->length) block = Fill(index);
    if (!block && errno == ENOMEM) {
      // With no memory for the cache, the read goes straight to the file:
      // the cache saves system calls, the data never depends on it.
      const long n = ReadUncached(dst + done, count - done);
      if (n < 0) return done ? static_cast<long>(done) : -1;
      return static_cast<long>(done) + n;
    }
    if (!block) return done ? static_cast<long>(done) : -1;
    MakeHot(index);
    const DWORD got = block->length > at ? std::min(want, block->length - at) : 0;
    std::memcpy(dst + done, block->bytes.get() + at, got);
    done += got;
    position_ += got;
    if (got < want) break;  // the end of the file
  }
  return static_cast<long>(done);
}

long DosFile::ReadUncached(BYTE* dst, DWORD count) {
  FlushSharers();
  long n = ReadAt(fd_, dst, count, position_);
  if (n > 0) position_ += static_cast<uint64_t>(n);
  return n;
}

bool DosFile::MakeRoomFor(size_t index) {
  try {
    win16::detail::HostAllocationPoint();
    if (index >= blocks_.size()) blocks_.resize(index + 1);
    Block& block = blocks_[index];
    if (block.bytes) return true;
    if (fillOrder_.size() >= kMaxCachedBlocks) Forget(fillOrder_.front());
    fillOrder_.push_back(index);
    block.bytes.reset(new (std::nothrow) BYTE[kBlockSize]);
    block.length = 0;
    if (block.bytes) return true;
    fillOrder_.pop_back();
  } catch (const std::bad_alloc&) {
  }
  errno = ENOMEM;
  return false;
}

DosFile::Block* DosFile::Fill(size_t index) {
  FlushSharers(index);
  if (!MakeRoomFor(index)) return nullptr;
  Block& block = blocks_[index];
  long n = ReadAt(fd_, block.bytes.get(), kBlockSize, static_cast<uint64_t>(index) * kBlockSize);
  if (n < 0) {
    int error = errno;
    Forget(index);
    errno = error;
    return nullptr;
  }
  block.length = static_cast<DWORD>(n);
  return &block;
}

void DosFile::Forget(size_t index) {
  if (index >= blocks_.size() || !blocks_[index].bytes) return;
  FlushBlock(index);
  ForgetHot();
  blocks_[index] = Block{};
  fillOrder_.erase(std::find(fillOrder_.begin(), fillOrder_.end(), index));
}

void DosFile::ForgetAll() {
  Flush();
  ForgetHot();
  blocks_.clear();
  fillOrder_.clear();
}

void DosFile::MakeHot(size_t index) {
  const Block& block = blocks_[index];
  hot_ = block.bytes.get();
  hotFirst_ = static_cast<uint64_t>(index) * kBlockSize;
  hotEnd_ = hotFirst_ + block.length;
}

long DosFile::WriteThrough(const BYTE* src, DWORD count, uint64_t at) {
  DWORD done = 0;
  while (done < count) {
    ssize_t n = ::pwrite(fd_, src + done, count - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    // A full disk is a short count, not an error, as DOS reports it.
    if (n < 0 && errno == ENOSPC) break;
    if (n < 0 && done == 0) return -1;
    if (n < 0) break;
    done += static_cast<DWORD>(n);
  }
  return static_cast<long>(done);
}

long DosFile::Write(const BYTE* src, DWORD count) {
  if (deferWrites_) return WriteDeferred(src, count);
  const long written = WriteThrough(src, count, position_);
  if (written < 0) return -1;
  const DWORD done = static_cast<DWORD>(written);
  if (done)
    for (DosFile* file = firstOpen_; file; file = file->nextOpen_)
      if (file->id_ == id_) file->Written(position_, src, done);
  position_ += done;
  return static_cast<long>(done);
}

long DosFile::WriteDeferred(const BYTE* src, DWORD count) {
  DWORD done = 0;
  while (done < count) {
    const uint64_t at = position_ + done;
    const size_t index = static_cast<size_t>(at / kBlockSize);
    const DWORD from = static_cast<DWORD>(at % kBlockSize);
    const DWORD piece = std::min(count - done, kBlockSize - from);
    Block* block = index < blocks_.size() && blocks_[index].bytes ? &blocks_[index] : Fill(index);
    if (!block && errno == ENOMEM) {
      // With no memory to keep the change, the rest goes to the file at
      // once; this handle's cached blocks take the bytes too.
      const long n = WriteThrough(src + done, count - done, at);
      if (n > 0) Written(at, src + done, static_cast<DWORD>(n));
      if (n > 0) done += static_cast<DWORD>(n);
      if (done == 0) return -1;
      break;
    }
    if (!block) return done ? static_cast<long>(done) : -1;
    // Bytes past the end with a gap before them: the gap reads as zeros,
    // as the file's would.
    if (from > block->length) std::memset(block->bytes.get() + block->length, 0, from - block->length);
    std::memcpy(block->bytes.get() + from, src + done, piece);
    // The hot block stays hot (a record marked in place is followed by the
    // read of the next): its bytes change in place and a block only grows,
    // so what the hot range covers is still the file's.
    block->length = std::max(block->length, from + piece);
    block->dirty = true;
    done += piece;
  }
  for (DosFile* file = firstOpen_; file; file = file->nextOpen_)
    if (file != this && file->id_ == id_) file->Written(position_, src, done);
  position_ += done;
  return static_cast<long>(done);
}

bool DosFile::FlushBlock(size_t index) {
  Block& block = blocks_[index];
  if (!block.dirty) return true;
  const uint64_t start = static_cast<uint64_t>(index) * kBlockSize;
  for (DWORD done = 0; done < block.length;) {
    ssize_t n = ::pwrite(fd_, block.bytes.get() + done, block.length - done, static_cast<off_t>(start + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!writeError_) writeError_ = n < 0 ? errno : ENOSPC;
      return false;
    }
    done += static_cast<DWORD>(n);
  }
  block.dirty = false;
  return true;
}

bool DosFile::Flush() {
  for (size_t index = 0; index < blocks_.size(); ++index)
    if (blocks_[index].bytes) FlushBlock(index);
  if (writeError_) errno = writeError_;
  return writeError_ == 0;
}

void DosFile::FlushSharers(size_t index) const {
  for (DosFile* file = firstOpen_; file; file = file->nextOpen_) {
    if (file->id_ != id_ || !file->deferWrites_) continue;
    if (index == kAllBlocks) file->Flush();
    else if (index < file->blocks_.size() && file->blocks_[index].bytes) file->FlushBlock(index);
  }
}

void DosFile::Written(uint64_t at, const BYTE* src, DWORD count) {
  ForgetHot();  // a block may grow; the next read finds it again
  const size_t first = static_cast<size_t>(at / kBlockSize);
  const size_t last = std::min(static_cast<size_t>((at + count - 1) / kBlockSize) + 1, blocks_.size());
  for (size_t index = first; index < last; ++index) {
    Block& block = blocks_[index];
    if (!block.bytes) continue;
    const uint64_t blockStart = static_cast<uint64_t>(index) * kBlockSize;
    const DWORD from = static_cast<DWORD>(std::max(at, blockStart) - blockStart);
    const DWORD to = static_cast<DWORD>(std::min<uint64_t>(at + count, blockStart + kBlockSize) - blockStart);
    // Bytes written past the cached end with a gap before them: the gap is
    // not known here, so the block is read again when needed.
    if (from > block.length) {
      Forget(index);
      continue;
    }
    std::memcpy(block.bytes.get() + from, src + (blockStart + from - at), to - from);
    block.length = std::max(block.length, to);
  }
}

void DosFile::MoveTo(int fd) {
  Flush();
  ::close(fd_);
  fd_ = fd;
  struct stat st;
  if (::fstat(fd_, &st) == 0) id_ = FileId{st.st_dev, st.st_ino};
  ForgetAll();
}

off_t DosFile::Size() const {
  FlushSharers();
  struct stat st;
  return ::fstat(fd_, &st) == 0 ? st.st_size : -1;
}

bool DosFile::TruncateHere() {
  FlushSharers();
  if (::ftruncate(fd_, static_cast<off_t>(position_)) != 0) return false;
  for (DosFile* file = firstOpen_; file; file = file->nextOpen_)
    if (file->id_ == id_) file->ForgetAll();
  return true;
}

}  // namespace win16::files
