#include "files/dos_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace win16::files {

DosFile::~DosFile() { ::close(fd_); }

long DosFile::Read(BYTE* dst, DWORD count) {
  DWORD done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, dst + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done ? static_cast<long>(done) : -1;
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  return static_cast<long>(done);
}

long DosFile::Write(const BYTE* src, DWORD count) {
  DWORD done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, src + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // A full disk is a short count, not an error, as DOS reports it.
    if (n < 0 && errno == ENOSPC) break;
    if (n < 0) return done ? static_cast<long>(done) : -1;
    done += static_cast<DWORD>(n);
  }
  return static_cast<long>(done);
}

off_t DosFile::Tell() const { return ::lseek(fd_, 0, SEEK_CUR); }

off_t DosFile::Size() const {
  struct stat st;
  return ::fstat(fd_, &st) == 0 ? st.st_size : -1;
}

off_t DosFile::SeekTo(off_t position) { return ::lseek(fd_, position, SEEK_SET); }

bool DosFile::TruncateHere() {
  off_t here = Tell();
  return here >= 0 && ::ftruncate(fd_, here) == 0;
}

}  // namespace win16::files
