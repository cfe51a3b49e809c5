/*
 * Implements the helpers that every control procedure shares. Most of them look up the window
 * record through user::FindWindowRecord, or read the window's cell rectangle from
 * user::WindowCells, and then turn raw message arguments into plain values. A procedure offers
 * each message to HandleFontOrEnable first, then uses the rest for notifications, repainting and
 * argument decoding.
 */
#include "controls/control_common.h"

#include <algorithm>

#include "kernel/far_views.h"
#include "win16/memory.h"

namespace win16::controls {

namespace {
constexpr LPARAM kAltKeyBit = 1L << 29;
}

DWORD StyleOf(HWND wnd) {
  const user::Window* w = user::FindWindowRecord(wnd);
  // A handle with no window record gives style 0, so every style-bit test on it fails.
  return w ? w->style : 0;
}

void NotifyParent(HWND wnd, WORD code) {
  HWND parent = GetParent(wnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(wnd)), MAKELPARAM(wnd, code));
}

void StoreWindowText(HWND wnd, std::string_view text) {
  if (user::Window* w = user::FindWindowRecord(wnd)) w->text.assign(text);
}

void Redraw(HWND wnd) { InvalidateRect(wnd, nullptr, TRUE); }

bool HandleFontOrEnable(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  user::Window* w = user::FindWindowRecord(wnd);
  if (!w) return false;
  switch (msg) {
    case WM_SETFONT:
      w->font = static_cast<HFONT>(wParam);
      // The low word of lParam is the redraw flag: the font is stored either way, and only the
      // repaint is skipped.
      if (LOWORD(static_cast<DWORD>(lParam))) Redraw(wnd);
      *result = 0;
      return true;
    case WM_GETFONT:
      *result = w->font;
      return true;
    case WM_ENABLE:
      Redraw(wnd);
      *result = 0;
      return true;
    default:
      return false;
  }
}

LRESULT ScreenCellOf(HWND wnd, POINT cell) {
  const CellRect at = user::WindowCells(wnd);
  const WORD col = static_cast<WORD>(at.left + cell.x), row = static_cast<WORD>(at.top + cell.y);
  return static_cast<LRESULT>(MAKELONG(col, row));
}

int MiddleRow(HWND wnd) {
  RECT r;
  GetWindowRect(wnd, &r);
  // The pixel midpoint becomes a screen row, then a row relative to the window's top cell. With
  // cells 16 pixels high, a rectangle from 32 to 56 has middle 44, which is screen row 2, and row
  // 0 for a window whose top cell is 2.
  const int middle = (r.top + r.bottom) / 2 / kCellHeight - user::WindowCells(wnd).top;
  // The clamp keeps the row inside the window; a window under one cell high still gets row 0.
  return std::clamp(middle, 0, std::max(HeightInCells(wnd) - 1, 0));
}

int WidthInCells(HWND wnd) { return user::WindowCells(wnd).width(); }
int HeightInCells(HWND wnd) { return user::WindowCells(wnd).height(); }

bool AltHeld(UINT msg, LPARAM lParam) {
  // Alt counts when any one source says so: the message itself, bit 29 of lParam, or the current
  // modifier state.
  return msg == WM_SYSKEYDOWN || (lParam & kAltKeyBit) != 0 || user::CurrentKeyModifiers().alt;
}

unsigned char PrintableChar(WPARAM wParam) {
  auto c = static_cast<unsigned char>(wParam & 0xFF);
  // Only bytes below 0x20 and 0x7F are refused; bytes 0x80 and up pass as ANSI characters.
  return c >= 0x20 && c != 0x7F ? c : 0;
}

int LineIndexArg(WPARAM wParam) { return wParam == 0xFFFF ? -1 : static_cast<int>(wParam); }

FARPTR FarArg(LPARAM lParam) { return FARPTR(static_cast<DWORD>(lParam)); }

std::string FarTextArg(LPARAM lParam) { return FarString(FarArg(lParam)); }

std::string_view FarTextViewArg(LPARAM lParam) { return detail::FarStringView(FarArg(lParam)); }

}  // namespace win16::controls
