// Invalid windows and the WM_PAINT cycle. The screen itself is composed from
// the window tree by the desktop; WM_PAINT tells a program that it was drawn.
#include "user/user_state.h"

using namespace win16::user;

void InvalidateRect(HWND wnd, const RECT* /*rect*/, BOOL /*erase*/) {
  if (wnd == 0) {
    for (auto& [h, w] : State().windows) w->invalid = true;
    return;
  }
  if (Window* w = FindWindowRecord(wnd)) w->invalid = true;
}

void UpdateWindow(HWND wnd) {
  Window* w = FindWindowRecord(wnd);
  if (!w || !IsWindowVisible(wnd)) return;
  if (w->invalid) {
    SendMessage(wnd, WM_PAINT, 0, 0);
    w = FindWindowRecord(wnd);
    if (!w) return;
    w->invalid = false;  // a procedure that never validates must not loop
  }
  const std::vector<HWND> children = w->children;
  for (HWND c : children) UpdateWindow(c);
}

HDC BeginPaint(HWND wnd, PAINTSTRUCT* ps) {
  Window* w = FindWindowRecord(wnd);
  if (!w) return 0;
  w->invalid = false;
  if (ps) {
    ps->hdc = wnd;
    ps->fErase = FALSE;
    GetClientRect(wnd, &ps->rcPaint);
  }
  return wnd;
}

void EndPaint(HWND /*wnd*/, const PAINTSTRUCT* /*ps*/) {}
