// Fonts, brushes and cursors exist here only as handles: the screen is made
// of character cells, so a font or a colour changes nothing that is drawn.
#include <set>

#include "win16/desktop.h"
#include "win16/user.h"

namespace {

constexpr HANDLE kStockObjectBase = 0x5000;
constexpr HANDLE kCreatedObjectBase = 0x5100;
constexpr HCURSOR kArrowCursor = 0x4F01;
constexpr HCURSOR kWaitCursor = 0x4F02;
constexpr WORD kArrowId = 32512;
constexpr WORD kWaitId = 32514;

struct GdiState {
  std::set<HANDLE> live;
  HANDLE next = kCreatedObjectBase;
  HCURSOR cursor = kArrowCursor;
};

GdiState& Gdi() {
  static GdiState state;
  return state;
}

HANDLE NewObject() {
  GdiState& g = Gdi();
  while (g.live.contains(g.next) || g.next < kCreatedObjectBase) g.next++;
  g.live.insert(g.next);
  return g.next++;
}

}  // namespace

namespace win16 {
CursorShape CurrentCursor() { return Gdi().cursor == kWaitCursor ? CursorShape::Wait : CursorShape::Arrow; }
}  // namespace win16

HANDLE GetStockObject(INT object) {
  if (object < 0 || object > SYSTEM_FONT) return 0;
  return HANDLE(kStockObjectBase + object);
}

HFONT CreateFont(INT, INT, INT, INT, INT, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, LPCSTR) {
  return NewObject();
}

HBRUSH CreateSolidBrush(DWORD) { return NewObject(); }

BOOL DeleteObject(HANDLE object) { return Gdi().live.erase(object) ? TRUE : FALSE; }

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance != 0 || name.sel() != 0) return 0;  // only the system's cursors exist
  if (name.off() == kArrowId) return kArrowCursor;
  if (name.off() == kWaitId) return kWaitCursor;
  return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = Gdi().cursor;
  Gdi().cursor = cursor == kWaitCursor ? kWaitCursor : kArrowCursor;
  // Long work follows the wait cursor without a pause for input: show it now.
  if (Gdi().cursor == kWaitCursor && previous != kWaitCursor) win16::PresentScreen();
  return previous;
}

void MessageBeep(UINT) {}
