// Creating and destroying windows, their places in the tree and on the screen.
#include <algorithm>

#include "user/dialog.h"
#include "user/user_state.h"
#include "win16/desktop.h"
#include "win16/memory.h"

namespace win16::user {

namespace {

constexpr HWND kFirstHandle = 0x0100;
constexpr HWND kHandleStep = 4;

// The next free handle, or 0 when every one is in use.
HWND AllocateHandle() {
  UserState& s = State();
  // Handles run from 0x0100 to 0xFFF0 in steps of 4, which gives (0xFFF0 - 0x0100) / 4 + 1 = 16317
  // values. Each is tried at most once, starting from nextHandle.
  constexpr int kHandles = (0xFFF0 - kFirstHandle) / kHandleStep + 1;
  for (int tried = 0; tried < kHandles; ++tried) {
    HWND h = s.nextHandle;
    // After 0xFFF0 the next candidate wraps back to the first handle, so freed handles are reused.
    s.nextHandle = s.nextHandle >= 0xFFF0 ? kFirstHandle : HWND(s.nextHandle + kHandleStep);
    if (!s.windows.contains(h)) return h;
  }
  return 0;
}

// Rounds toward minus infinity. FloorDiv(-1, 8) is -1 where plain C++ division gives 0, so pixels
// left of or above the origin land in negative cells.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Rounds to the nearest cell boundary. With a cell width of 8, pixels 0-3 give column 0, 4-11 give
// 1 and 12 gives 2.
int CellCol(int px) { return FloorDiv(px + kCellWidth / 2, kCellWidth); }
int CellRow(int py) { return FloorDiv(py + kCellHeight / 2, kCellHeight); }

CellRect PixelsToCells(const RECT& r) {
  return {CellCol(r.left), CellRow(r.top), CellCol(r.right), CellRow(r.bottom)};
}

// Every rect is kept in screen pixels, so moving a window must shift each descendant by the same
// amount.
void OffsetTree(Window& w, int dx, int dy) {
  w.rect.left += dx;
  w.rect.right += dx;
  w.rect.top += dy;
  w.rect.bottom += dy;
  for (HWND c : w.children) OffsetTree(Record(c), dx, dy);
}

// WM_DESTROY reaches a parent before its children. The child list is copied and each child checked
// again because a handler may destroy windows.
void SendDestroyTree(HWND wnd) {
  SendMessage(wnd, WM_DESTROY, 0, 0);
  Window* w = FindWindowRecord(wnd);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children)
    if (FindWindowRecord(c)) SendDestroyTree(c);
}

// Post-order: children are collected before their parent.
void CollectTree(HWND wnd, std::vector<HWND>& out) {
  Window* w = FindWindowRecord(wnd);
  if (!w) return;
  for (HWND c : w->children) CollectTree(c, out);
  out.push_back(wnd);
}

void MarkDestroying(Window& w) {
  w.destroying = true;
  for (HWND c : w.children) MarkDestroying(Record(c));
}

}  // namespace

// Record requires wnd to exist. A child sits in its parent's list; any other window sits in the
// desktop's.
std::vector<HWND>& SiblingList(HWND wnd) {
  Window& w = Record(wnd);
  return w.isChild() ? Record(w.parent).children : DesktopWindow().children;
}

HWND TopLevelOf(HWND wnd) {
  Window* w = FindWindowRecord(wnd);
  while (w && w->isChild()) w = FindWindowRecord(w->parent);
  return w ? w->handle : 0;
}

// The walk stops at the top-level window, so an owner is never an ancestor. ancestor equal to wnd
// counts.
bool IsDescendant(HWND ancestor, HWND wnd) {
  for (Window* w = FindWindowRecord(wnd); w; w = w->isChild() ? FindWindowRecord(w->parent) : nullptr)
    if (w->handle == ancestor) return true;
  return false;
}

// Children and the desktop have no frame. With cells of 8 by 16 pixels, a framed rect 0,0-80,48
// has client area 8,16-72,32.
RECT FrameInsets(const Window& w) {
  if (w.isChild() || w.handle == State().desktop) return RECT{};
  const bool framed = (w.style & (WS_CAPTION | WS_DLGFRAME | WS_BORDER | WS_THICKFRAME)) != 0 ||
                      (IsDialogWindow(w.handle) && (w.style & DS_MODALFRAME));
  if (!framed) return RECT{};
  return RECT{kCellWidth, kCellHeight, kCellWidth, kCellHeight};
}

RECT ClientRectOnScreen(const Window& w) {
  if (w.handle == State().desktop) return ScreenRect();
  const RECT in = FrameInsets(w);
  RECT r = w.rect;
  r.left += in.left;
  r.top += in.top;
  // A window smaller than its frame gets an empty client area rather than an inverted one.
  r.right = std::max<int>(r.left, r.right - in.right);
  r.bottom = std::max<int>(r.top, r.bottom - in.bottom);
  return r;
}

CellRect WindowCells(HWND wnd) {
  const Window* w = FindWindowRecord(wnd);
  if (!w) return {};
  return PixelsToCells(w->handle == State().desktop ? ScreenRect() : w->rect);
}

CellRect ClientCells(HWND wnd) {
  const Window* w = FindWindowRecord(wnd);
  return w ? PixelsToCells(ClientRectOnScreen(*w)) : CellRect{};
}

// The lParam words are read as signed, so points outside the client area under capture give
// negative or oversized cells. The result is the absolute cell minus the window's top-left cell.
POINT CellFromMouseLParam(HWND wnd, LPARAM lParam) {
  const Window* w = FindWindowRecord(wnd);
  if (!w) return {};
  const RECT client = ClientRectOnScreen(*w);
  const int x = client.left + static_cast<int16_t>(LOWORD(lParam));
  const int y = client.top + static_cast<int16_t>(HIWORD(lParam));
  const CellRect cells = WindowCells(wnd);
  return POINT{INT(FloorDiv(x, kCellWidth) - cells.left), INT(FloorDiv(y, kCellHeight) - cells.top)};
}

// The record is complete and linked into the tree before WM_CREATE arrives, and that message's
// lParam is createParam itself.
HWND CreateWindowFromHost(const std::string& className, const std::string& text, DWORD style, int x,
                          int y, int width, int height, HWND parent, WORD id, HINSTANCE instance,
                          LPARAM createParam) {
  const WindowClass* cls = FindClass(className);
  if (!cls) return 0;
  const bool child = (style & WS_CHILD) != 0;
  Window* parentRecord = FindWindowRecord(parent);
  // A child needs a live parent. A top-level window may name a parent; its top-level window
  // becomes the owner.
  if (child && !parentRecord) return 0;

  const HWND h = AllocateHandle();
  if (!h) return 0;
  auto w = std::make_unique<Window>();
  w->handle = h;
  w->cls = cls;
  w->style = style;
  w->text = text;
  w->instance = instance;
  w->nativeProc = cls->nativeProc;
  w->farProc = cls->farProc;
  w->invalid = true;
  RECT origin{};
  if (child) {
    w->id = id;
    w->parent = parent;
    origin = ClientRectOnScreen(*parentRecord);
  } else {
    w->owner = parentRecord ? TopLevelOf(parent) : 0;
  }
  // A child's x and y are relative to its parent's client area; a top-level window's are screen
  // pixels. Negative sizes become 0.
  w->rect = RECT{INT(origin.left + x), INT(origin.top + y), INT(origin.left + x + std::max(width, 0)),
                 INT(origin.top + y + std::max(height, 0))};
  State().windows.emplace(h, std::move(w));
  if (child) {
    // New children go to the end of the list, bottom of the z order and last in tab order. New
    // top-level windows go to the front.
    parentRecord->children.push_back(h);
  } else {
    auto& top = DesktopWindow().children;
    top.insert(top.begin(), h);
  }

  // An answer of -1 destroys the window and fails creation. A handler that destroyed the window
  // itself also yields 0 below.
  if (SendMessage(h, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(h);
    return 0;
  }
  Window* created = FindWindowRecord(h);
  if (!created) return 0;
  // A new top-level window that is visible and enabled becomes the active window.
  if (!child && created->visible() && created->enabled()) SetActiveWindow(h);
  return h;
}

}  // namespace win16::user

using namespace win16::user;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width,
                  INT height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  if (className.sel() == 0) return 0;  // class atoms are not supported
  const std::string name = FarString(className, 256);
  // A null window name gives empty text, and the menu argument is used as the child id.
  const std::string text = windowName ? FarString(windowName) : std::string();
  return CreateWindowFromHost(name, text, style, x, y, width, height, parent, menuOrId, instance,
                              static_cast<LPARAM>(param.value));
}

BOOL DestroyWindow(HWND wnd) {
  UserState& s = State();
  Window* w = FindWindowRecord(wnd);
  // A window already being destroyed is refused, which stops re-entry from WM_DESTROY handlers.
  if (!w || wnd == s.desktop || w->destroying) return FALSE;

  // The owned list is collected before destroying because each DestroyWindow call edits the
  // desktop's children.
  if (!w->isChild()) {
    // Owned windows go first, as on the platform.
    std::vector<HWND> owned;
    for (HWND t : DesktopWindow().children)
      if (Record(t).owner == wnd) owned.push_back(t);
    for (HWND t : owned) DestroyWindow(t);
    w = FindWindowRecord(wnd);
    if (!w || w->destroying) return FALSE;
  }

  // Visibility, focus, capture and activation are given up before any WM_DESTROY, while the tree
  // is still whole.
  w->style &= ~WS_VISIBLE;
  ForgetFocusIn(wnd);
  if (s.capture && IsDescendant(wnd, s.capture)) s.capture = 0;
  if (!w->isChild() && s.active == wnd) ActivateAfterLoss(wnd);

  w = FindWindowRecord(wnd);
  if (!w || w->destroying) return FALSE;
  // Marking the whole subtree first makes IsWindow report FALSE for all of it during WM_DESTROY
  // handlers. It also makes nested DestroyWindow calls on any of it fail.
  MarkDestroying(*w);
  SendDestroyTree(wnd);

  if (!FindWindowRecord(wnd)) return TRUE;  // a WM_DESTROY handler took it down already
  std::vector<HWND> doomed;
  CollectTree(wnd, doomed);
  // Only the root is unlinked from its sibling list; descendants disappear with their records.
  auto& siblings = SiblingList(wnd);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), wnd), siblings.end());
  // Leaves go before parents. Each window's queued messages, focus, activation and lookup cache
  // entry are cleared before its record is freed.
  for (HWND h : doomed) {
    PurgeMessagesFor(h);
    if (s.focus == h) s.focus = 0;
    if (s.active == h) s.active = 0;
    if (s.lastFound == h) s.lastFound = 0;
    s.windows.erase(h);
  }
  return TRUE;
}

// A window being destroyed already counts as gone, although SendMessage still reaches its record.
BOOL IsWindow(HWND wnd) {
  const Window* w = FindWindowRecord(wnd);
  return w && !w->destroying ? TRUE : FALSE;
}

HWND GetDesktopWindow() { return DesktopWindow().handle; }

HWND GetParent(HWND wnd) {
  const Window* w = FindWindowRecord(wnd);
  if (!w) return 0;
  // For a top-level window this returns the owner.
  return w->isChild() ? w->parent : w->owner;
}

HWND GetWindow(HWND wnd, UINT relation) {
  const Window* w = FindWindowRecord(wnd);
  if (!w) return 0;
  // The desktop answers only GW_CHILD, giving its topmost top-level window.
  if (wnd == State().desktop) return relation == GW_CHILD && !w->children.empty() ? w->children.front() : 0;
  if (relation == GW_OWNER) return w->isChild() ? 0 : w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  // The other relations read the window's sibling list, whose front is the top of the z order.
  const auto& list = SiblingList(wnd);
  auto it = std::find(list.begin(), list.end(), wnd);
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? 0 : *(it - 1);
    default: return 0;
  }
}

// Steps run in order: move the subtree, resize, restack, mark invalid, show or hide, then WM_MOVE
// and WM_SIZE compared against the rectangle held before the call.
BOOL SetWindowPos(HWND wnd, HWND insertAfter, INT x, INT y, INT cx, INT cy, UINT flags) {
  Window* w = FindWindowRecord(wnd);
  if (!w || wnd == State().desktop) return FALSE;
  const RECT old = w->rect;
  if (!(flags & SWP_NOMOVE)) {
    RECT origin{};
    if (w->isChild()) origin = ClientRectOnScreen(Record(w->parent));
    // A child's x and y are relative to its parent's client area, and the offset moves every
    // descendant with it.
    OffsetTree(*w, origin.left + x - w->rect.left, origin.top + y - w->rect.top);
  }
  if (!(flags & SWP_NOSIZE)) {
    w->rect.right = INT(w->rect.left + std::max<int>(cx, 0));
    w->rect.bottom = INT(w->rect.top + std::max<int>(cy, 0));
  }
  // insertAfter must be HWND_TOP, HWND_BOTTOM or a sibling; any other handle leaves the order
  // unchanged.
  if (!(flags & SWP_NOZORDER) && insertAfter != wnd) {
    auto& list = SiblingList(wnd);
    auto after = std::find(list.begin(), list.end(), insertAfter);
    if (insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM || after != list.end()) {
      list.erase(std::remove(list.begin(), list.end(), wnd), list.end());
      // The position after insertAfter is found again because the erase invalidated the earlier
      // iterator.
      if (insertAfter == HWND_TOP) list.insert(list.begin(), wnd);
      else if (insertAfter == HWND_BOTTOM) list.push_back(wnd);
      else list.insert(std::find(list.begin(), list.end(), insertAfter) + 1, wnd);
    }
  }
  w->invalid = true;
  if (flags & SWP_SHOWWINDOW) ShowWindow(wnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  // With both show and hide flags set, the window ends hidden.
  if (flags & SWP_HIDEWINDOW) ShowWindow(wnd, SW_HIDE);
  w = FindWindowRecord(wnd);
  if (!w) return TRUE;
  if (old.left != w->rect.left || old.top != w->rect.top) SendMessage(wnd, WM_MOVE, 0, 0);
  if (old.right - old.left != w->rect.right - w->rect.left ||
      old.bottom - old.top != w->rect.bottom - w->rect.top) {
    RECT client;
    GetClientRect(wnd, &client);
    // WM_SIZE carries the new client width and height, frame excluded; WM_MOVE carries no
    // coordinates.
    SendMessage(wnd, WM_SIZE, 0, MAKELPARAM(WORD(client.right), WORD(client.bottom)));
  }
  return TRUE;
}

// The repaint flag is ignored; SetWindowPos marks the window invalid in every case.
BOOL MoveWindow(HWND wnd, INT x, INT y, INT width, INT height, BOOL /*repaint*/) {
  return SetWindowPos(wnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void GetWindowRect(HWND wnd, RECT* rect) {
  const Window* w = FindWindowRecord(wnd);
  if (!w || !rect) return;
  *rect = wnd == State().desktop ? win16::ScreenRect() : w->rect;
}

void GetClientRect(HWND wnd, RECT* rect) {
  const Window* w = FindWindowRecord(wnd);
  if (!w || !rect) return;
  const RECT c = ClientRectOnScreen(*w);
  *rect = RECT{0, 0, INT(c.right - c.left), INT(c.bottom - c.top)};
}

// Screen and client coordinates differ by the client area's top-left pixel, so the frame is taken
// into account.
void ScreenToClient(HWND wnd, POINT* point) {
  const Window* w = FindWindowRecord(wnd);
  if (!w || !point) return;
  const RECT c = ClientRectOnScreen(*w);
  point->x = INT(point->x - c.left);
  point->y = INT(point->y - c.top);
}

void ClientToScreen(HWND wnd, POINT* point) {
  const Window* w = FindWindowRecord(wnd);
  if (!w || !point) return;
  const RECT c = ClientRectOnScreen(*w);
  point->x = INT(point->x + c.left);
  point->y = INT(point->y + c.top);
}
