// DOS handles: small integers from 5 up (0-4 are the standard devices, which
// this runtime does not offer to programs), the lowest free one first.
#pragma once

#include <array>
#include <memory>

#include "files/dos_file.h"

namespace win16::files {

class DosFileTable {
 public:
  static constexpr HFILE kFirstHandle = 5;
  static constexpr int kCapacity = 250;

  // Takes ownership of fd; HFILE_ERROR when every handle is in use (fd is
  // then closed).
  HFILE Add(int fd, Access access);
  // Null for a handle that is not open.
  DosFile* Find(HFILE handle) {
    int slot = handle - kFirstHandle;
    return slot >= 0 && slot < kCapacity ? files_[slot].get() : nullptr;
  }
  bool Close(HFILE handle);

 private:
  std::array<std::unique_ptr<DosFile>, kCapacity> files_;
};

// Constant-initialised, so looking a handle up needs no guard; DosFile keeps
// nothing at namespace scope that its destruction at exit would outlive.
inline constinit DosFileTable gOpenFiles;
inline DosFileTable& OpenFiles() { return gOpenFiles; }

}  // namespace win16::files
