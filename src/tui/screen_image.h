// What the terminal is given to show: the composed grid with the wait mark
// over it, only the cells that changed since the last time, or the message
// of a terminal that is too small.
#pragma once

#include <string>
#include <vector>

#include "win16/desktop.h"

namespace tui {

// The dialogs need this much room.
constexpr int kMinColumns = 80;
constexpr int kMinRows = 24;

bool IsLargeEnough(int columns, int rows);
std::string TooSmallMessage(int columns, int rows);

// While the wait cursor is set, "(wait)" stands in the top-right corner.
constexpr char32_t kWaitMark[] = U" (wait) ";
win16::Grid WithWaitMark(const win16::Grid& grid);

struct CellPosition {
  int col = 0, row = 0;
  bool operator==(const CellPosition&) const = default;
};
// The cells of `next` that differ from `shown`, row by row; every cell when
// the two differ in size.
std::vector<CellPosition> ChangedCells(const win16::Grid& shown, const win16::Grid& next);

}  // namespace tui
