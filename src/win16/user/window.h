// The window manager's own view of windows: the record behind an HWND, the
// classes built into the runtime, and the conventions the built-in controls
// and the dialog manager share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/canvas.h"
#include "win16/user.h"

namespace win16::user {

// Class-specific state of a built-in control, owned by its window.
struct ControlState {
  virtual ~ControlState() = default;
};

using NativeWndProc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using Painter = void (*)(HWND, Canvas&);

// A class built into the runtime: "STATIC", "BUTTON", "EDIT", "LISTBOX",
// "COMBOBOX" and the dialog class. Names compare case-insensitively.
struct BuiltinClass {
  const char* name;
  NativeWndProc proc;
  // Draws the window inside its own cells. Called whenever the screen is
  // composed, parent before children, so it must not depend on WM_PAINT.
  Painter paint;
  // Optional: drawn after every window of the same top-level window, clipped
  // only by the screen (an open drop-down list that covers its siblings).
  Painter paintOverlay = nullptr;
};
void RegisterBuiltinClass(const BuiltinClass& cls);
// Defined by the controls: registers each control class with
// RegisterBuiltinClass. The window manager calls it once, before it looks
// up a class for the first time.
void RegisterControlClasses();

struct WindowClass {
  std::string name;
  NativeWndProc nativeProc = nullptr;  // built-in classes
  WNDPROC farProc;                     // classes registered with RegisterClass
  Painter paint = nullptr;             // null: the default look (frame, caption, face)
  Painter paintOverlay = nullptr;
  HINSTANCE instance = 0;
  bool builtin = false;
};

struct Property {
  std::string key;  // upper-cased name, or "#n" for an atom given by number
  HANDLE value = 0;
};

struct Window {
  HWND handle = 0;
  const WindowClass* cls = nullptr;
  DWORD style = 0;  // WS_VISIBLE and WS_DISABLED hold the visible and enabled states
  WORD id = 0;      // child id (the menu argument of CreateWindow)
  std::string text; // ANSI bytes
  HWND parent = 0;  // 0 for a top-level window
  HWND owner = 0;   // top-level windows only
  std::vector<HWND> children;  // z order, first on top; also the tab order
  RECT rect;        // screen pixels
  std::vector<Property> props;
  HFONT font = 0;
  HINSTANCE instance = 0;
  bool invalid = false;  // needs WM_PAINT
  bool destroying = false;
  // Exactly one of these is set: a native procedure for built-in classes, a
  // far procedure for classes registered with RegisterClass.
  NativeWndProc nativeProc = nullptr;
  WNDPROC farProc;
  std::unique_ptr<ControlState> state;

  bool visible() const { return (style & WS_VISIBLE) != 0; }
  bool enabled() const { return (style & WS_DISABLED) == 0; }
  bool isChild() const { return (style & WS_CHILD) != 0; }
};

// The record behind a handle; null when the handle names no window.
Window* FindWindowRecord(HWND wnd);
// Case-insensitive class test: IsClass(wnd, "LISTBOX").
bool IsClass(HWND wnd, const char* className);

// The window's rectangle and client area on the screen, in cells.
CellRect WindowCells(HWND wnd);
CellRect ClientCells(HWND wnd);
// The cell of a mouse message's point, relative to the window's top-left
// cell (the Canvas origin). May lie outside the window while it has the capture.
POINT CellFromMouseLParam(HWND wnd, LPARAM lParam);

// Mouse capture: while set, every mouse message goes to this window, its
// point in its own client coordinates (negative or past its size when the
// click lies outside it). An open drop-down list takes the capture.
void SetMouseCapture(HWND wnd);
HWND GetMouseCapture();

// Modifier keys of the keyboard message being handled.
struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false;
};
KeyModifiers CurrentKeyModifiers();

// Painters call this before drawing: WM_CTLCOLOR to the parent, as the
// platform does. type: CTLCOLOR_*. Returns the parent's brush (or 0).
HBRUSH SendCtlColor(HWND control, int type);

// ---- Conventions between the controls and the dialog manager ----
//
// Messages a control receives:
// - WM_CREATE: lParam is the CreateWindow param's value (no CREATESTRUCT);
//   the record (style, rect, text, id) is complete when it arrives.
// - WM_KEYDOWN/WM_SYSKEYDOWN: wParam the virtual key; lParam low word the
//   repeat count (1), bits 16-23 the ANSI character the key types (0 for
//   none), bit 29 set when Alt is down. Shift/Ctrl: CurrentKeyModifiers().
//   TranslateMessage turns a key that types a character into WM_CHAR
//   (wParam the ANSI character) or, with Alt, WM_SYSCHAR.
// - WM_LBUTTONDOWN/UP/DBLCLK: lParam MAKELPARAM(x, y), client pixels of the
//   centre of the clicked cell. A double click arrives as DOWN, UP, DBLCLK, UP.
// - WM_MOUSEWHEEL: wParam the notches as a signed 16-bit number, positive
//   when the wheel turns up (scroll towards the top); lParam as above.
// - WM_GETDLGCODE: wParam the virtual key (or the character, for WM_CHAR)
//   of the keyboard message being routed, lParam that message's number;
//   both 0 when the dialog manager asks in general. Answer DLGC_* bits;
//   DLGC_WANTMESSAGE (= DLGC_WANTALLKEYS) for that one key means "give it to
//   me" — an open drop-down list answers so for Enter and Esc, so Esc closes
//   the list without cancelling the dialog.
// - EM_SETSEL with lParam MAKELPARAM(0, 0x7FFF): the dialog manager selects
//   a whole edit text when the keyboard moves the focus to it (only sent to
//   controls answering DLGC_HASSETSEL); an end past the text means its end.
// - BM_SETSTYLE: the dialog manager moves the default look between push
//   buttons with BS_PUSHBUTTON / BS_DEFPUSHBUTTON, lParam TRUE to redraw.
// - WM_W16_CLICK: a click made by the keyboard (arrow onto a radio button,
//   mnemonic of a check box or radio button): act exactly as a mouse click.
// - WM_W16_LINECELL (list box, combo box): wParam a line index. Scroll that
//   line into view (a combo box first opens its drop-down list) and answer
//   MAKELONG(col, row), the screen cell of a point on the line that a mouse
//   click selects; -1 (LB_ERR) for an index out of range. The script runner
//   then clicks that cell for real.
// - WM_W16_SCROLLTEXT (static): wParam a signed number of pages (negative:
//   towards the start). A text with more lines than its rows scrolls by
//   that many pages and answers TRUE; any other control answers FALSE.
constexpr UINT WM_W16_CLICK = 0x7F00;
constexpr UINT WM_W16_LINECELL = 0x7F01;
constexpr UINT WM_W16_SCROLLTEXT = 0x7F02;

}  // namespace win16::user
