#include "controls/static_control.h"

#include <algorithm>

#include "controls/control_common.h"
#include "controls/text_layout.h"

namespace win16::controls {

namespace {
constexpr DWORD kStaticTypeMask = 0x0F;
constexpr char32_t kMoreAbove = U'\u25B2';  // as a list's scroll arrows
constexpr char32_t kMoreBelow = U'\u25BC';

struct StaticState : user::ControlState {
  int topLine = 0;  // first line shown of a text that scrolls
};

// A word-wrapped text of several rows shows every word: when its lines
// outnumber its rows it scrolls, and its last column marks that more lies
// above or below.
struct TextView {
  std::vector<GlyphLine> lines;
  bool scrolls = false;
  int rows = 0;
  int maxTop() const { return std::max(0, int(lines.size()) - rows); }
};

bool Wraps(DWORD type) { return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT; }

TextView ViewOf(HWND wnd, int width, int rows) {
  const DWORD style = StyleOf(wnd);
  const DWORD type = style & kStaticTypeMask;
  const GlyphLine glyphs = ParseControlText(user::FindWindowRecord(wnd)->text, (style & SS_NOPREFIX) == 0);
  TextView view;
  view.rows = rows;
  if (Wraps(type) && rows >= 2) {
    view.lines = LayOutLines(glyphs, width, true);
    if (int(view.lines.size()) > rows && width > 1) {
      view.lines = LayOutLines(glyphs, width - 1, true);  // the last column holds the marks
      view.scrolls = true;
      return view;
    }
  }
  view.lines = LayOutLines(glyphs, width, Wraps(type), rows);
  return view;
}

TextView ViewOf(HWND wnd) { return ViewOf(wnd, WidthInCells(wnd), HeightInCells(wnd)); }

int TopLine(HWND wnd, const TextView& view) {
  StaticState* state = StateOf<StaticState>(wnd);
  if (!state) return 0;
  state->topLine = std::clamp(state->topLine, 0, view.maxTop());
  return state->topLine;
}

// Moves the view by `lines`; false when the text does not scroll.
bool ScrollBy(HWND wnd, int lines) {
  const TextView view = ViewOf(wnd);
  StaticState* state = StateOf<StaticState>(wnd);
  if (!view.scrolls || !state) return false;
  if (lines == 0) return true;  // only asked whether it scrolls
  state->topLine = std::clamp(TopLine(wnd, view) + lines, 0, view.maxTop());
  Redraw(wnd);
  return true;
}

void PaintStaticText(HWND wnd, Canvas& canvas, DWORD type) {
  const CellRole role = canvas.enabled() ? CellRole::StaticText : CellRole::DisabledText;
  const TextView view = ViewOf(wnd, canvas.width(), canvas.height());
  const int top = TopLine(wnd, view);
  const int width = view.scrolls ? canvas.width() - 1 : canvas.width();
  for (int row = 0; row < canvas.height() && top + row < int(view.lines.size()); ++row) {
    const GlyphLine& line = view.lines[size_t(top + row)];
    const int spare = width - int(line.size());
    int col = 0;
    if (type == SS_CENTER && spare > 0) col = spare / 2;
    if (type == SS_RIGHT && spare > 0) col = spare;
    DrawGlyphs(canvas, col, row, line, role);
  }
  if (!view.scrolls) return;
  if (top > 0) canvas.put(width, 0, kMoreAbove, CellRole::ScrollBar);
  if (top < view.maxTop()) canvas.put(width, canvas.height() - 1, kMoreBelow, CellRole::ScrollBar);
}

// A click on a mark scrolls a line, as a list's arrows do.
void Click(HWND wnd, LPARAM lParam) {
  const int col = LOWORD(DWORD(lParam)) / kCellWidth;
  const int row = HIWORD(DWORD(lParam)) / kCellHeight;
  if (col != WidthInCells(wnd) - 1) return;
  if (row == 0) ScrollBy(wnd, -1);
  else if (row == HeightInCells(wnd) - 1) ScrollBy(wnd, 1);
}

}  // namespace

void PaintStatic(HWND wnd, Canvas& canvas) {
  user::SendCtlColor(wnd, CTLCOLOR_STATIC);
  const DWORD style = StyleOf(wnd);
  const DWORD type = style & kStaticTypeMask;
  switch (type) {
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
      // Only the outline: whatever lies inside shows through.
      canvas.frame(0, 0, canvas.width(), canvas.height(), CellRole::Frame);
      return;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
      canvas.fill(0, 0, canvas.width(), canvas.height(), CellRole::Frame);
      return;
    case SS_ICON:
      return;
    default:
      PaintStaticText(wnd, canvas, type);
  }
}

LRESULT StaticProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleCommonMessage(wnd, msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_SETTEXT:
      result = DefWindowProc(wnd, msg, wParam, lParam);
      if (StaticState* state = StateOf<StaticState>(wnd)) state->topLine = 0;
      Redraw(wnd);
      return result;
    case user::WM_W16_SCROLLTEXT:
      return ScrollBy(wnd, short(wParam) * std::max(1, HeightInCells(wnd) - 1));
    case WM_MOUSEWHEEL:
      ScrollBy(wnd, -short(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      Click(wnd, lParam);
      return 0;
    default:
      return DefWindowProc(wnd, msg, wParam, lParam);
  }
}

}  // namespace win16::controls
