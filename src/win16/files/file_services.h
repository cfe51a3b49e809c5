// The DOS file services that _lopen, OpenFile, _lread, DOS3Call and the rest
// share. Each call is one operation for the test hooks.
#pragma once

#include <algorithm>
#include <cerrno>
#include <string>

#include "files/dos_errors.h"
#include "files/dos_file_table.h"
#include "files/file_hooks.h"
#include "kernel/descriptors.h"
#include "win16/memory.h"
#include "win16/types.h"

namespace win16::files {

// value is the handle, byte count or position; error a DOS code (0: none).
struct DosResult {
  DWORD value = 0;
  WORD error = 0;
  bool ok() const { return error == 0; }
};

enum class OpenIntent : BYTE {
  Existing,  // open as it is
  Create,    // create, or truncate what is there
};

// mode: low two bits 0 read, 1 write, 2 read and write (share bits ignored).
// attributes (Create only): bit 0 makes the file read-only.
// hostPath, when given, receives the host path that was tried.
DosResult OpenPath(const std::string& ansiPath, int mode, OpenIntent intent, int attributes = 0,
                   std::string* hostPath = nullptr);
WORD ClosePath(HFILE handle);

// How a buffer is addressed: within one selector, or as a huge pointer that
// steps to the next 64 KB tile.
enum class Addressing : BYTE { Far, Huge };

// A count of 0 to WriteHandle sets the file's end at the current position.
inline DosResult ReadHandle(HFILE handle, FARPTR buffer, DWORD count, Addressing addressing);
DosResult WriteHandle(HFILE handle, FARPTR buffer, DWORD count, Addressing addressing);
// origin 0 start, 1 current position, 2 end; the new position.
DosResult SeekHandle(HFILE handle, LONG offset, int origin);

// A read into a huge buffer, tile by tile.
DosResult ReadHuge(DosFile& file, FARPTR buffer, DWORD count);

// Deletion reads a file record by record, pass after pass: millions of small
// far reads, most of them served by the handle's cache. So the checks and
// the copy are inline here, in DOS3Call and _lread alike.
inline DosResult ReadHandle(HFILE handle, FARPTR buffer, DWORD count, Addressing addressing) {
  const HookVerdict hook = ConsultHooks(FileOp::Read);
  DosFile* file = OpenFiles().Find(handle);
  if (!file) return DosResult{0, kDosInvalidHandle};
  if (!file->CanRead() || hook.fail) return DosResult{0, kDosAccessDenied};
  count = std::min(count, hook.maxBytes);
  if (count == 0) return DosResult{};
  if (addressing == Addressing::Huge) return ReadHuge(*file, buffer, count);
  // The whole buffer is checked before a byte moves: a bad one faults
  // without side effects.
  BYTE* host = win16::detail::DataSpanOrNull(buffer, count);
  if (!host) host = FarSpan(buffer, count);
  const long n = file->Read(host, count);
  if (n < 0) return DosResult{0, DosErrorFromErrno(errno)};
  return DosResult{static_cast<DWORD>(n), kDosOk};
}

}  // namespace win16::files
