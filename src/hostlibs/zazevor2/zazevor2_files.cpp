// ZAZEVOR2 file services over the runtime's DOS handles.
#include <algorithm>

#include "zazevor2.h"

namespace {
constexpr LONG kFailure = -1;
constexpr int kSeekStart = 0;
constexpr int kSeekCurrent = 1;
constexpr int kSeekEnd = 2;
// _hread counts are signed; larger requests go in pieces of this size.
constexpr DWORD kLargestRead = 0x40000000;
}  // namespace

HFILE FileOpen(LPCSTR path, WORD mode) { return _lopen(path, mode); }

HFILE FileOpenWithInfo(LPCSTR path, LPVOID openInfo, WORD mode) { return OpenFile(path, openInfo, mode); }

BOOL FileExists(LPCSTR path) {
  BYTE block[OFSTRUCT_SIZE];
  MappedBuffer info(block, sizeof block);
  return OpenFile(path, info, OF_EXIST | OF_READ) != HFILE_ERROR;
}

// Measures by seeking to the end and puts the position back; a failure at
// any step reports -1 rather than a length with the position lost.
LONG FileLength(HFILE file) {
  LONG here = _llseek(file, 0, kSeekCurrent);
  if (here == kFailure) return kFailure;
  LONG length = _llseek(file, 0, kSeekEnd);
  if (length == kFailure) return kFailure;
  if (_llseek(file, here, kSeekStart) == kFailure) return kFailure;
  return length;
}

// The bytes read; short at the end of the file. A read that fails counts as
// nothing read from then on, so an error shows as a short count (0 when the
// very first read fails).
DWORD FileReadHuge(HFILE file, LPVOID dest, DWORD count) {
  DWORD done = 0;
  while (done < count) {
    DWORD piece = std::min(count - done, kLargestRead);
    LONG n = _hread(file, HugeOffset(dest, done), static_cast<LONG>(piece));
    if (n <= 0) break;
    done += static_cast<DWORD>(n);
    if (static_cast<DWORD>(n) < piece) break;
  }
  return done;
}
