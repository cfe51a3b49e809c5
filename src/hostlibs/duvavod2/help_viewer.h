// The help window of DUVAVOD2 and the F1 key.
#pragma once

#include "win16/windows.h"

namespace HelpDialog {
constexpr WORD templateId = 100;
constexpr INT topicText = 1000;  // a list box of the topic's lines
// The list box's text columns: its 70 columns less border and scroll bar.
constexpr size_t textColumns = 66;
}  // namespace HelpDialog

// The dialog procedure, exported so the dialog manager can call it.
BOOL HELPDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// F1 in any dialog shows the current context's topic while the library is
// loaded.
void InstallHelpKey();
void RemoveHelpKey();
