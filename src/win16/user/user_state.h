// The window manager's global state and the helpers its pieces share.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "user/window.h"

namespace win16::user {

struct QueuedMessage {
  MSG msg;
  KeyModifiers modifiers;
};

struct UserState {
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  // The window FindWindowRecord found last: a control's messages look up
  // the same handle again and again. Cleared when that window goes.
  HWND lastFound = 0;
  Window* lastFoundWindow = nullptr;
  std::vector<std::unique_ptr<WindowClass>> classes;
  bool controlClassesRegistered = false;
  HWND desktop = 0;
  HWND focus = 0;
  HWND active = 0;
  HWND capture = 0;
  std::deque<QueuedMessage> queue;
  bool quitPosted = false;
  INT quitCode = 0;
  KeyModifiers modifiers;  // of the keyboard message being handled
  DWORD messageTime = 0;   // and its time
  HWND nextHandle = 0x0100;
};

UserState& State();

// The desktop window: parent of every top-level window's place in the z order.
Window& DesktopWindow();
// The record for a handle that must exist (callers check first).
Window& Record(HWND wnd);

// Class lookup by name, case-insensitive; null when unknown.
const WindowClass* FindClass(const std::string& name);

// Creates a window from host-side strings (the dialog manager and CreateWindow).
// x, y: pixels relative to the parent's client area (top-level: the screen).
HWND CreateWindowFromHost(const std::string& className, const std::string& text, DWORD style, int x,
                          int y, int width, int height, HWND parent, WORD id, HINSTANCE instance,
                          LPARAM createParam);

// The list a window lives in: its parent's children, or the desktop's for a top-level window.
std::vector<HWND>& SiblingList(HWND wnd);
HWND TopLevelOf(HWND wnd);
bool IsDescendant(HWND ancestor, HWND wnd);  // true also when equal
// Frame sizes of a window in pixels (a framed top-level window has a border
// column each side, a caption or border row on top and a border row below).
RECT FrameInsets(const Window& w);
RECT ClientRectOnScreen(const Window& w);

// A window's text through WM_GETTEXT, as the platform reads it.
std::string WindowTextOf(HWND wnd);

// Posting with the modifiers and the time of the key that caused it.
void PostWithModifiers(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, const KeyModifiers& mods,
                       DWORD time = 0);
// Discards queued messages for a window being destroyed.
void PurgeMessagesFor(HWND wnd);

// Focus and activation pieces used by window destruction and the dialog manager.
void ForgetFocusIn(HWND wnd);        // focus inside wnd goes (WM_KILLFOCUS sent)
void ActivateAfterLoss(HWND gone);   // another top-level window becomes active

}  // namespace win16::user
