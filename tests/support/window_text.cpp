/*
 * Reads a window's whole text into a buffer sized from its length, plus one for the NUL.
 */
#include "support/window_text.h"

#include <vector>

namespace fixtures {

std::string WindowText(HWND wnd) {
  std::vector<char> text(size_t(GetWindowTextLength(wnd)) + 1, '\0');
  MappedBuffer far(text.data(), DWORD(text.size()));
  GetWindowText(wnd, far, INT(text.size()));
  return text.data();
}

}  // namespace fixtures
