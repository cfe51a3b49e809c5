// Reaching a dialog's controls by id.
#include "user/dialog.h"
#include "user/user_state.h"

using namespace win16::user;

// Only the dialog's direct children are searched, matching on the low 16 bits of id, so duplicate
// ids resolve to the earlier child; an unknown dialog gives 0.
HWND GetDlgItem(HWND dlg, INT id) {
  const Window* d = FindWindowRecord(dlg);
  if (!d) return 0;
  for (HWND c : d->children)
    if (Record(c).id == WORD(id)) return c;
  return 0;
}

// A window that is not a child reports 0 whatever its id field holds.
INT GetDlgCtrlID(HWND wnd) {
  const Window* w = FindWindowRecord(wnd);
  return w && w->isChild() ? INT(w->id) : 0;
}

void SetDlgItemText(HWND dlg, INT id, LPCSTR text) { SetWindowText(GetDlgItem(dlg, id), text); }

INT GetDlgItemText(HWND dlg, INT id, LPSTR buffer, INT bufferMax) {
  return GetWindowText(GetDlgItem(dlg, id), buffer, bufferMax);
}

// Without such a control nothing is sent and 0 comes back, which IsDlgButtonChecked reads as
// unchecked.
LRESULT SendDlgItemMessage(HWND dlg, INT id, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND ctl = GetDlgItem(dlg, id);
  return ctl ? SendMessage(ctl, msg, wParam, lParam) : 0;
}

void CheckDlgButton(HWND dlg, INT id, UINT check) { SendDlgItemMessage(dlg, id, BM_SETCHECK, check, 0); }

UINT IsDlgButtonChecked(HWND dlg, INT id) {
  return static_cast<UINT>(SendDlgItemMessage(dlg, id, BM_GETCHECK, 0, 0));
}

// Every id from first through last is set, checked only where it equals check.
void CheckRadioButton(HWND dlg, INT first, INT last, INT check) {
  for (int id = first; id <= last; ++id) CheckDlgButton(dlg, INT(id), id == check ? 1 : 0);
}
