// A window's state: enabled, visible, style words and text.
#include <algorithm>
#include <vector>

#include "user/dialog.h"
#include "user/user_state.h"
#include "win16/memory.h"
#include "win16/runtime.h"

namespace win16::user {

// Reads through WM_GETTEXTLENGTH and WM_GETTEXT, so a procedure that keeps its own text is
// answered. The host buffer is mapped into far memory for the copy. The answer is clamped to [0,
// length], so the result never takes more than length bytes.
std::string WindowTextOf(HWND wnd) {
  if (!IsWindow(wnd)) return {};
  const LRESULT length = SendMessage(wnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::vector<char> buffer(size_t(length) + 1, '\0');
  MappedBuffer mapped(buffer.data(), DWORD(buffer.size()));
  const LRESULT copied = SendMessage(wnd, WM_GETTEXT, WPARAM(buffer.size()), LPARAM(mapped.get().value));
  return std::string(buffer.data(), size_t(std::clamp<LRESULT>(copied, 0, length)));
}

}  // namespace win16::user

using namespace win16::user;

// Returns TRUE when the window was disabled before the call. A call that changes nothing returns
// at once, without WM_ENABLE.
BOOL EnableWindow(HWND wnd, BOOL enable) {
  Window* w = FindWindowRecord(wnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = w->enabled() ? FALSE : TRUE;
  if ((enable != 0) == w->enabled()) return wasDisabled;
  UserState& s = State();
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // Capture held by wnd or any descendant is dropped.
    if (s.capture && IsDescendant(wnd, s.capture)) s.capture = 0;
    if (s.focus && IsDescendant(wnd, s.focus)) {
      // A disabled window cannot keep the focus, and none takes it over; in
      // a dialog the default push button takes back the default look, and
      // with it Enter.
      const HWND dlg = DialogOfControl(s.focus);
      SetFocus(0);
      if (dlg) UpdateDefaultButtonLook(dlg, 0);
    }
  }
  // The record is fetched again because SetFocus and the dialog update send messages whose
  // handlers may destroy wnd.
  w = FindWindowRecord(wnd);
  if (!w) return wasDisabled;
  w->invalid = true;
  SendMessage(wnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND wnd) {
  const Window* w = FindWindowRecord(wnd);
  return w && w->enabled() ? TRUE : FALSE;
}

// A child counts as visible only when it and each ancestor up to its top-level window have
// WS_VISIBLE; an owner is never considered. A missing parent record makes it hidden.
BOOL IsWindowVisible(HWND wnd) {
  for (const Window* w = FindWindowRecord(wnd); w; w = FindWindowRecord(w->parent)) {
    if (!w->visible()) return FALSE;
    if (!w->isChild()) return TRUE;
  }
  return FALSE;
}

// Any cmd other than SW_HIDE shows the window. The result is the previous visibility.
BOOL ShowWindow(HWND wnd, INT cmd) {
  Window* w = FindWindowRecord(wnd);
  if (!w) return FALSE;
  const BOOL wasVisible = w->visible() ? TRUE : FALSE;
  if (cmd == SW_HIDE) {
    if (!wasVisible) return FALSE;
    w->style &= ~WS_VISIBLE;
    SendMessage(wnd, WM_SHOWWINDOW, FALSE, 0);
    w = FindWindowRecord(wnd);
    // Hiding the active top-level window hands activation to another window.
    if (w && !w->isChild() && State().active == wnd) ActivateAfterLoss(wnd);
    return wasVisible;
  }
  w->style |= WS_VISIBLE;
  w->invalid = true;
  if (!wasVisible) SendMessage(wnd, WM_SHOWWINDOW, TRUE, 0);
  w = FindWindowRecord(wnd);
  // WM_SHOWWINDOW is sent only on an actual change. An enabled top-level window is activated on
  // every show unless cmd is SW_SHOWNA.
  if (w && !w->isChild() && cmd != SW_SHOWNA && w->enabled()) SetActiveWindow(wnd);
  return wasVisible;
}

LONG GetWindowLong(HWND wnd, INT index) {
  const Window* w = FindWindowRecord(wnd);
  if (!w || index != GWL_STYLE) return 0;
  return static_cast<LONG>(w->style);
}

// Only GWL_STYLE is stored, and the value is taken as is: setting WS_DISABLED or clearing
// WS_VISIBLE here drops no focus or capture, sends no WM_ENABLE or WM_SHOWWINDOW and moves no
// activation.
LONG SetWindowLong(HWND wnd, INT index, LONG value) {
  Window* w = FindWindowRecord(wnd);
  if (!w || index != GWL_STYLE) return 0;
  const LONG old = static_cast<LONG>(w->style);
  w->style = static_cast<DWORD>(value);
  w->invalid = true;
  return old;
}

WORD GetWindowWord(HWND wnd, INT index) {
  const Window* w = FindWindowRecord(wnd);
  if (!w) return 0;
  if (index == GWW_ID) return w->id;
  if (index == GWW_HINSTANCE) return w->instance;
  return 0;
}

// The text goes through WM_SETTEXT, so the window procedure sees it and can handle it differently.
void SetWindowText(HWND wnd, LPCSTR text) {
  if (IsWindow(wnd)) SendMessage(wnd, WM_SETTEXT, 0, LPARAM(text.value));
}

INT GetWindowText(HWND wnd, LPSTR buffer, INT bufferMax) {
  if (bufferMax <= 0 || !buffer || !IsWindow(wnd)) return 0;
  return static_cast<INT>(SendMessage(wnd, WM_GETTEXT, WPARAM(bufferMax), LPARAM(buffer.value)));
}

INT GetWindowTextLength(HWND wnd) {
  if (!IsWindow(wnd)) return 0;
  return static_cast<INT>(SendMessage(wnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string win16::WindowTextOf(HWND wnd) { return user::WindowTextOf(wnd); }
