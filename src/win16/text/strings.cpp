// Length, copy and concatenation through far pointers. Every access goes
// through the checked accessors, so a destination too small for the text is
// a protection fault, as it is on the original platform.
#include "win16/memory.h"
#include "win16/text.h"

int lstrlen(LPCSTR s) { return static_cast<int>(FarString(s).size()); }

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
  FarStoreString(dst, FarString(src));
  return dst;
}

LPSTR lstrcat(LPSTR dst, LPCSTR src) {
  std::string head = FarString(dst);
  FarStoreString(dst + static_cast<long>(head.size()), FarString(src));
  return dst;
}
