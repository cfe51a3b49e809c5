// The dialog manager's shared pieces: the dialog window's state, the
// default push button, keyboard focus moves, and the modal run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "user/window.h"

namespace win16::user {

// Base units of 8x16 pixels: 4 dialog units make a column, 8 make a row.
constexpr int kPixelsPerDialogUnitX = 2;
constexpr int kPixelsPerDialogUnitY = 2;

// How rows of a dialog's exact cell layout move when the dialog is laid out
// for its room: rows taken out, and rows added before one row.
struct RowMap {
  std::vector<int> removed;      // rows of the exact layout, ascending
  std::optional<int> insertAt;   // rows are added before this one
  int inserted = 0;
  // Where an edge on exact row `exactRow` lands.
  int row(int exactRow) const;
  // A vertical position in dialog units as pixels (MapDialogRect).
  int pixels(int du) const;
  // A rectangle of the exact layout, its edges on rows, moved.
  RECT apply(const RECT& exact) const;
};

struct DialogLayout {
  int clientRows = 0;
  std::vector<RECT> rects;  // per template item, client pixels
  RowMap map;
};

// Lays a dialog's controls out on cells for a client area of at most
// roomRows rows (see dialog_layout.cpp).
DialogLayout LayOutDialog(const Win16DialogTemplate& t, int roomRows);

// The rows (and columns) a dialog of this style spends on its frame.
int DialogFrameRows(DWORD style);
// LayOutDialog for the rows the work area leaves a dialog of this style.
DialogLayout LayOutDialogForScreen(const Win16DialogTemplate& t, DWORD style);

// Adjusts the pixel rectangles of a dialog's controls (relative to its client
// area, one per template item) so that they sit well on character cells.
void FitControlsToCells(const Win16DialogTemplate& t, int clientWidth, std::vector<RECT>& rects);

// Lays every open dialog out again for the screen's present size and centres
// it over its owner: after the screen has changed size.
void LayOutDialogsAgain();

// A dialog procedure written in C++ (the runtime's own message box).
using NativeDialogProc = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;

// How a modal run ended; shared with the run so it outlives the window.
struct DialogOutcome {
  bool ended = false;
  INT result = 0;
};

struct DialogState : ControlState {
  DLGPROC farProc;
  NativeDialogProc nativeProc;
  WORD defId = 0;         // the dialog's default push button
  HWND savedFocus = 0;    // restored when the dialog becomes active again
  HFONT font = 0;
  const Win16DialogTemplate* tmpl = nullptr;  // lives as long as the modal run
  std::vector<HWND> items;                    // the template's controls, in its order
  DialogLayout layout;                        // how they are placed now
  std::shared_ptr<DialogOutcome> outcome = std::make_shared<DialogOutcome>();
};

extern const char kDialogClassName[];
void RegisterDialogClass();
bool IsDialogWindow(HWND wnd);
DialogState* DialogStateOf(HWND wnd);
// The dialog that wnd is a control of (wnd is a child of it), or 0.
HWND DialogOfControl(HWND wnd);
// The child of dlg that contains wnd, or 0.
HWND DirectChildOf(HWND dlg, HWND wnd);

// WM_GETDLGCODE: what a control wants of the keyboard message being routed.
WORD DialogCode(HWND ctl, WPARAM key = 0, UINT message = 0);
bool IsPushButtonCode(WORD code);
// Gives the default look to the focused push button, or else to the dialog's
// default button, and takes it from every other one.
void UpdateDefaultButtonLook(HWND dlg, HWND focus);
void SetDefaultButtonId(HWND dlg, WORD id);
// Moves the focus as the keyboard does: an edit gets its whole text selected.
void SetDialogFocusByKeyboard(HWND dlg, HWND ctl);
// The focus a dialog will take when it becomes active.
void NoteIntendedFocus(HWND dlg, HWND ctl);

// The control whose '&' mnemonic is that character (searching from the one
// after the focus), or 0; and what choosing it does.
HWND FindMnemonicControl(HWND dlg, BYTE ch);
void ActivateMnemonic(HWND dlg, HWND ctl);

// Creates a dialog from a template and runs it modally; -1 when it cannot be created.
INT RunDialog(HINSTANCE instance, const Win16DialogTemplate& tmpl, HWND owner, DLGPROC farProc,
              NativeDialogProc nativeProc, LPARAM param);
// Processes messages until the dialog ends or goes away.
void RunModalLoop(HWND dlg, const DialogOutcome& outcome);

}  // namespace win16::user
