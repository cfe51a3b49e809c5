// A window's text as a user reads it: the whole of it, in ANSI bytes.
#pragma once

#include <string>

#include "win16/windows.h"

namespace fixtures {

std::string WindowText(HWND wnd);

}  // namespace fixtures
