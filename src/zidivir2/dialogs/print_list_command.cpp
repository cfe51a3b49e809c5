// The Virus List's Print command.
#include "dialogs/virus_list.h"
#include "frame/resource_ids.h"
#include "reports/print_command.h"

// Hands the shared Print command the Virus List's report file, title, build callback, a zero user
// value and the caller's print options.
void PrintVirusListCommand(HWND dlg) {
  PrintCommand(dlg, {IDS_LIST_REPORT_FILE, IDS_PRINT_LIST_TITLE, "BUILDVIRUSLISTFORPRINTING", 0,
                     VirusListParamsOf(dlg) + VirusListParams::printOptions});
}
