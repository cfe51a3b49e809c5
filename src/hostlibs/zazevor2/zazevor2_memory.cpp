// ZAZEVOR2 memory services.
#include "zazevor2.h"

// Resizes a block of any size, keeping its contents up to the smaller size.
// Returns 0 when it cannot, the old block staying valid; a size of 0 is
// refused, since it would leave a handle with nothing to lock.
HGLOBAL MemReAllocHuge(HGLOBAL mem, DWORD bytes, WORD flags) {
  if (bytes == 0) return 0;
  return GlobalReAlloc(mem, bytes, flags & ~GMEM_MODIFY);
}
