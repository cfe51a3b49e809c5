// One open DOS file: a host descriptor and the access it was opened for.
// All host I/O of a handle goes through here, so buffering can be added in
// one place.
#pragma once

#include <sys/types.h>

#include "win16/types.h"

namespace win16::files {

enum class Access : BYTE { Read, Write, ReadWrite };

// The largest position a 32-bit signed DOS offset can name.
constexpr off_t kMaxFilePosition = 0x7FFFFFFF;

class DosFile {
 public:
  DosFile(int fd, Access access) : fd_(fd), access_(access) {}
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();

  bool CanRead() const { return access_ != Access::Write; }
  bool CanWrite() const { return access_ != Access::Read; }

  // Bytes moved (short only at the end of the file or on a full disk), or
  // -1 with errno set when nothing could be moved.
  long Read(BYTE* dst, DWORD count);
  long Write(const BYTE* src, DWORD count);
  // -1 with errno set on failure.
  off_t Tell() const;
  off_t Size() const;
  off_t SeekTo(off_t position);
  bool TruncateHere();

 private:
  int fd_;
  Access access_;
};

}  // namespace win16::files
