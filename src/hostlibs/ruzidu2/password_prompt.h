// The password dialog of RUZIDU2.
#pragma once

#include "win16/windows.h"

namespace PasswordDialog {
constexpr WORD templateId = 100;
constexpr INT promptText = 1000;
constexpr INT passwordEdit = 1001;
}  // namespace PasswordDialog

// The dialog procedure, exported so the dialog manager can call it.
BOOL PASSWORDDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
