// The Print command both dialogs share: a print request handed to the host
// print dialog, which calls back for the report.
#pragma once

#include "zidivir2/zidivir2.h"

struct PrintCommandValues {
  UINT defaultFileString;  // the report file's name, placed beside the library
  UINT titleString;
  const char* callbackName;  // the exported ReportCallback
  DWORD userValue;
  FARPTR printOptions;  // three words, copied unchanged
};

void PrintCommand(HWND dlg, const PrintCommandValues& values);
