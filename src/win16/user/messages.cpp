// The one message queue: sending, posting, retrieving and dispatching, and the
// default window procedure.
#include <algorithm>

#include "desktop/desktop_internal.h"
#include "user/user_state.h"
#include "win16/memory.h"

namespace win16::user {

namespace {

constexpr UINT kFirstKeyMessage = WM_KEYDOWN;
constexpr UINT kLastKeyMessage = 0x0108;

// Key messages are those numbered from WM_KEYDOWN through kLastKeyMessage, both included.
// PeekMessage uses this test to decide which removed messages update the current modifiers and
// message time.
bool IsKeyMessage(UINT msg) { return msg >= kFirstKeyMessage && msg <= kLastKeyMessage; }

// A message passes when wnd is 0, or when the message's window is wnd or lies below it.
// IsDescendant also accepts equality, so the first comparison only saves the walk. A message
// posted to window 0 therefore fails any nonzero wnd filter. first and last both 0 mean every
// number; otherwise the range is inclusive.
bool PassesFilter(const MSG& msg, HWND wnd, UINT first, UINT last) {
  if (wnd && msg.hwnd != wnd && !IsDescendant(wnd, msg.hwnd)) return false;
  if (first == 0 && last == 0) return true;
  return msg.message >= first && msg.message <= last;
}

// The first visible window needing WM_PAINT, parents before children and top
// of the z order first, as the platform delivers them.
HWND FindInvalid(HWND wnd) {
  // A hidden or destroying window hides its whole subtree from the search, because its children
  // are never looked at. An invalid window is returned before any of its children.
  const Window* w = FindWindowRecord(wnd);
  if (!w || !w->visible() || w->destroying) return 0;
  if (w->invalid) return wnd;
  for (HWND c : w->children)
    if (HWND found = FindInvalid(c)) return found;
  return 0;
}

// With a filter window, only it and its descendants can yield WM_PAINT. Without one, the desktop's
// top-level windows are tried front to back, and the desktop itself is never a candidate.
HWND FindInvalidWindow(HWND filter) {
  if (filter) return FindInvalid(filter);
  for (HWND top : DesktopWindow().children)
    if (HWND found = FindInvalid(top)) return found;
  return 0;
}

}  // namespace

// Messages are appended at the back, so they come out of the queue in the order they were posted.
void PostWithModifiers(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, const KeyModifiers& mods, DWORD time) {
  State().queue.push_back(QueuedMessage{MSG{wnd, msg, wParam, lParam, time, {}}, mods});
}

// Only messages addressed to exactly wnd are removed. DestroyWindow calls this once for each
// window of the tree it tears down.
void PurgeMessagesFor(HWND wnd) {
  auto& q = State().queue;
  q.erase(std::remove_if(q.begin(), q.end(), [&](const QueuedMessage& m) { return m.msg.hwnd == wnd; }),
          q.end());
}

KeyModifiers CurrentKeyModifiers() { return State().modifiers; }

// GetParent returns a top-level window's owner, so an owned top-level window asks its owner.
// lParam carries the control in its low word and the CTLCOLOR type in its high word. A window with
// no parent gets 0 and no message is sent.
HBRUSH SendCtlColor(HWND control, int type) {
  const HWND parent = GetParent(control);
  if (!parent) return 0;
  return static_cast<HBRUSH>(
      SendMessage(parent, WM_CTLCOLOR, control, MAKELPARAM(control, WORD(type))));
}

}  // namespace win16::user

using namespace win16::user;

// Delivery is synchronous. A native procedure is called directly; otherwise the registered far
// procedure is called through CallProc; otherwise DefWindowProc runs. An unknown handle answers 0.
// Windows marked destroying are still reached here, which is how SendDestroyTree delivers
// WM_DESTROY.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const Window* w = FindWindowRecord(wnd);
  if (!w) return 0;
  if (w->nativeProc) return w->nativeProc(wnd, msg, wParam, lParam);
  if (w->farProc) return CallProc<Win16WndProcSig>(w->farProc, wnd, msg, wParam, lParam);
  return DefWindowProc(wnd, msg, wParam, lParam);
}

// A 0 window is queued as a message for no window. A key message posted here carries empty
// modifiers, so removing it clears the current ones.
BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wnd && !IsWindow(wnd)) return FALSE;
  PostWithModifiers(wnd, msg, wParam, lParam, KeyModifiers{});
  return TRUE;
}

// Only a flag is set and nothing is queued. PeekMessage produces WM_QUIT once no queued message
// matches, and a second call just replaces the code.
void PostQuitMessage(INT exitCode) {
  State().quitPosted = true;
  State().quitCode = exitCode;
}

// Sources are tried in order: queued messages, oldest matching first; then the pending quit; then
// a WM_PAINT made up on the spot. The result is FALSE when none of them matches.
BOOL PeekMessage(MSG* msg, HWND wnd, UINT first, UINT last, UINT removeFlags) {
  UserState& s = State();
  for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
    if (!PassesFilter(it->msg, wnd, first, last)) continue;
    if (msg) *msg = it->msg;
    if (removeFlags & PM_REMOVE) {
      // Only a removed key message changes what CurrentKeyModifiers and GetMessageTime report.
      // Peeking without PM_REMOVE leaves both alone.
      if (IsKeyMessage(it->msg.message)) {
        s.modifiers = it->modifiers;
        s.messageTime = it->msg.time;
      }
      // The function returns right after the erase, so the invalidated iterator is never advanced.
      s.queue.erase(it);
    }
    return TRUE;
  }
  const bool wantsAll = first == 0 && last == 0;
  // WM_QUIT ignores the window filter, since it belongs to no window.
  if (s.quitPosted && (wantsAll || (first <= WM_QUIT && WM_QUIT <= last))) {
    if (msg) *msg = MSG{0, WM_QUIT, WPARAM(s.quitCode), 0, 0, {}};
    if (removeFlags & PM_REMOVE) s.quitPosted = false;
    return TRUE;
  }
  // WM_PAINT is never stored in the queue, and PM_REMOVE does not clear the flag here. The same
  // window keeps coming back until DispatchMessage, BeginPaint or UpdateWindow clears its invalid
  // flag.
  if (wantsAll || (first <= WM_PAINT && WM_PAINT <= last)) {
    if (HWND invalid = FindInvalidWindow(wnd)) {
      if (msg) *msg = MSG{invalid, WM_PAINT, 0, 0, 0, {}};
      return TRUE;
    }
  }
  return FALSE;
}

// Waits for input between failed tries. A local buffer stands in for a null msg because the result
// still has to be checked for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND wnd, UINT first, UINT last) {
  MSG local;
  MSG* out = msg ? msg : &local;
  while (!PeekMessage(out, wnd, first, last, PM_REMOVE)) win16::WaitForInput("GetMessage");
  return out->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // A key pressed with Ctrl is a command, never a character to type.
  if (State().modifiers.ctrl && msg->message == WM_KEYDOWN) return FALSE;
  // The conventions put the ANSI character in bits 16-23 of lParam. For example, lParam 0x00610001
  // gives ch 0x61.
  BYTE ch = BYTE((msg->lParam >> 16) & 0xFF);
  if (ch == 0) {
    // Posted by a program without the character: derive it from the key.
    const WORD vk = msg->wParam;
    // Letters follow Shift: vk 'Q' gives 'q' without Shift and 'Q' with it. Digits and space map
    // to themselves. Every other key stays 0 and is dropped below.
    if (vk >= 'A' && vk <= 'Z') ch = BYTE(State().modifiers.shift ? vk : vk - 'A' + 'a');
    else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) ch = BYTE(vk);
  }
  // Control characters below 0x20 and DEL produce no character message.
  if (ch < 0x20 || ch == 0x7F) return FALSE;
  const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // The character comes next, before the key's release, as on the platform.
  State().queue.push_front(
      QueuedMessage{MSG{msg->hwnd, charMessage, ch, msg->lParam, msg->time, {}}, State().modifiers});
  return TRUE;
}

LONG GetMessageTime() { return static_cast<LONG>(State().messageTime); }

// Null, unknown or destroying windows get nothing and the result is 0. This also drops a queued
// message whose window died before dispatch.
LONG DispatchMessage(const MSG* msg) {
  if (!msg || !IsWindow(msg->hwnd)) return 0;
  const LRESULT result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) {
    // A procedure that does not validate would get WM_PAINT forever.
    if (Window* w = FindWindowRecord(msg->hwnd)) w->invalid = false;
  }
  return result;
}

LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return CallProc<Win16WndProcSig>(proc, wnd, msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowRecord(wnd);
  if (!w) return 0;
  switch (msg) {
    case WM_SETTEXT:
      // lParam is a far pointer to a NUL-terminated string, and 0 clears the text. The window is
      // marked for WM_PAINT.
      w->text = lParam ? FarString(FARPTR(DWORD(lParam))) : std::string();
      w->invalid = true;
      return TRUE;
    case WM_GETTEXT: {
      // wParam is the buffer size including the NUL. For text of 5 bytes and wParam 4, it copies 3
      // bytes, writes the NUL at offset 3 and returns 3.
      if (wParam == 0 || lParam == 0) return 0;
      const size_t count = std::min<size_t>(w->text.size(), size_t(wParam) - 1);
      const FARPTR dst(static_cast<DWORD>(lParam));
      FarWrite(dst, w->text.data(), DWORD(count));
      FarPokeB(dst + long(count), 0);
      return LRESULT(count);
    }
    case WM_GETTEXTLENGTH:
      return LRESULT(w->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint clears the invalid flag, so a procedure that hands WM_PAINT to this function
      // stops receiving it.
      BeginPaint(wnd, &ps);
      EndPaint(wnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_VKEYTOITEM:
      return -1;  // the list box's own handling of the key
    case WM_SETFONT:
      w->font = wParam;
      // The font handle is only stored; a nonzero lParam additionally requests a redraw.
      if (lParam) w->invalid = true;
      return 0;
    case WM_GETFONT:
      return w->font;
    case WM_CLOSE:
      DestroyWindow(wnd);
      return 0;
    case WM_ACTIVATE:
      // Any activation other than WA_INACTIVE moves the focus onto the activated window itself.
      if (wParam != WA_INACTIVE) SetFocus(wnd);
      return 0;
    case WM_CTLCOLOR:
      return GetStockObject(WHITE_BRUSH);
    case WM_NCHITTEST:
      return HTCLIENT;
    default:
      return 0;
  }
}
