// DOS3Call: the INT 21h file functions the library calls directly.
#include "files/dos_errors.h"
#include "files/file_services.h"
#include "win16/files.h"

using namespace win16::files;

namespace {

constexpr BYTE kDosRead = 0x3F;
constexpr BYTE kDosWrite = 0x40;
constexpr BYTE kDosSeek = 0x42;

void Finish(DOSREGS& regs, const DosResult& r) {
  if (r.ok()) {
    regs.flags &= static_cast<WORD>(~DOS_CARRY);
  } else {
    regs.ax = r.error;
    regs.flags |= DOS_CARRY;
  }
}

// Writes, seeks and unknown functions. Out of line: the read, which
// deletion makes once for every record of the file, then keeps the call
// lean.
[[gnu::noinline]] DosResult OtherFunction(DOSREGS& regs) {
  const HFILE handle = static_cast<HFILE>(regs.bx);
  DosResult r;
  switch (HIBYTE(regs.ax)) {
    case kDosWrite:
      r = WriteHandle(handle, MAKELP(regs.ds, regs.dx), regs.cx, Addressing::Far);
      if (r.ok()) regs.ax = static_cast<WORD>(r.value);
      break;
    case kDosSeek:
      r = SeekHandle(handle, static_cast<LONG>(MAKELONG(regs.dx, regs.cx)), LOBYTE(regs.ax));
      if (r.ok()) {
        regs.dx = HIWORD(r.value);
        regs.ax = LOWORD(r.value);
      }
      break;
    default:
      r.error = kDosInvalidFunction;
      break;
  }
  return r;
}

}  // namespace

void DOS3Call(DOSREGS& regs) {
  if (HIBYTE(regs.ax) != kDosRead) {
    Finish(regs, OtherFunction(regs));
    return;
  }
  const DosResult r = ReadHandle(static_cast<HFILE>(regs.bx), MAKELP(regs.ds, regs.dx), regs.cx, Addressing::Far);
  if (r.ok()) regs.ax = static_cast<WORD>(r.value);
  Finish(regs, r);
}
