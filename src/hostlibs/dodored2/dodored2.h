// DODORED2: the host product's print and save-as-text dialog.
#pragma once

#include "win16/windows.h"

// The report callback a print request names (the same form as the virus
// list library's): returns a global block holding the NUL-terminated report
// text, which then belongs to the caller, or 0 when it could not build one.
typedef HGLOBAL ReportCallbackSig(LPVOID request);

// Lets the user print the report on one of the print service's printers or
// save it as a UTF-8 text file, and does it. Returns 1 when printed or
// saved, 2 when cancelled, 5 when printing failed (the reason goes to
// standard error).
INT PrintDialog(LPVOID request);

void Dodored2Register();
