// The Virus List's Print command.
#include "dialogs/virus_list.h"
#include "reports/print_command.h"

void PrintVirusListCommand(HWND dlg) {
  constexpr UINT kListFileString = 14;   // "divurid.txt"
  constexpr UINT kListTitleString = 20;  // "Print Virus List"
  PrintCommand(dlg, {kListFileString, kListTitleString, "BUILDVIRUSLISTFORPRINTING", 0,
                     VirusListParamsOf(dlg) + VirusListParams::printOptions});
}
