// The exported file routines that deletion works through: they call the
// DOS file services directly, so the handle is a DOS handle.
#include "datafiles/datafiles.h"

namespace {

// DOS function numbers sit in the high byte, as AH expects; FIL4_SEEK puts the origin into the low
// byte.
constexpr WORD DosRead = 0x3F00;
constexpr WORD DosWrite = 0x4000;
constexpr WORD DosSeek = 0x4200;
constexpr WORD OriginStart = 0;
constexpr WORD OriginCurrent = 1;
constexpr WORD OriginEnd = 2;

// The buffer goes to DOS as DS:DX. The result is the count DOS returns in AX, which can be less
// than count at the end of the file; a set carry flag becomes -1.
INT TransferBytes(WORD function, HFILE file, LPVOID buffer, WORD count) {
  DOSREGS regs;
  regs.ax = function;
  regs.bx = static_cast<WORD>(file);
  regs.cx = count;
  regs.ds = buffer.sel();
  regs.dx = buffer.off();
  DOS3Call(regs);
  if (regs.flags & DOS_CARRY) return -1;
  return static_cast<INT>(regs.ax);
}

}  // namespace

INT FIL4_READ(HFILE file, LPVOID buffer, WORD count) {
  return TransferBytes(DosRead, file, buffer, count);
}

INT FIL4_WRITE(HFILE file, LPVOID buffer, WORD count) {
  return TransferBytes(DosWrite, file, buffer, count);
}

LONG FIL4_SEEK(HFILE file, LONG offset, WORD flags) {
  WORD origin;
  // Backward moves negate the offset exactly, in 32 bits.
  DWORD distance = static_cast<DWORD>(offset);
  // This flag takes precedence over the other two. For example, an offset of 100 becomes distance
  // 0xFFFFFF9C, which is 100 bytes before the end.
  if (flags & Fil4SeekBackFromEnd) {
    origin = OriginEnd;
    distance = 0u - distance;
  } else if (flags & Fil4SeekFromStart) {
    origin = OriginStart;
  } else if (flags & Fil4SeekFromCurrent) {
    origin = OriginCurrent;
  } else {
    origin = OriginCurrent;
    distance = 0u - distance;
  }

  DOSREGS regs;
  regs.ax = static_cast<WORD>(DosSeek | origin);
  regs.bx = static_cast<WORD>(file);
  // DOS takes the distance split as CX:DX. For example, 0x00012345 gives CX=0x0001 and DX=0x2345.
  regs.cx = HIWORD(distance);
  regs.dx = LOWORD(distance);
  DOS3Call(regs);
  if (regs.flags & DOS_CARRY) return -1;
  // DOS returns the new position as DX:AX.
  return static_cast<LONG>(MAKELONG(regs.ax, regs.dx));
}

WORD STR4_LENGTH(LPCSTR text) { return static_cast<WORD>(FarString(text).size()); }
