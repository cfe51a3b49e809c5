// Moving through a dialog's controls: tab stops, groups, mnemonics, and the
// default push button that follows the focus.
#include "user/dialog.h"
#include "user/user_state.h"
#include "win16/text.h"

namespace win16::user {

namespace {

// EM_SETSEL from 0 to 0x7FFF selects the whole text of an edit of up to 32767 characters.
constexpr LPARAM kSelectAll = MAKELPARAM(0, 0x7FFF);

// Hidden or disabled controls are skipped by tab, group and mnemonic moves alike.
bool Usable(const Window& w) { return w.visible() && w.enabled(); }

int IndexOf(const std::vector<HWND>& list, HWND wnd) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == wnd) return int(i);
  return -1;
}

// The character after the '&' of a mnemonic text ("&&" is a plain '&'), or 0.
BYTE MnemonicOf(const std::string& text) {
  // The loop stops one short of the end, so a trailing '&' gives no mnemonic; for example "Save &&
  // E&xit" skips the doubled pair and returns 'x'.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<BYTE>(text[i + 1]);
  }
  return 0;
}

// Buttons always take part; statics only without SS_NOPREFIX.
bool HasMnemonicText(const Window& w) {
  if (IsClass(w.handle, "BUTTON")) return true;
  return IsClass(w.handle, "STATIC") && !(w.style & SS_NOPREFIX);
}

}  // namespace

WORD DialogCode(HWND ctl, WPARAM key, UINT message) {
  if (!IsWindow(ctl)) return 0;
  return static_cast<WORD>(SendMessage(ctl, WM_GETDLGCODE, key, LPARAM(message)));
}

bool IsPushButtonCode(WORD code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

void UpdateDefaultButtonLook(HWND dlg, HWND focus) {
  DialogState* st = DialogStateOf(dlg);
  if (!st) return;
  HWND looksDefault = 0;
  // Only a direct child of the dialog counts as the focused push button; otherwise the button with
  // the stored default id takes the look.
  if (focus && DirectChildOf(dlg, focus) == focus && IsPushButtonCode(DialogCode(focus))) {
    looksDefault = focus;
  } else {
    const HWND def = st->defId ? GetDlgItem(dlg, st->defId) : 0;
    if (def && IsPushButtonCode(DialogCode(def))) looksDefault = def;
  }
  // Every button drawn as default but not chosen is demoted first, and the chosen one is promoted
  // only while it still looks undefault, so it gets no message when it already has the look.
  const std::vector<HWND> children = Record(dlg).children;
  for (HWND c : children)
    if (c != looksDefault && (DialogCode(c) & DLGC_DEFPUSHBUTTON))
      SendMessage(c, BM_SETSTYLE, WPARAM(BS_PUSHBUTTON), TRUE);
  if (looksDefault && (DialogCode(looksDefault) & DLGC_UNDEFPUSHBUTTON))
    SendMessage(looksDefault, BM_SETSTYLE, WPARAM(BS_DEFPUSHBUTTON), TRUE);
}

void SetDefaultButtonId(HWND dlg, WORD id) {
  DialogState* st = DialogStateOf(dlg);
  if (!st) return;
  st->defId = id;
  const HWND focus = GetFocus();
  UpdateDefaultButtonLook(dlg, focus && IsDescendant(dlg, focus) ? focus : 0);
}

void SetDialogFocusByKeyboard(HWND dlg, HWND ctl) {
  if (!ctl || !IsDescendant(dlg, ctl)) return;
  SetFocus(ctl);
  // The selection is set only when SetFocus really left the focus on ctl.
  if (GetFocus() == ctl && (DialogCode(ctl) & DLGC_HASSETSEL)) SendMessage(ctl, EM_SETSEL, 0, kSelectAll);
}

HWND FindMnemonicControl(HWND dlg, BYTE ch) {
  const Window* d = FindWindowRecord(dlg);
  if (!d || ch == 0) return 0;
  const std::vector<HWND> children = d->children;
  const int n = int(children.size());
  // With the focus outside the dialog the index is -1, so the search starts at the first child;
  // with five children and the focus at index 2 the order is 3, 4, 0, 1, 2, the focused one last.
  const int focusIndex = IndexOf(children, DirectChildOf(dlg, GetFocus()));
  const BYTE wanted = text::AnsiToUpperChar(ch);
  for (int k = 1; k <= n; ++k) {
    const HWND c = children[size_t((focusIndex + k + n) % n)];
    const Window* w = FindWindowRecord(c);
    if (!w || !Usable(*w) || !HasMnemonicText(*w)) continue;
    const BYTE m = MnemonicOf(WindowTextOf(c));
    if (m && text::AnsiToUpperChar(m) == wanted) return c;
  }
  return 0;
}

void ActivateMnemonic(HWND dlg, HWND ctl) {
  const WORD code = DialogCode(ctl);
  // A label passes the focus to the next usable tab stop after it in child order, wrapping; k
  // stops before n so the label itself is never chosen.
  if (IsClass(ctl, "STATIC") || (code & DLGC_STATIC)) {
    // A label's mnemonic belongs to the control after it.
    const std::vector<HWND> children = Record(dlg).children;
    const int n = int(children.size());
    const int at = IndexOf(children, ctl);
    for (int k = 1; k < n; ++k) {
      const Window& w = Record(children[size_t((at + k) % n)]);
      if (Usable(w) && (w.style & WS_TABSTOP)) {
        SetDialogFocusByKeyboard(dlg, w.handle);
        return;
      }
    }
    return;
  }
  // A push button is pressed at once through WM_COMMAND without taking the focus.
  if (IsPushButtonCode(code)) {
    SendMessage(dlg, WM_COMMAND, GetDlgCtrlID(ctl), MAKELPARAM(ctl, BN_CLICKED));
    return;
  }
  SetDialogFocusByKeyboard(dlg, ctl);
  SendMessage(ctl, WM_W16_CLICK, 0, 0);
}

}  // namespace win16::user

using namespace win16::user;

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  const Window* d = FindWindowRecord(dlg);
  if (!d || d->children.empty()) return 0;
  const std::vector<HWND>& children = d->children;
  const int n = int(children.size());
  const HWND from = DirectChildOf(dlg, ctl);
  int at = IndexOf(children, from);
  if (at < 0) at = previous ? 0 : n - 1;  // so that the first step lands on the first (last) control
  for (int k = 1; k <= n; ++k) {
    // Adding 2n keeps the remainder non-negative: with four children, at 0 and previous, the first
    // step gives (0 - 1 + 8) % 4 = 3.
    const int i = previous ? (at - k + n * 2) % n : (at + k) % n;
    const Window& w = Record(children[size_t(i)]);
    if (Usable(w) && (w.style & WS_TABSTOP)) return w.handle;
  }
  // With no usable tab stop the starting control, possibly 0, comes back.
  return from;
}

HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
  const Window* d = FindWindowRecord(dlg);
  const HWND from = DirectChildOf(dlg, ctl);
  if (!d || !from) return 0;
  const std::vector<HWND>& children = d->children;
  const int at = IndexOf(children, from);
  int start = at;
  while (start > 0 && !(Record(children[size_t(start)]).style & WS_GROUP)) --start;
  int end = at + 1;
  while (end < int(children.size()) && !(Record(children[size_t(end)]).style & WS_GROUP)) ++end;
  const int size = end - start;
  for (int k = 1; k < size; ++k) {
    // The offset cycles within the group; k below size leaves out the current control, which is
    // returned when no other one is usable.
    const int offset = previous ? (at - start - k + size * 2) % size : (at - start + k) % size;
    const Window& w = Record(children[size_t(start + offset)]);
    if (Usable(w)) return w.handle;
  }
  return from;
}
