// The dialog window class: calls the dialog procedure and, for what it leaves
// unhandled, behaves as the platform's default dialog procedure.
#include "desktop/frame_painter.h"
#include "user/dialog.h"
#include "user/user_state.h"

namespace win16::user {

// IsDialogWindow tests the window procedure, not this class name.
const char kDialogClassName[] = "#32770";

namespace {

// A 16-bit far procedure takes precedence over a native one; with neither, every message counts as
// unhandled.
BOOL CallDialogProc(DialogState& st, HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (st.farProc) return CallProc<Win16DlgProcSig>(st.farProc, dlg, msg, wParam, lParam);
  if (st.nativeProc) return st.nativeProc(dlg, msg, wParam, lParam);
  return FALSE;
}

// Excludes the dialog itself and anything outside it, disabled or hidden.
bool CanTakeFocus(HWND dlg, HWND ctl) {
  return ctl && ctl != dlg && IsDescendant(dlg, ctl) && IsWindowEnabled(ctl) && IsWindowVisible(ctl);
}

// Leaves the focus alone when it is already inside the dialog. Otherwise it goes to the control
// saved at deactivation, or to the first tab stop when that control can no longer take focus.
void RestoreFocus(HWND dlg) {
  DialogState* st = DialogStateOf(dlg);
  if (!st) return;
  const HWND focus = GetFocus();
  if (focus && focus != dlg && IsDescendant(dlg, focus)) return;
  HWND target = CanTakeFocus(dlg, st->savedFocus) ? st->savedFocus : GetNextDlgTabItem(dlg, 0, FALSE);
  if (target) SetFocus(target);
}

LRESULT DefaultDialogBehaviour(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogState* st = DialogStateOf(dlg);
  switch (msg) {
    case DM_GETDEFID:
      // DC_HASDEFID in the high word marks the low word as a valid id; 0 means there is no
      // default.
      return st->defId ? LRESULT(MAKELONG(st->defId, DC_HASDEFID)) : 0;
    case DM_SETDEFID:
      SetDefaultButtonId(dlg, wParam);
      return TRUE;
    case WM_NEXTDLGCTL: {
      // A nonzero LOWORD(lParam) means wParam is the control itself. Otherwise a nonzero wParam
      // steps back from the current focus, and zero steps forward.
      const HWND target = LOWORD(lParam) ? HWND(wParam) : GetNextDlgTabItem(dlg, GetFocus(), wParam != 0);
      SetDialogFocusByKeyboard(dlg, target);
      return 0;
    }
    case WM_ACTIVATE:
      if (wParam == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Only a focus inside the dialog is saved, so reactivation can put it back.
        if (focus && focus != dlg && IsDescendant(dlg, focus)) st->savedFocus = focus;
      } else {
        RestoreFocus(dlg);
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus(dlg);
      return 0;
    case WM_CLOSE: {
      // Closing a dialog is its Cancel, unless Cancel is disabled.
      const HWND cancel = GetDlgItem(dlg, IDCANCEL);
      // A dialog with no Cancel control still receives IDCANCEL, with a 0 control handle.
      if (!cancel || IsWindowEnabled(cancel))
        SendMessage(dlg, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
      return 0;
    }
    default:
      return DefWindowProc(dlg, msg, wParam, lParam);
  }
}

// The WM_INITDIALOG result is returned as given, since StartDialog uses it to decide whether to
// set focus. Other messages that the procedure leaves unhandled fall to the default behaviour.
LRESULT DialogWindowProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogState* st = DialogStateOf(dlg);
  if (!st) return DefWindowProc(dlg, msg, wParam, lParam);  // before the dialog is set up
  const BOOL handled = CallDialogProc(*st, dlg, msg, wParam, lParam);
  if (msg == WM_INITDIALOG) return handled;
  if (handled) return handled;
  if (!DialogStateOf(dlg)) return 0;  // the procedure destroyed its dialog
  return DefaultDialogBehaviour(dlg, msg, wParam, lParam);
}

}  // namespace

void RegisterDialogClass() {
  RegisterBuiltinClass(BuiltinClass{kDialogClassName, DialogWindowProc, PaintFramedWindow, nullptr});
}

bool IsDialogWindow(HWND wnd) {
  const Window* w = FindWindowRecord(wnd);
  // Any window whose procedure is DialogWindowProc counts, whatever its class name.
  return w && w->nativeProc == DialogWindowProc;
}

DialogState* DialogStateOf(HWND wnd) {
  Window* w = FindWindowRecord(wnd);
  if (!w || w->nativeProc != DialogWindowProc) return nullptr;
  // The cast relies on every window with this procedure holding a DialogState, which
  // CreateDialogWindow stores.
  return static_cast<DialogState*>(w->state.get());
}

HWND DialogOfControl(HWND wnd) {
  const Window* w = FindWindowRecord(wnd);
  if (!w || !w->isChild()) return 0;
  return IsDialogWindow(w->parent) ? w->parent : 0;
}

// Walks up the parent chain to the ancestor that is an immediate child of `dlg`; 0 when `wnd` is
// not inside `dlg`.
HWND DirectChildOf(HWND dlg, HWND wnd) {
  for (const Window* w = FindWindowRecord(wnd); w && w->isChild(); w = FindWindowRecord(w->parent))
    if (w->parent == dlg) return w->handle;
  return 0;
}

// The dialog's WM_ACTIVATE and WM_SETFOCUS handling then restore this control instead of the first
// tab stop.
void NoteIntendedFocus(HWND dlg, HWND ctl) {
  if (DialogState* st = DialogStateOf(dlg)) st->savedFocus = ctl;
}

}  // namespace win16::user
