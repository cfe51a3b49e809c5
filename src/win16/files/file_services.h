// The DOS file services that _lopen, OpenFile, _lread, DOS3Call and the rest
// share. Each call is one operation for the test hooks.
#pragma once

#include <string>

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
DosResult ReadHandle(HFILE handle, FARPTR buffer, DWORD count, Addressing addressing);
DosResult WriteHandle(HFILE handle, FARPTR buffer, DWORD count, Addressing addressing);
// origin 0 start, 1 current position, 2 end; the new position.
DosResult SeekHandle(HFILE handle, LONG offset, int origin);

}  // namespace win16::files
