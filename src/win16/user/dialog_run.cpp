// Modal dialogs: building one from a template, its modal loop, and its end.
#include "desktop/desktop_internal.h"
#include "user/dialog.h"
#include "user/user_state.h"
#include "win16/desktop.h"
#include "win16/memory.h"

namespace win16::user {

namespace {

// Height given to CreateFont when the template names a font face.
constexpr int kFontHeightPoints = 8;

// Rounds to the nearest multiple of `cell`, with halves going up for non-negative input: with a
// cell of 8, 11 becomes 8 and 12 becomes 16.
int SnapTo(int px, int cell) { return ((px + cell / 2) / cell) * cell; }

// Position is measured from the owner's client area, or from the screen when there is no owner
// record or the template has DS_ABSALIGN. Width is the template's cx plus the frame columns.
// Height is the layout's client rows plus the frame rows, so a squeezed layout gives a shorter
// window.
RECT PlaceDialog(const Win16DialogTemplate& t, HWND owner, DWORD style, const DialogLayout& layout) {
  const Window* o = FindWindowRecord(owner);
  const RECT origin = o && !(t.style & DS_ABSALIGN) ? ClientRectOnScreen(*o) : ScreenRect();
  const int frame = DialogFrameRows(style);
  RECT r;
  r.left = INT(SnapTo(origin.left + t.x * kPixelsPerDialogUnitX, kCellWidth));
  r.top = INT(SnapTo(origin.top + t.y * kPixelsPerDialogUnitY, kCellHeight));
  r.right = INT(r.left + t.cx * kPixelsPerDialogUnitX + frame * kCellWidth);
  r.bottom = INT(r.top + (layout.clientRows + frame) * kCellHeight);
  KeepRectOnScreen(&r);
  return r;
}

// Creates the hidden dialog and its controls; 0 when a control cannot be made.
HWND CreateDialogWindow(HINSTANCE instance, const Win16DialogTemplate& t, HWND owner,
                        std::unique_ptr<DialogState> state) {
  // Forcing WS_POPUP and dropping WS_VISIBLE and WS_CHILD makes a hidden top-level window, so
  // callers show it only after WM_INITDIALOG.
  const DWORD style = (t.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  // One layout serves both the window height in PlaceDialog and each control's rectangle below.
  DialogLayout layout = LayOutDialogForScreen(t, style);
  const RECT r = PlaceDialog(t, owner, style, layout);
  const HWND dlg = CreateWindowFromHost(kDialogClassName, t.caption ? t.caption : "", style, r.left,
                                        r.top, r.right - r.left, r.bottom - r.top, owner, 0, instance, 0);
  // On failure the unique_ptr still holds the state and frees it on return.
  if (!dlg) return 0;
  DialogState* st = state.get();
  // The dialog keeps a pointer to the caller's template, which must outlive it: LayOutAgain reads
  // the template again after a screen resize.
  st->tmpl = &t;
  // From here the window record owns the state. DialogStateOf finds it only because this class's
  // procedure is DialogWindowProc.
  Record(dlg).state = std::move(state);
  if (t.fontName) {
    st->font = CreateFont(kFontHeightPoints, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FarText(t.fontName));
    SendMessage(dlg, WM_SETFONT, st->font, FALSE);
  }
  for (WORD i = 0; i < t.itemCount; ++i) {
    const Win16DialogItem& item = t.items[i];
    // Control rectangles are taken from the layout by template index, so layout.rects needs one
    // entry per item.
    const RECT& c = layout.rects[i];
    const HWND ctl = CreateWindowFromHost(item.className ? item.className : "", item.text ? item.text : "",
                                          item.style | WS_CHILD, c.left, c.top, c.right - c.left,
                                          c.bottom - c.top, dlg, item.id, instance, 0);
    if (!ctl) {
      DestroyWindow(dlg);
      return 0;
    }
    // `items` keeps template order, which MoveControls relies on to pair each control with the
    // layout rects of the same index.
    st->items.push_back(ctl);
    if (st->font) SendMessage(ctl, WM_SETFONT, st->font, FALSE);
    // The first BS_DEFPUSHBUTTON in template order becomes the default id; the low four style bits
    // hold a button's type.
    if (!st->defId && IsClass(ctl, "BUTTON") && (item.style & 0x0F) == BS_DEFPUSHBUTTON) st->defId = item.id;
  }
  // Stored only after every control exists. MapDialogRect reads its row map, and a later relayout
  // compares controls against these rects.
  st->layout = std::move(layout);
  return dlg;
}

}  // namespace

// Ends when EndDialog marks the outcome or the dialog is destroyed. An empty queue waits for input
// under the dialog's caption. IsDialogMessage sees each message first, so dialog keys are handled
// before translation and dispatch.
void RunModalLoop(HWND dlg, const DialogOutcome& outcome) {
  const std::string what = "dialog \"" + Record(dlg).text + "\"";
  while (!outcome.ended && IsWindow(dlg)) {
    MSG msg;
    if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      WaitForInput(what);
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(INT(msg.wParam));  // the program's own loop must see it too
      break;
    }
    if (!IsDialogMessage(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

namespace {

// Creates the hidden dialog and initialises it; 0 when it cannot be made.
HWND StartDialog(HINSTANCE instance, const Win16DialogTemplate& tmpl, HWND owner, std::unique_ptr<DialogState> state,
                 LPARAM param) {
  // An owner that is no longer a window becomes 0, so PlaceDialog measures from the screen.
  const HWND dlg = CreateDialogWindow(instance, tmpl, IsWindow(owner) ? owner : 0, std::move(state));
  if (!dlg) return 0;
  // The first tab stop goes to WM_INITDIALOG as wParam. It gets the focus only if the procedure
  // returns nonzero and the control still exists afterwards.
  const HWND first = GetNextDlgTabItem(dlg, 0, FALSE);
  if (SendMessage(dlg, WM_INITDIALOG, first, param) && first && IsWindow(first)) SetDialogFocusByKeyboard(dlg, first);
  return dlg;
}

}  // namespace

// Returns -1 when the template cannot be built. It also returns -1 when the loop stops without
// EndDialog, such as on WM_QUIT or when the dialog was destroyed.
INT RunDialog(HINSTANCE instance, const Win16DialogTemplate& tmpl, HWND owner, DLGPROC farProc,
              NativeDialogProc nativeProc, LPARAM param) {
  auto state = std::make_unique<DialogState>();
  state->farProc = farProc;
  state->nativeProc = std::move(nativeProc);
  // A copy of the shared outcome is kept here, because the state is moved into the window and dies
  // with it, while the result is still read after DestroyWindow.
  const std::shared_ptr<DialogOutcome> outcome = state->outcome;
  const HWND dlg = StartDialog(instance, tmpl, owner, std::move(state), param);
  if (!dlg) return -1;

  // Read from the record, because StartDialog may have replaced the owner with 0 and the procedure
  // may already have destroyed the dialog during WM_INITDIALOG.
  const HWND ownerTop = IsWindow(dlg) ? Record(dlg).owner : 0;
  const bool disabledOwner = ownerTop && IsWindowEnabled(ownerTop);
  if (disabledOwner) EnableWindow(ownerTop, FALSE);
  // A procedure that called EndDialog during WM_INITDIALOG ends the dialog before it is ever
  // shown.
  if (IsWindow(dlg) && !outcome->ended) {
    ShowWindow(dlg, SW_SHOWNORMAL);
    RunModalLoop(dlg, *outcome);
  }
  if (disabledOwner && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
  if (IsWindow(dlg)) {
    if (ownerTop && IsWindow(ownerTop) && GetActiveWindow() == dlg) SetActiveWindow(ownerTop);
    // The font handle is read before DestroyWindow frees the state holding it, and is deleted
    // afterwards.
    const HFONT font = DialogStateOf(dlg)->font;
    DestroyWindow(dlg);
    if (font) DeleteObject(font);
  }
  return outcome->ended ? outcome->result : -1;
}

}  // namespace win16::user

using namespace win16::user;

// An unknown template name gives -1, the same value RunDialog returns on failure.
INT DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  const Win16DialogTemplate* tmpl = Win16FindDialog(instance, templateName);
  if (!tmpl) return -1;
  return RunDialog(instance, *tmpl, owner, proc, nullptr, param);
}

INT DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

INT DialogBoxIndirectParam(HINSTANCE instance, const Win16DialogTemplate* tmpl, HWND owner,
                           DLGPROC proc, LPARAM param) {
  if (!tmpl) return -1;
  return RunDialog(instance, *tmpl, owner, proc, nullptr, param);
}

// Returns at once and leaves message handling to the caller. The window is shown only if the
// template asked for WS_VISIBLE, because CreateDialogWindow strips that bit.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  const Win16DialogTemplate* tmpl = Win16FindDialog(instance, templateName);
  if (!tmpl) return 0;
  auto state = std::make_unique<DialogState>();
  state->farProc = proc;
  const HWND dlg = StartDialog(instance, *tmpl, owner, std::move(state), param);
  if (!dlg || !IsWindow(dlg)) return 0;
  if (tmpl->style & WS_VISIBLE) ShowWindow(dlg, SW_SHOWNORMAL);
  return dlg;
}

// Only marks the outcome. The modal loop notices it on its next pass, and RunDialog destroys the
// window. A handle that is not a dialog is ignored.
void EndDialog(HWND dlg, INT result) {
  DialogState* st = DialogStateOf(dlg);
  if (!st) return;
  st->outcome->ended = true;
  st->outcome->result = result;
}

// Horizontal values scale linearly. Vertical values go through the dialog's row map, so a squeezed
// dialog maps rows the way its controls were placed; a handle that is not a dialog uses a
// default-constructed RowMap.
void MapDialogRect(HWND dlg, RECT* rect) {
  if (!rect) return;
  static const RowMap exact;
  const DialogState* st = DialogStateOf(dlg);
  const RowMap& rows = st ? st->layout.map : exact;
  rect->left = INT(rect->left * kPixelsPerDialogUnitX);
  rect->right = INT(rect->right * kPixelsPerDialogUnitX);
  rect->top = INT(rows.pixels(rect->top));
  rect->bottom = INT(rows.pixels(rect->bottom));
}
