// The print and save dialog of DODORED2.
#pragma once

#include "win16/windows.h"

namespace PrintDialogControls {
constexpr WORD templateId = 100;
constexpr INT printerButton = 1001;
constexpr INT printerList = 1002;
constexpr INT fileButton = 1003;
constexpr INT fileName = 1004;
constexpr INT fileNameLabel = 1005;
}  // namespace PrintDialogControls

namespace PrintingBoxControls {
constexpr WORD templateId = 101;
constexpr INT text = 1101;
}  // namespace PrintingBoxControls

// PrintDialog's results.
constexpr INT kPrintDone = 1;
constexpr INT kPrintCancelled = 2;
constexpr INT kPrintFailed = 5;

// The dialog procedures, exported so the dialog manager can call them.
BOOL PRINTDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PRINTINGDLGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
