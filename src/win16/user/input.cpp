// Input events from the display driver become queued messages: keys for the
// focus, clicks for the window under the mouse (or the one holding the capture).
#include <vector>

#include "desktop/desktop_internal.h"
#include "user/dialog.h"
#include "user/user_state.h"
#include "win16/text.h"

namespace win16 {

namespace {

using namespace win16::user;

constexpr DWORD kAltDownBit = 0x2000;         // in the high word of a key's lParam
constexpr DWORD kKeyReleaseBits = 0xC0000000;  // previous state down, transition up

BYTE AnsiOfChar(char32_t ch) {
  if (ch == 0) return 0;
  if (ch < 0x80) return BYTE(ch);
  std::string utf8;
  text::AppendUtf8(utf8, ch);
  const std::string ansi = text::Utf8ToAnsi(utf8);
  return ansi.size() == 1 && ansi[0] != '?' ? BYTE(ansi[0]) : 0;
}

void DeliverKey(const KeyInput& key) {
  UserState& s = State();
  const HWND target = s.focus ? s.focus : s.active;
  if (!target) return;
  const BYTE ansi = key.ctrl ? 0 : AnsiOfChar(key.ch);
  const WORD vk = key.vk ? key.vk : VirtualKeyForChar(key.ch);
  const KeyModifiers mods{key.shift, key.ctrl, key.alt};
  const DWORD high = DWORD(ansi) | (key.alt ? kAltDownBit : 0);
  const LPARAM down = LPARAM(MAKELONG(1, WORD(high)));
  PostWithModifiers(target, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down, mods, key.time);
  PostWithModifiers(target, key.alt ? WM_SYSKEYUP : WM_KEYUP, vk, LPARAM(DWORD(down) | kKeyReleaseBits), mods,
                    key.time);
}

bool IsTransparentAt(HWND wnd, int col, int row) {
  const LPARAM point = MAKELPARAM(WORD(col * kCellWidth + kCellWidth / 2), WORD(row * kCellHeight + kCellHeight / 2));
  return SendMessage(wnd, WM_NCHITTEST, 0, point) == HTTRANSPARENT;
}

// The deepest visible, enabled window under a cell; disabled controls let
// the click fall to their parent, as the platform's hit test does, and a
// window that answers the hit test as transparent lets it fall to the next
// sibling beneath.
HWND HitChild(HWND parent, int col, int row) {
  const CellRect client = ClientCells(parent);
  if (!client.contains(col, row)) return parent;
  const std::vector<HWND> children = Record(parent).children;
  for (HWND c : children) {
    const Window* w = FindWindowRecord(c);
    if (!w || !w->visible() || !w->enabled() || !WindowCells(c).contains(col, row)) continue;
    if (IsTransparentAt(c, col, row)) continue;
    return HitChild(c, col, row);
  }
  return parent;
}

HWND HitTest(int col, int row) {
  for (HWND top : DesktopWindow().children) {
    const Window& w = Record(top);
    if (w.visible() && WindowCells(top).contains(col, row)) return HitChild(top, col, row);
  }
  return 0;
}

void DeliverMouse(const MouseInput& mouse) {
  UserState& s = State();
  HWND target = s.capture;
  if (!target) {
    target = HitTest(mouse.col, mouse.row);
    if (!target) return;
    const HWND top = TopLevelOf(target);
    if (!IsWindowEnabled(top)) {
      MessageBeep(0);  // a window behind a modal dialog
      return;
    }
    const bool press = mouse.action == MouseAction::Down || mouse.action == MouseAction::DoubleClick;
    if (press && top != s.active) SetActiveWindow(top);
    if (!IsWindow(target)) return;
  }
  const RECT client = ClientRectOnScreen(Record(target));
  const int x = mouse.col * kCellWidth + kCellWidth / 2 - client.left;
  const int y = mouse.row * kCellHeight + kCellHeight / 2 - client.top;
  const LPARAM point = MAKELPARAM(WORD(x), WORD(y));
  switch (mouse.action) {
    case MouseAction::Down: PostWithModifiers(target, WM_LBUTTONDOWN, 0, point, {}); break;
    case MouseAction::Up: PostWithModifiers(target, WM_LBUTTONUP, 0, point, {}); break;
    case MouseAction::DoubleClick: PostWithModifiers(target, WM_LBUTTONDBLCLK, 0, point, {}); break;
    case MouseAction::WheelUp: PostWithModifiers(target, WM_MOUSEWHEEL, 1, point, {}); break;
    case MouseAction::WheelDown: PostWithModifiers(target, WM_MOUSEWHEEL, WPARAM(-1), point, {}); break;
  }
}

}  // namespace

WORD VirtualKeyForChar(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return WORD(ch - 'a' + 'A');
  if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') return WORD(ch);
  return 0;
}

void DeliverInput(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::Key:
      SetStatusNotice({});
      DeliverKey(event.key);
      break;
    case InputEvent::Type::Mouse:
      SetStatusNotice({});
      DeliverMouse(event.mouse);
      break;
    case InputEvent::Type::Resize:
      LayOutDialogsAgain();
      InvalidateRect(0, nullptr, TRUE);
      break;
    case InputEvent::Type::Wake: break;
  }
}

}  // namespace win16
