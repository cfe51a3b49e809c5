// Placing the host libraries' dialogs: centred over a window, on screen.
#pragma once

#include "win16/windows.h"

// Centres wnd over the window rectangle of `over` (over the screen when
// `over` is 0 or gone), on whole cells, and keeps it wholly on screen.
void CenterWindowOver(HWND wnd, HWND over);
