#include "files/dos_file_table.h"

#include <unistd.h>

namespace win16::files {

HFILE DosFileTable::Add(int fd, Access access) {
  for (int slot = 0; slot < kCapacity; ++slot) {
    if (!files_[slot]) {
      files_[slot] = std::make_unique<DosFile>(fd, access);
      return static_cast<HFILE>(kFirstHandle + slot);
    }
  }
  ::close(fd);
  return HFILE_ERROR;
}

bool DosFileTable::Close(HFILE handle) {
  if (!Find(handle)) return false;
  files_[handle - kFirstHandle].reset();
  return true;
}

}  // namespace win16::files
