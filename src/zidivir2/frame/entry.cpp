/*
 * Load and unload entry points: load builds the local heap and keeps the instance handle
 * LibraryInstance returns; unload and WEP always report success.
 */
#include "frame/entry.h"

#include "frame/instance.h"
#include "win16/memory.h"
#include "zidivir2/zidivir2.h"

namespace {

// The one module-wide value; dialog state lives in window properties.
HINSTANCE libraryInstance = 0;

}  // namespace

HINSTANCE LibraryInstance() { return libraryInstance; }

// A failed local-heap setup returns 0, which fails the load before the instance is recorded.
int LibraryLoad(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR) {
  if (!LocalInit(dataSegment, 0, heapSize)) return 0;
  libraryInstance = instance;
  UnlockData(0);
  return 1;
}

int LibraryExit(int exitType) { return WEP(static_cast<INT>(exitType)); }

INT WEP(INT) { return 1; }

INT ___EXPORTEDSTUB() { return 0; }
