// How a group box looks: a frame with its caption in the top edge.
#include <algorithm>
#include <vector>

#include "controls/button_control.h"
#include "controls/text_layout.h"

namespace win16::controls {

namespace {
constexpr char32_t kHorizontal = U'\u2500', kVertical = U'\u2502';
constexpr char32_t kTopLeft = U'\u250C', kTopRight = U'\u2510';
constexpr char32_t kBottomLeft = U'\u2514', kBottomRight = U'\u2518';

// The cells of the controls that come after the group box in the window
// order (the ones placed inside it), relative to the box. Rounding to cells
// can put a label on the frame's row; the label must stay readable.
std::vector<CellRect> CellsOfLaterSiblings(HWND box) {
  std::vector<CellRect> cells;
  const user::Window* parent = user::FindWindowRecord(GetParent(box));
  if (!parent) return cells;
  const CellRect origin = user::WindowCells(box);
  bool after = false;
  for (HWND sibling : parent->children) {
    if (sibling == box) {
      after = true;
      continue;
    }
    if (!after || !IsWindowVisible(sibling)) continue;
    CellRect r = user::WindowCells(sibling);
    cells.push_back({r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top});
  }
  return cells;
}

char32_t FrameChar(int col, int row, int w, int h) {
  const bool top = row == 0, bottom = row == h - 1, left = col == 0, right = col == w - 1;
  if (top && left) return kTopLeft;
  if (top && right) return kTopRight;
  if (bottom && left) return kBottomLeft;
  if (bottom && right) return kBottomRight;
  return top || bottom ? kHorizontal : kVertical;
}

bool Covered(const std::vector<CellRect>& covered, int col, int row) {
  for (const CellRect& r : covered)
    if (r.contains(col, row)) return true;
  return false;
}

// The frame only, never the inside: the controls within show through.
void PaintFrame(Canvas& canvas, const std::vector<CellRect>& covered) {
  const int w = canvas.width(), h = canvas.height();
  for (int row = 0; row < h; ++row) {
    const bool edgeRow = row == 0 || row == h - 1;
    for (int col = 0; col < w; col += edgeRow || w == 1 ? 1 : w - 1) {
      if (!Covered(covered, col, row)) canvas.put(col, row, FrameChar(col, row, w, h), CellRole::Frame);
    }
  }
}
}  // namespace

void PaintGroupBox(HWND wnd, Canvas& canvas) {
  PaintFrame(canvas, CellsOfLaterSiblings(wnd));
  const GlyphLine text = FirstLineOfText(wnd);
  if (text.empty()) return;
  const CellRole role = canvas.enabled() ? CellRole::StaticText : CellRole::DisabledText;
  GlyphLine caption{{' ', false}};
  caption.insert(caption.end(), text.begin(), text.end());
  caption.push_back({' ', false});
  const int room = std::max(canvas.width() - 2, 0);
  if (static_cast<int>(caption.size()) > room) caption.resize(static_cast<size_t>(room));
  DrawGlyphs(canvas, 1, 0, caption, role);
}

}  // namespace win16::controls
