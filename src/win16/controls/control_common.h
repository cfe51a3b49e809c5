// Helpers every built-in control uses: its state, notifications to the
// parent, the messages all controls answer alike, and mouse and key details.
#pragma once

#include <string_view>
#include <typeinfo>

#include "user/window.h"

namespace win16::controls {

// The control's own state, created on first use so a control works even
// when a message arrives before WM_CREATE. Null when the window holds the
// state of another class. Every message asks, so the class is checked by
// its exact type rather than a dynamic cast (no state derives from another).
template <class State>
State* StateOf(HWND wnd) {
  user::Window* w = user::FindWindowRecord(wnd);
  if (!w) return nullptr;
  if (!w->state) w->state = std::make_unique<State>();
  user::ControlState& state = *w->state;
  return typeid(state) == typeid(State) ? static_cast<State*>(&state) : nullptr;
}

DWORD StyleOf(HWND wnd);
// WM_COMMAND to the parent: wParam the control's id, lParam MAKELONG(wnd, code).
void NotifyParent(HWND wnd, WORD code);
// Keeps the control's window text (what GetWindowText reads) in step with
// text it holds itself.
void StoreWindowText(HWND wnd, std::string_view text);
// Marks the control for repainting.
void Redraw(HWND wnd);

// WM_SETFONT, WM_GETFONT and WM_ENABLE, the same for every control.
// Returns true when it handled the message. Every message a control gets
// is offered here first, so the test for those three is inline.
bool HandleFontOrEnable(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
inline bool HandleCommonMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg != WM_SETFONT && msg != WM_GETFONT && msg != WM_ENABLE) return false;
  return HandleFontOrEnable(wnd, msg, wParam, lParam, result);
}

// MAKELONG(col, row) of the screen cell at `cell`, given relative to the
// window's top-left cell: the answer to WM_W16_LINECELL.
LRESULT ScreenCellOf(HWND wnd, POINT cell);

// The row (from the window's top) holding the middle of its pixel
// rectangle: where a one-line control centres its text, so a check box
// lines up with a label whose rectangle starts a little lower.
int MiddleRow(HWND wnd);

// The window's size in cells.
int WidthInCells(HWND wnd);
int HeightInCells(HWND wnd);

// A key message with Alt held (WM_SYSKEYDOWN, or the Alt bit of lParam).
bool AltHeld(UINT msg, LPARAM lParam);
// The character a WM_CHAR carries, 0 for a control character.
unsigned char PrintableChar(WPARAM wParam);

// A line index in wParam. Lists hold up to 65,535 lines, so indexes are
// unsigned 16-bit, and 0xFFFF, never a line, stands for -1 ("none", "all").
int LineIndexArg(WPARAM wParam);

// A far text given in lParam, bounded by its selector.
std::string FarTextArg(LPARAM lParam);
// The same text where it lies, for a message that copies it at once (adding
// a line): no host string in between. Valid until the caller's buffer changes.
std::string_view FarTextViewArg(LPARAM lParam);
FARPTR FarArg(LPARAM lParam);

}  // namespace win16::controls
