// One open DOS file: a host descriptor, the access it was opened for, its
// own file position and a read cache. All host I/O of a handle goes through
// here.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "win16/types.h"

namespace win16::files {

enum class Access : BYTE { Read, Write, ReadWrite };

// The largest position a 32-bit signed DOS offset can name.
constexpr off_t kMaxFilePosition = 0x7FFFFFFF;

// A program that reads a file record by record (deletion makes one small
// read per record, pass after pass) would otherwise cost a system call per
// record. Like a disk cache, each handle keeps the blocks it has read; small
// reads are served from them. Writes go through to the file at once and
// update the cached bytes of every handle open on the same file, so a read
// after a write, through any handle of this program, sees it. A change made
// by another process while the handle is open is not seen.
class DosFile {
 public:
  static constexpr DWORD kBlockSize = 0x10000;
  // At most this many bytes cached per handle (the largest definitions file
  // fits); past it the oldest block goes.
  static constexpr size_t kMaxCachedBlocks = 128;

  DosFile(int fd, Access access);
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();

  bool CanRead() const { return access_ != Access::Write; }
  bool CanWrite() const { return access_ != Access::Read; }

  // Bytes moved (short only at the end of the file or on a full disk), or
  // -1 with errno set when nothing could be moved.
  long Read(BYTE* dst, DWORD count) {
    // The common case, a small read inside the block the last read used,
    // stays inline.
    if (position_ >= hotFirst_ && position_ + count <= hotEnd_) {
      std::memcpy(dst, hot_ + (position_ - hotFirst_), count);
      position_ += count;
      return static_cast<long>(count);
    }
    return ReadSlowly(dst, count);
  }
  long Write(const BYTE* src, DWORD count);
  off_t Tell() const { return static_cast<off_t>(position_); }
  // -1 with errno set on failure.
  off_t Size() const;
  // Any position from 0 to kMaxFilePosition; past the end reads give 0
  // bytes and a write fills the gap with zeros, as on the host.
  off_t SeekTo(off_t position) {
    position_ = static_cast<uint64_t>(position);
    return position;
  }
  bool TruncateHere();
  // Whether this handle reads the file with this device and inode.
  bool Reads(dev_t device, ino_t inode) const { return id_ == FileId{device, inode}; }
  // For a file no other program sees until it is committed (a copy the
  // runtime writes through): writes land in the cached blocks and reach the
  // file when Flush runs, when another handle on the file needs the file
  // itself, or when a block leaves the cache. Deletion then costs no system
  // call per record it marks.
  void DeferWrites() { deferWrites_ = true; }
  // Writes the blocks changed but not yet written; false (errno set) when
  // any write of this handle's has failed.
  bool Flush();
  // Reads and writes `fd` from now on (taking it over), at the same
  // position: the file this handle read is being replaced by it.
  void MoveTo(int fd);

 private:
  struct Block {
    std::unique_ptr<BYTE[]> bytes;  // null: not cached
    DWORD length = 0;  // bytes of the file in it; short only at the end of the file
    bool dirty = false;  // changed by deferred writes not yet in the file
  };
  struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
  };

  long ReadSlowly(BYTE* dst, DWORD count);
  // Straight to the file at `at`: bytes moved (short on a full disk), or -1.
  long WriteThrough(const BYTE* src, DWORD count, uint64_t at);
  // Straight from the file, for reads as large as a block.
  long ReadUncached(BYTE* dst, DWORD count);
  // The block holding `index`, read from the file now; null on a read error
  // or, with errno ENOMEM, when there is no memory to cache it.
  Block* Fill(size_t index);
  // A cache slot for block `index`; false (errno ENOMEM) without memory.
  bool MakeRoomFor(size_t index);
  void Forget(size_t index);
  void ForgetAll();
  // Deferred writes: into the cache, then out to the file.
  long WriteDeferred(const BYTE* src, DWORD count);
  bool FlushBlock(size_t index);
  // Before this handle reads or measures the file itself: every handle's
  // deferred writes on it (to the block `index` only, when given) reach it
  // first.
  static constexpr size_t kAllBlocks = SIZE_MAX;
  void FlushSharers(size_t index = kAllBlocks) const;
  void MakeHot(size_t index);
  void ForgetHot() {
    hotFirst_ = kNoPosition;
    hotEnd_ = 0;
  }
  // Brings this handle's cached bytes in line with bytes just written.
  void Written(uint64_t at, const BYTE* src, DWORD count);

  // Every open DosFile is on one list, so a change to a file can reach the
  // caches of all its handles.
  static inline DosFile* firstOpen_ = nullptr;
  DosFile* previousOpen_ = nullptr;
  DosFile* nextOpen_ = nullptr;

  int fd_;
  Access access_;
  bool deferWrites_ = false;
  int writeError_ = 0;  // the first failed deferred write's errno
  FileId id_;
  uint64_t position_ = 0;         // never negative; unsigned keeps the block arithmetic short
  std::vector<Block> blocks_;     // by block number
  std::deque<size_t> fillOrder_;  // cached block numbers, oldest first
  // The cached bytes of file positions hotFirst_ to hotEnd_ - 1, from the
  // block the last read used; none when hotFirst_ is kNoPosition.
  static constexpr uint64_t kNoPosition = UINT64_MAX;
  const BYTE* hot_ = nullptr;
  uint64_t hotFirst_ = kNoPosition;
  uint64_t hotEnd_ = 0;
};

}  // namespace win16::files
