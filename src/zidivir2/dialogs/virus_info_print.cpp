// The Virus Information dialog's Print command: the shared Print command
// with this dialog's file, title and report, told whether the virus on
// display is a Macintosh virus.
#include "datafiles/datafiles.h"
#include "dialogs/virus_info.h"
#include "frame/resource_ids.h"
#include "reports/print_command.h"

namespace {

// Decided when Print is pressed, from the line on display.
DWORD MacintoshMark(FARPTR params) {
  HWND listBox = FarPeekW(params + VirusInfoParams::listBox);
  FARPTR entry = VirusInfoLineEntry(listBox, FarPeekW(params + VirusInfoParams::currentIndex));
  return entry && FarPeekW(entry + VirusEntry::kind) == KindMacintosh ? 1 : 0;
}

}  // namespace

void VirusInfoPrintCommand(HWND dlg, FARPTR params) {
  PrintCommandValues values{};
  values.defaultFileString = IDS_INFO_REPORT_FILE;
  values.titleString = IDS_PRINT_INFO_TITLE;
  values.callbackName = "BUILDVIRUSINFOFORPRINTING";
  values.userValue = MacintoshMark(params);
  values.printOptions = params + VirusInfoParams::printOptions;
  PrintCommand(dlg, values);
}
