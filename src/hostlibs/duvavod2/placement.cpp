/*
 * Centres a window over its owner, clipped to the work area, snaps the position down to the cell
 * grid and then keeps it on screen.
 */
#include "duvavod2/placement.h"

#include <algorithm>

#include "win16/desktop.h"

namespace {

int FloorDiv(int value, int divisor) {
  int q = value / divisor;
  // Division truncates toward zero, so a negative value with a remainder is stepped down:
  // FloorDiv(-5, 8) gives -1, not 0.
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

// The centred start of a span of `size` within [from, to), on a cell boundary.
int CenteredStart(int from, int to, int size, int cell) {
  // From 0 to 80 with size 30 and cell 8: 0 + 25 = 25, floored to 24.
  return FloorDiv(from + (to - from - size) / 2, cell) * cell;
}

}  // namespace

void CenterWindowOver(HWND wnd, HWND over) {
  if (!IsWindow(wnd)) return;
  RECT area = win16::WorkArea();
  if (over && IsWindow(over)) {
    RECT owner;
    GetWindowRect(over, &owner);
    // Centred over the part of the owner that dialogs may use.
    area.left = std::max(area.left, owner.left);
    area.top = std::max(area.top, owner.top);
    area.right = std::min(area.right, owner.right);
    area.bottom = std::min(area.bottom, owner.bottom);
    // An owner wholly outside the work area leaves an empty intersection, so the whole work area
    // is used instead.
    if (area.left >= area.right || area.top >= area.bottom) area = win16::WorkArea();
  }
  RECT rect;
  GetWindowRect(wnd, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int left = CenteredStart(area.left, area.right, width, win16::kCellWidth);
  const int top = CenteredStart(area.top, area.bottom, height, win16::kCellHeight);
  RECT placed{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(left + width),
              static_cast<INT>(top + height)};
  win16::KeepRectOnScreen(&placed);
  // Only the position changes; the size, the z-order and the active window stay as they were.
  SetWindowPos(wnd, HWND_TOP, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
