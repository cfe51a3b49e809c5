#include "controls/static_control.h"

#include "controls/control_common.h"
#include "controls/text_layout.h"

namespace win16::controls {

namespace {
constexpr DWORD kStaticTypeMask = 0x0F;

void PaintStaticText(HWND wnd, Canvas& canvas, DWORD type, bool prefixes) {
  const user::Window* w = user::FindWindowRecord(wnd);
  const bool wrap = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
  const CellRole role = canvas.enabled() ? CellRole::StaticText : CellRole::DisabledText;
  const auto lines = LayOutLines(ParseControlText(w->text, prefixes), canvas.width(), wrap, canvas.height());
  for (int row = 0; row < canvas.height() && row < static_cast<int>(lines.size()); ++row) {
    const GlyphLine& line = lines[static_cast<size_t>(row)];
    const int spare = canvas.width() - static_cast<int>(line.size());
    int col = 0;
    if (type == SS_CENTER && spare > 0) col = spare / 2;
    if (type == SS_RIGHT && spare > 0) col = spare;
    DrawGlyphs(canvas, col, row, line, role);
  }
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
      PaintStaticText(wnd, canvas, type, (style & SS_NOPREFIX) == 0);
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
      Redraw(wnd);
      return result;
    default:
      return DefWindowProc(wnd, msg, wParam, lParam);
  }
}

}  // namespace win16::controls
