// The Virus List's Info command: opens the Virus Information dialog on the
// selected line of the list box on display.
#include <array>

#include "dialogs/virus_list.h"

void InfoCommand(HWND dlg) {
  FARPTR record = VirusListRecord(dlg);
  FARPTR params = VirusListParamsOf(dlg);
  HWND listBox = FarPeekW(record + QorDlgRec::currentListBox);
  if (SendMessage(listBox, LB_GETCURSEL, 0, 0) == LB_ERR) return;
  std::array<BYTE, VirusInfoParams::size> block{};
  MappedBuffer mapped(block.data(), block.size());
  FARPTR info = mapped.get();
  FarPokeW(info + VirusInfoParams::ownerWindow, dlg);
  FarPokeW(info + VirusInfoParams::listBox, listBox);
  FarPokeD(info + VirusInfoParams::infoFilePath, FarPeekD(params + VirusListParams::infoFilePath));
  FarPokeW(info + VirusInfoParams::helpContext, FarPeekW(params + VirusListParams::infoHelpContext));
  for (WORD i = 0; i < 3; ++i)
    FarPokeW(info + VirusInfoParams::printOptions + 2 * i, FarPeekW(params + VirusListParams::printOptions + 2 * i));
  VIRUSINFO(info);
}
