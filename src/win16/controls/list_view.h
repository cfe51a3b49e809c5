// Where a list's lines and scroll bar lie in cells, how they are drawn, and
// what a click at a cell hits. Shared by the list box and the open list of a
// combo box.
#pragma once

#include "controls/listbox_model.h"
#include "desktop/canvas.h"

namespace win16::controls {

struct ListLayout {
  CellRect box;        // the whole list, border included, in canvas cells
  bool border = false;
  int lineCol = 0;     // first column of the line texts
  int firstRow = 0;    // row of the top visible line
  int rows = 1;        // visible lines
  int lineWidth = 0;   // columns of each line
  bool scrollBar = false;
  int scrollCol = 0;
};

// wantScrollBar: WS_VSCROLL; the bar shows only when the lines overflow.
ListLayout LayOutList(const CellRect& box, bool border, bool wantScrollBar, int lineCount);

struct ListLook {
  CellRole face = CellRole::ListFace;
  bool focused = false;
  bool enabled = true;
  bool expandTabs = false;  // LBS_USETABSTOPS
};
// Draws only the visible lines: border, lines, the selected one highlighted,
// and the scroll bar with its arrows and thumb.
void PaintList(Canvas& canvas, const ListBoxModel& model, const ListLayout& layout, const ListLook& look);

enum class ListHit { None, Line, LineUp, LineDown, PageUp, PageDown, Thumb };
struct ListHitResult {
  ListHit kind = ListHit::None;
  int line = -1;  // for ListHit::Line
};
ListHitResult HitTestList(const ListBoxModel& model, const ListLayout& layout, int col, int row);

// The canvas cell of a point on the visible line `index`.
POINT LineCell(const ListBoxModel& model, const ListLayout& layout, int index);

// Scroll-bar and wheel steps that move the view without touching the selection.
void ScrollList(ListBoxModel& model, const ListLayout& layout, ListHit part);
constexpr int kWheelLines = 3;

}  // namespace win16::controls
