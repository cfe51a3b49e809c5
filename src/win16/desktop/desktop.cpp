// The desktop's driver, its screen size, waiting for input, and the reset
// that gives each test a clean screen.
#include <algorithm>

#include "desktop/desktop_internal.h"
#include "user/user_state.h"
#include "win16/runtime.h"

namespace win16 {

namespace {

// The screen size used when no driver is installed.
constexpr int kDefaultColumns = 80;
constexpr int kDefaultRows = 25;

DisplayDriver* g_driver = nullptr;
int g_reservedRows = 0;
bool g_listsGrow = false;

// These function-local statics are created on first use.
std::function<void(HWND)>& HelpKeyHandler() {
  static std::function<void(HWND)> handler;
  return handler;
}

std::function<void()>& BeforePresentHook() {
  static std::function<void()> hook;
  return hook;
}

std::string& Notice() {
  static std::string notice;
  return notice;
}

}  // namespace

void SetBeforePresentHook(std::function<void()> hook) { BeforePresentHook() = std::move(hook); }

void RunBeforePresentHook() {
  if (BeforePresentHook()) BeforePresentHook()();
}

void SetStatusNotice(std::string utf8) { Notice() = std::move(utf8); }
const std::string& StatusNotice() { return Notice(); }

void SetDisplayDriver(DisplayDriver* driver) {
  g_driver = driver;
  // Installing or removing a driver asks for every window to be repainted, since columns() and
  // rows() now come from another source.
  InvalidateRect(0, nullptr, TRUE);
}

DisplayDriver* GetDisplayDriver() { return g_driver; }

RECT ScreenRect() {
  const int columns = g_driver ? g_driver->columns() : kDefaultColumns;
  const int rows = g_driver ? g_driver->rows() : kDefaultRows;
  // The rectangle is in pixels: 80 columns by 25 rows times the cell size when there is no driver.
  return RECT{0, 0, INT(columns * kCellWidth), INT(rows * kCellHeight)};
}

// Negative counts become 0.
void ReserveBottomRows(int rows) { g_reservedRows = std::max(rows, 0); }

void SetListsGrowWithScreen(bool grow) { g_listsGrow = grow; }
bool ListsGrowWithScreen() { return g_listsGrow; }

RECT WorkArea() {
  RECT work = ScreenRect();
  // The reserved rows come off the bottom, but at least one cell row is kept. With 25 rows and 30
  // reserved, the bottom is one kCellHeight.
  work.bottom = INT(std::max<int>(work.top + kCellHeight, work.bottom - g_reservedRows * kCellHeight));
  return work;
}

// The right and bottom edges are checked before the left and top. A rectangle larger than the work
// area therefore ends aligned to the left and top edges.
void KeepRectOnScreen(RECT* rect) {
  if (!rect) return;
  const RECT screen = WorkArea();
  const auto shift = [](INT& lo, INT& hi, int delta) {
    lo = INT(lo + delta);
    hi = INT(hi + delta);
  };
  if (rect->right > screen.right) shift(rect->left, rect->right, screen.right - rect->right);
  if (rect->left < screen.left) shift(rect->left, rect->right, screen.left - rect->left);
  if (rect->bottom > screen.bottom) shift(rect->top, rect->bottom, screen.bottom - rect->bottom);
  if (rect->top < screen.top) shift(rect->top, rect->bottom, screen.top - rect->top);
}

void SetHelpKeyHandler(std::function<void(HWND activeDialog)> handler) {
  HelpKeyHandler() = std::move(handler);
}

// Returns false when no handler is set, so the caller deals with F1 itself.
bool CallHelpKeyHandler(HWND dialog) {
  if (!HelpKeyHandler()) return false;
  HelpKeyHandler()(dialog);
  return true;
}

void WaitForInput(const std::string& what) {
  // The screen is presented before blocking, so the driver shows the current state while it waits.
  // A missing driver or an ended input stream goes to FatalError.
  if (!g_driver) FatalError(what + " waits for input, but no display driver is installed");
  PresentScreen();
  const std::optional<InputEvent> event = g_driver->nextEvent(true);
  if (!event) FatalError("input ran out while " + what + " waits for input");
  DeliverInput(*event);
}

// Does not block. Returns true only when an event was delivered.
bool PollInput() {
  if (!g_driver) return false;
  PresentScreen();
  const std::optional<InputEvent> event = g_driver->nextEvent(false);
  if (!event) return false;
  DeliverInput(*event);
  return true;
}

// The top-level list is copied because destroying windows changes it. IsWindow skips any entry
// already gone by the time it is reached.
void ResetDesktop() {
  using namespace win16::user;
  UserState& s = State();
  const std::vector<HWND> tops = DesktopWindow().children;
  for (HWND top : tops)
    if (IsWindow(top)) DestroyWindow(top);
  s.queue.clear();
  s.quitPosted = false;
  s.quitCode = 0;
  s.focus = s.active = s.capture = 0;
  s.modifiers = KeyModifiers{};
  g_reservedRows = 0;
  g_listsGrow = false;
  s.messageTime = 0;
  Notice().clear();
  SetCursor(LoadCursor(0, IDC_ARROW));
}

}  // namespace win16
