/*
 * Keeps the table of open DOS handles. Add puts a new DosFile in the lowest free slot, with its
 * shared replacement beside it. Close flushes the handle, drops both, and commits the replacement
 * once no other holder remains.
 */
#include "files/dos_file_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "files/dos_errors.h"

namespace win16::files {

HFILE DosFileTable::Add(int fd, Access access, std::shared_ptr<Replacement> replacement) {
  for (int slot = 0; slot < kCapacity; ++slot) {
    if (!files_[slot]) {
      files_[slot].reset(new (std::nothrow) DosFile(fd, access));
      if (!files_[slot]) break;  // no memory for it: the open fails
      replacements_[slot] = std::move(replacement);
      return static_cast<HFILE>(kFirstHandle + slot);
    }
  }
  ::close(fd);
  return HFILE_ERROR;
}

bool DosFileTable::MoveReaders(dev_t device, ino_t inode, int fd) {
  for (auto& file : files_) {
    if (!file || !file->Reads(device, inode)) continue;
    // Each reader gets its own duplicate, which MoveTo takes over. If a duplicate fails, the
    // handles already moved stay moved.
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return false;
    file->MoveTo(copy);
  }
  return true;
}

WORD DosFileTable::Close(HFILE handle) {
  if (!Find(handle)) return kDosInvalidHandle;
  const int slot = handle - kFirstHandle;
  const bool flushed = files_[slot]->Flush();
  // The flush's errno is kept now, before later calls can overwrite it.
  const int flushError = errno;
  files_[slot].reset();
  std::shared_ptr<Replacement> replacement = std::move(replacements_[slot]);
  if (!flushed && replacement) replacement->noteLost();
  // A flush failure outranks a commit failure. The commit's error is reported only when the flush
  // succeeded.
  WORD result = flushed ? kDosOk : DosErrorFromErrno(flushError);
  // The last handle on the file commits it.
  if (replacement && replacement.use_count() == 1 && !replacement->commit() && result == kDosOk)
    result = DosErrorFromErrno(errno);
  return result;
}

}  // namespace win16::files
