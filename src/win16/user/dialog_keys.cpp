// IsDialogMessage: the keyboard interface every dialog shares.
#include "desktop/desktop_internal.h"
#include "user/dialog.h"
#include "user/user_state.h"

namespace win16::user {
namespace {

// The first visible text of the dialog with more lines than its rows.
HWND FirstLongText(HWND dlg) {
  const std::vector<HWND> children = Record(dlg).children;
  for (HWND child : children)
    if (IsWindowVisible(child) && SendMessage(child, WM_W16_SCROLLTEXT, 0, 0)) return child;
  return 0;
}

void Dispatch(MSG* msg) {
  TranslateMessage(msg);
  DispatchMessage(msg);
}

// Enter: the focused push button, or else the default one (IDOK without one).
void PressDefault(HWND dlg, HWND focus) {
  HWND button = 0;
  WORD id = IDOK;
  if (focus && IsPushButtonCode(DialogCode(focus))) {
    button = focus;
    id = GetDlgCtrlID(focus);
  } else {
    const LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
    if (HIWORD(DWORD(def)) == DC_HASDEFID) id = LOWORD(DWORD(def));
    button = GetDlgItem(dlg, id);
  }
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dlg, WM_COMMAND, id, MAKELPARAM(button, BN_CLICKED));
}

void Cancel(HWND dlg) {
  const HWND cancel = GetDlgItem(dlg, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dlg, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
}

void MoveInGroup(HWND dlg, HWND focus, bool previous) {
  const HWND next = GetNextDlgGroupItem(dlg, focus, previous);
  if (!next || next == DirectChildOf(dlg, focus)) return;
  SetDialogFocusByKeyboard(dlg, next);
  if (DialogCode(next) & DLGC_RADIOBUTTON) SendMessage(next, WM_W16_CLICK, 0, 0);
}

bool TryMnemonic(HWND dlg, BYTE ch) {
  const HWND target = FindMnemonicControl(dlg, ch);
  if (!target) return false;
  ActivateMnemonic(dlg, target);
  return true;
}

// PgUp and PgDn, when the focus has no use for them, scroll the first of the
// dialog's texts that is too long for its rows.
bool ScrollLongText(HWND dlg, bool up) {
  const HWND text = FirstLongText(dlg);
  return text && SendMessage(text, WM_W16_SCROLLTEXT, WPARAM(up ? -1 : 1), 0);
}

// The dialog's one drop-down list, when it has exactly one that can be used.
HWND SoleDropDown(HWND dlg) {
  HWND found = 0;
  for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsClass(child, "COMBOBOX") || !IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
    if (found) return 0;
    found = child;
  }
  return found;
}

// F4 and Alt+Down open a dialog's drop-down list from any control, so the
// keys the list answers to work wherever the focus stands.
bool OpenDropDownFromElsewhere(HWND dlg, HWND focus, const MSG* msg) {
  const bool f4 = msg->message == WM_KEYDOWN && msg->wParam == VK_F4;
  const bool altDown = msg->message == WM_SYSKEYDOWN && msg->wParam == VK_DOWN;
  if (!f4 && !altDown) return false;
  if (focus && IsClass(focus, "COMBOBOX")) return false;
  const HWND combo = SoleDropDown(dlg);
  if (!combo) return false;
  SetDialogFocusByKeyboard(dlg, combo);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  return true;
}

// A key the dialog manager acts on; false when it goes to the control.
bool HandleKeyDown(HWND dlg, HWND focus, MSG* msg) {
  const WORD vk = msg->wParam;
  const WORD code = focus ? DialogCode(focus, vk, WM_KEYDOWN) : 0;
  if (code & DLGC_WANTMESSAGE) return false;
  switch (vk) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      SetDialogFocusByKeyboard(dlg, GetNextDlgTabItem(dlg, focus, CurrentKeyModifiers().shift));
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (!focus || (code & DLGC_WANTARROWS)) return false;
      MoveInGroup(dlg, focus, vk == VK_LEFT || vk == VK_UP);
      return true;
    case VK_RETURN:
      PressDefault(dlg, focus);
      return true;
    case VK_ESCAPE:
      Cancel(dlg);
      return true;
    case VK_F1:
      return win16::CallHelpKeyHandler(dlg);
    case VK_PRIOR:
    case VK_NEXT:
      if (focus && (code & DLGC_WANTARROWS)) return false;
      return ScrollLongText(dlg, vk == VK_PRIOR);
    default:
      return false;
  }
}

}  // namespace
}  // namespace win16::user

using namespace win16::user;

BOOL IsDialogMessage(HWND dlg, MSG* msg) {
  if (!msg || !IsWindow(dlg) || !msg->hwnd) return FALSE;
  if (msg->hwnd != dlg && !IsDescendant(dlg, msg->hwnd)) return FALSE;
  const HWND focus = GetFocus() && IsDescendant(dlg, GetFocus()) && GetFocus() != dlg ? GetFocus() : 0;
  if (OpenDropDownFromElsewhere(dlg, focus, msg)) return TRUE;
  switch (msg->message) {
    case WM_KEYDOWN:
      if (HandleKeyDown(dlg, focus, msg)) return TRUE;
      break;
    case WM_CHAR: {
      const BYTE ch = BYTE(msg->wParam);
      const WORD code = focus ? DialogCode(focus, ch, WM_CHAR) : 0;
      if (!(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) && TryMnemonic(dlg, ch)) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (TryMnemonic(dlg, BYTE(msg->wParam))) return TRUE;
      break;
    default:
      break;
  }
  Dispatch(msg);
  return TRUE;
}

bool win16::DialogHasLongText(HWND dlg) { return IsWindow(dlg) && FirstLongText(dlg) != 0; }
