// The Virus List's Delete command: the password gate, the confirmation, and
// the marks and counts in the dialog's record. The file is written on OK.
#include "datafiles/datafiles.h"
#include "dialogs/ids.h"
#include "dialogs/virus_list.h"
#include "host/imports.h"

namespace {

// Asks for the password once per dialog when the caller configured one.
// True when the deletion may go ahead.
bool PassPasswordGate(HWND dlg, FARPTR params) {
  FARPTR password = FARPTR(FarPeekD(params + VirusListParams::passwordRecord));
  if (!password || FarPeekD(password + PasswordRecord::configured) == 0) return true;
  FarPokeW(password + PasswordRecord::ownerWindow, dlg);
  INT answer = PasswordPrompt(password);
  EnableWindow(GetDlgItem(dlg, VirusListCtl::erase), answer != 0);
  FarPokeD(params + VirusListParams::passwordRecord, 0);
  return answer == 1;
}

// A count already at 0 stays there rather than wrap to 65,535.
void LowerCount(FARPTR record, WORD category) {
  FARPTR count = record + QorDlgRec::SlotCount(category);
  WORD value = FarPeekW(count);
  if (value > 0) FarPokeW(count, static_cast<WORD>(value - 1));
}

}  // namespace

void DeleteCommand(HWND dlg) {
  FARPTR record = VirusListRecord(dlg);
  FARPTR params = VirusListParamsOf(dlg);
  HWND listBox = FarPeekW(record + QorDlgRec::currentListBox);
  LRESULT selection = SendMessage(listBox, LB_GETCURSEL, 0, 0);
  if (selection == LB_ERR) return;
  bool mayDelete = PassPasswordGate(dlg, params);
  FARPTR entry = FARPTR(static_cast<DWORD>(SendMessage(listBox, LB_GETITEMDATA, static_cast<WPARAM>(selection), 0)));
  if (!mayDelete) return;
  if (VIRUSDEL(dlg, listBox, FarPeekW(params + VirusListParams::deleteHelpContext)) == 0) return;
  FarPokeW(entry + VirusEntry::status, DeletedMark);
  FarPokeW(record + QorDlgRec::deletionPending, 1);
  WORD category = INDEX_GET(dlg);
  LowerCount(record, category);
  if (category != 0) LowerCount(record, 0);
  ShowDisplayedCount(dlg, FarPeekW(record + QorDlgRec::SlotCount(category)));
}
