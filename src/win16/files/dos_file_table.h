// DOS handles: small integers from 5 up (0-4 are the standard devices, which
// this runtime does not offer to programs), the lowest free one first.
#pragma once

#include <array>
#include <memory>

#include "files/dos_file.h"
#include "files/replacement.h"

namespace win16::files {

class DosFileTable {
 public:
  static constexpr HFILE kFirstHandle = 5;
  static constexpr int kCapacity = 250;

  // Takes ownership of fd; HFILE_ERROR when every handle is in use (fd is
  // then closed). A handle opened for writing shares its file's pending
  // replacement, committed when the last of them closes.
  HFILE Add(int fd, Access access, std::shared_ptr<Replacement> replacement = nullptr);
  // Null for a handle that is not open.
  DosFile* Find(HFILE handle) {
    int slot = handle - kFirstHandle;
    return slot >= 0 && slot < kCapacity ? files_[slot].get() : nullptr;
  }
  // Moves every handle reading the file with this device and inode to a
  // copy of `fd`, so that it sees what this program writes into the file's
  // replacement. False when a descriptor cannot be had.
  bool MoveReaders(dev_t device, ino_t inode, int fd);
  // A DOS error code: 0, an invalid handle, or the commit's failure.
  WORD Close(HFILE handle);
  // Null for a handle that writes no file.
  Replacement* ReplacementOf(HFILE handle) {
    int slot = handle - kFirstHandle;
    return slot >= 0 && slot < kCapacity ? replacements_[slot].get() : nullptr;
  }

 private:
  std::array<std::unique_ptr<DosFile>, kCapacity> files_;
  std::array<std::shared_ptr<Replacement>, kCapacity> replacements_;
};

// Constant-initialised, so looking a handle up needs no guard; DosFile keeps
// nothing at namespace scope that its destruction at exit would outlive.
inline constinit DosFileTable gOpenFiles;
inline DosFileTable& OpenFiles() { return gOpenFiles; }

}  // namespace win16::files
