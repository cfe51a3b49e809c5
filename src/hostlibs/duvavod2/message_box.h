// The message box of DUVAVOD2.
#pragma once

#include "win16/windows.h"

namespace MessageBoxDialog {
constexpr INT iconText = 999;
constexpr INT messageText = 1000;
}  // namespace MessageBoxDialog

// The dialog procedure, exported so the dialog manager can call it.
BOOL MSGBOXPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
