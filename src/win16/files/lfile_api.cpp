// The handle-based file calls of the KERNEL API.
#include "files/file_services.h"
#include "win16/files.h"
#include "win16/memory.h"

using namespace win16::files;

namespace {
// A failed _lread or _lwrite returns -1 converted to UINT, the largest value a UINT holds, so
// callers can tell it apart from a byte count.
constexpr UINT kTransferError = static_cast<UINT>(-1);
constexpr LONG kLongError = -1;
}  // namespace

HFILE _lopen(LPCSTR path, int mode) {
  DosResult r = OpenPath(FarString(path), mode, OpenIntent::Existing);
  return r.ok() ? static_cast<HFILE>(r.value) : HFILE_ERROR;
}

// _lcreat always opens read-write with Create intent, passing the caller's attributes on to
// OpenPath.
HFILE _lcreat(LPCSTR path, int attributes) {
  DosResult r = OpenPath(FarString(path), READ_WRITE, OpenIntent::Create, attributes);
  return r.ok() ? static_cast<HFILE>(r.value) : HFILE_ERROR;
}

UINT _lread(HFILE file, LPVOID buffer, UINT count) {
  // Far addressing is used here, where the count is a UINT and cannot be negative; _hread passes
  // Huge with a DWORD count.
  DosResult r = ReadHandle(file, buffer, count, Addressing::Far);
  return r.ok() ? static_cast<UINT>(r.value) : kTransferError;
}

UINT _lwrite(HFILE file, LPCSTR buffer, UINT count) {
  DosResult r = WriteHandle(file, buffer, count, Addressing::Far);
  return r.ok() ? static_cast<UINT>(r.value) : kTransferError;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  DosResult r = SeekHandle(file, offset, origin);
  return r.ok() ? static_cast<LONG>(r.value) : kLongError;
}

// ClosePath reports success as 0, which _lclose returns unchanged; any other result becomes
// HFILE_ERROR.
HFILE _lclose(HFILE file) { return ClosePath(file) == 0 ? 0 : HFILE_ERROR; }

LONG _hread(HFILE file, LPVOID buffer, LONG count) {
  // A negative count is refused here, because the conversion to DWORD below would turn -1 into an
  // enormous transfer length.
  if (count < 0) return kLongError;
  DosResult r = ReadHandle(file, buffer, static_cast<DWORD>(count), Addressing::Huge);
  return r.ok() ? static_cast<LONG>(r.value) : kLongError;
}

LONG _hwrite(HFILE file, LPCSTR buffer, LONG count) {
  if (count < 0) return kLongError;
  DosResult r = WriteHandle(file, buffer, static_cast<DWORD>(count), Addressing::Huge);
  return r.ok() ? static_cast<LONG>(r.value) : kLongError;
}
