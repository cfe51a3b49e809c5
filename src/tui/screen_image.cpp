/*
 * Small helpers for the terminal driver: a size check with its message, the wait mark laid over a
 * copy of the grid (the input is left untouched), and the list of cells to redraw between two
 * grids.
 */
#include "tui/screen_image.h"

namespace tui {

bool IsLargeEnough(int columns, int rows) { return columns >= kMinColumns && rows >= kMinRows; }

std::string TooSmallMessage(int columns, int rows) {
  return "The terminal must be at least " + std::to_string(kMinColumns) + "x" + std::to_string(kMinRows) +
         "; it is " + std::to_string(columns) + "x" + std::to_string(rows) + ".";
}

win16::Grid WithWaitMark(const win16::Grid& grid) {
  win16::Grid marked = grid;
  if (grid.cursor != win16::CursorShape::Wait) return marked;
  const std::u32string mark = kWaitMark;
  // The mark sits right-aligned on the top row; on an 80-column grid its 8 characters start at
  // column 72. On a grid narrower than the mark, the cells that fall outside it are skipped by
  // contains.
  const int start = grid.columns() - int(mark.size());
  for (int i = 0; i < int(mark.size()); ++i) {
    if (!marked.contains(start + i, 0)) continue;
    marked.at(start + i, 0) = win16::Cell{mark[size_t(i)], win16::CellRole::WaitState, 0};
  }
  return marked;
}

std::vector<CellPosition> ChangedCells(const win16::Grid& shown, const win16::Grid& next) {
  // When the sizes differ, every cell of next is listed and shown is never indexed, so no cell is
  // read out of its range.
  const bool sameSize = shown.columns() == next.columns() && shown.rows() == next.rows();
  std::vector<CellPosition> changed;
  for (int row = 0; row < next.rows(); ++row)
    for (int col = 0; col < next.columns(); ++col)
      if (!sameSize || !(shown.at(col, row) == next.at(col, row))) changed.push_back({col, row});
  return changed;
}

}  // namespace tui
