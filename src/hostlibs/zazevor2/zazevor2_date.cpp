// ZAZEVOR2 date text.
#include <cstdio>

#include "zazevor2.h"

// The numbers are printed as they come, never checked, so a damaged header
// shows as an odd date rather than a failure.
INT FormatDate(LPSTR dest, WORD month, WORD day, WORD year) {
  char text[24];
  int length = std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{year}, unsigned{month}, unsigned{day});
  FarStoreString(dest, text);
  return static_cast<INT>(length);
}
