// Keyboard focus, the active top-level window, and the mouse capture.
#include <algorithm>

#include "user/dialog.h"
#include "user/user_state.h"

namespace win16::user {

// The focus is cleared before WM_KILLFOCUS is sent, so a handler calling GetFocus sees 0.
void ForgetFocusIn(HWND wnd) {
  UserState& s = State();
  if (!s.focus || !IsDescendant(wnd, s.focus)) return;
  const HWND lost = s.focus;
  s.focus = 0;
  SendMessage(lost, WM_KILLFOCUS, 0, 0);
}

// Prefers the lost window's owner, then the first usable top-level window in desktop order, which
// is front first because SetActiveWindow inserts at the front. Windows owned by the lost one are
// skipped. With no candidate, the lost window loses focus and, if active, is told it is inactive.
void ActivateAfterLoss(HWND gone) {
  UserState& s = State();
  const auto usable = [&](HWND h) {
    const Window* w = FindWindowRecord(h);
    return h != gone && w && w->visible() && w->enabled() && !w->destroying && w->owner != gone;
  };
  HWND next = 0;
  if (const Window* g = FindWindowRecord(gone); g && usable(g->owner)) next = g->owner;
  if (!next) {
    for (HWND t : DesktopWindow().children)
      if (usable(t)) {
        next = t;
        break;
      }
  }
  if (next) {
    SetActiveWindow(next);
    return;
  }
  ForgetFocusIn(gone);
  if (s.active == gone) {
    s.active = 0;
    SendMessage(gone, WM_ACTIVATE, WA_INACTIVE, 0);
  }
}

// Passing a handle that is not a window clears the capture.
void SetMouseCapture(HWND wnd) { State().capture = IsWindow(wnd) ? wnd : 0; }
HWND GetMouseCapture() { return State().capture; }

}  // namespace win16::user

using namespace win16::user;

HWND GetFocus() { return State().focus; }
HWND GetActiveWindow() { return State().active; }

// Raises the top-level window to the front of the desktop's children, the order HitTest walks. The
// old window hears WA_INACTIVE before the new one hears WA_ACTIVE. Re-checking s.active after each
// SendMessage guards against a handler activating another window.
HWND SetActiveWindow(HWND wnd) {
  UserState& s = State();
  if (wnd && !IsWindow(wnd)) return 0;
  const HWND top = wnd ? TopLevelOf(wnd) : 0;
  const HWND old = s.active;
  if (top == old) return old;
  s.active = top;
  if (top) {
    auto& z = DesktopWindow().children;
    z.erase(std::remove(z.begin(), z.end(), top), z.end());
    z.insert(z.begin(), top);
    Record(top).invalid = true;
  }
  if (Window* o = FindWindowRecord(old)) {
    o->invalid = true;
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(0, top));
  }
  if (top && s.active == top && IsWindow(top)) {
    SendMessage(top, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(0, old));
    // The keyboard belongs to the active window even if its procedure forgot.
    if (s.active == top && s.focus && TopLevelOf(s.focus) != top) SetFocus(top);
  }
  // Activating nothing drops any focus left inside the old window.
  if (!top && old) ForgetFocusIn(old);
  return old;
}

// Focus in another top-level window activates that window first. For a dialog the control is noted
// beforehand, so the dialog's focus restore lands on it. If activation already placed the focus
// there, nothing more is sent.
HWND SetFocus(HWND wnd) {
  UserState& s = State();
  if (wnd && !IsWindow(wnd)) return 0;
  const HWND original = s.focus;
  if (wnd == original) return original;
  if (wnd && TopLevelOf(wnd) != s.active) {
    const HWND top = TopLevelOf(wnd);
    if (IsDialogWindow(top) && wnd != top) NoteIntendedFocus(top, wnd);
    SetActiveWindow(top);
    if (s.focus == wnd) return original;
  }
  const HWND previous = s.focus;
  if (previous == wnd) return original;
  s.focus = wnd;
  // WM_KILLFOCUS receives the new focus as wParam, and WM_SETFOCUS receives the previous one.
  if (previous && IsWindow(previous)) SendMessage(previous, WM_KILLFOCUS, wnd, 0);
  if (s.focus != wnd) return original;  // the old focus moved it elsewhere
  if (wnd) {
    SendMessage(wnd, WM_SETFOCUS, previous, 0);
    // Only a direct child of a dialog updates the default-button look.
    if (const HWND dlg = DialogOfControl(wnd)) UpdateDefaultButtonLook(dlg, wnd);
  }
  return original;
}
