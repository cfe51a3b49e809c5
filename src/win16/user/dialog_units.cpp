// The vertical layout of a dialog: exact, or squeezed onto a small screen by
// leaving out the rows the dialog can best spare.
#include <algorithm>
#include <strings.h>

#include "user/dialog.h"
#include "win16/desktop.h"

namespace win16::user {

namespace {

constexpr int kFrameRows = 2;  // caption row and bottom border

// What leaving a row out costs, cheapest first.
enum class Spare { Free, LowerButtonRow, ListLine, Needed };

// The row a pixel position falls in, rounded as the window manager rounds.
int RowOf(int px) { return (px + kCellHeight / 2) / kCellHeight; }
int RowOfUnits(int du) { return RowOf(std::max(du, 0) * kPixelsPerDialogUnitY); }

bool ClassIs(const Win16DialogItem& item, const char* name) {
  return item.className && strcasecmp(item.className, name) == 0;
}

// Which rows of its own a control can give up: `row` counts from its top.
Spare RowSpare(const Win16DialogItem& item, int row, int height) {
  const bool first = row == 0, last = row == height - 1;
  const DWORD type = item.style & 0x0F;
  if (ClassIs(item, "BUTTON")) {
    if (type == BS_GROUPBOX) return first || last ? Spare::Needed : Spare::Free;  // its contents decide
    return first ? Spare::Needed : Spare::LowerButtonRow;
  }
  if (ClassIs(item, "STATIC")) {
    const bool frame = type >= SS_BLACKRECT && type <= SS_WHITEFRAME;
    if (frame) return first || last ? Spare::Needed : Spare::Free;
    return Spare::Needed;  // a text may fill every row
  }
  if (ClassIs(item, "LISTBOX")) return row <= 1 || last ? Spare::Needed : Spare::ListLine;
  if (ClassIs(item, "COMBOBOX")) return first ? Spare::Needed : Spare::Free;  // the rest is its drop-down
  if (ClassIs(item, "EDIT") && !(item.style & ES_MULTILINE)) return first ? Spare::Needed : Spare::LowerButtonRow;
  return Spare::Needed;
}

// The rows to leave out, ascending: the cheapest, the lowest first among equals.
std::vector<int> RowsToDrop(const Win16DialogTemplate& t, int rows, int count) {
  std::vector<Spare> cost(size_t(rows), Spare::Free);
  for (WORD i = 0; i < t.itemCount; ++i) {
    const Win16DialogItem& item = t.items[i];
    const int top = RowOfUnits(item.y), bottom = RowOfUnits(item.y + item.cy);
    for (int r = std::max(top, 0); r < std::min(bottom, rows); ++r)
      cost[size_t(r)] = std::max(cost[size_t(r)], RowSpare(item, r - top, bottom - top));
  }
  std::vector<int> candidates;
  for (int r = 0; r < rows; ++r)
    if (cost[size_t(r)] != Spare::Needed) candidates.push_back(r);
  std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
    return cost[size_t(a)] != cost[size_t(b)] ? cost[size_t(a)] < cost[size_t(b)] : a > b;
  });
  candidates.resize(std::min(candidates.size(), size_t(count)));
  std::sort(candidates.begin(), candidates.end());
  return candidates;
}

}  // namespace

VerticalLayout VerticalLayout::For(const Win16DialogTemplate& t, bool framed) {
  const int screenRows = ScreenRect().bottom / kCellHeight;
  const int rows = RowOfUnits(t.cy);
  const int excess = rows + (framed ? kFrameRows : 0) - screenRows;
  VerticalLayout layout;
  if (screenRows < kFullLayoutRows && excess > 0) layout.dropped_ = RowsToDrop(t, rows, excess);
  return layout;
}

int VerticalLayout::pixels(int du) const {
  if (dropped_.empty()) return du * kPixelsPerDialogUnitY;
  const int row = RowOfUnits(du);
  const auto before = std::lower_bound(dropped_.begin(), dropped_.end(), row) - dropped_.begin();
  return (row - int(before)) * kCellHeight;
}

void VerticalLayout::map(int y, int cy, int& top, int& height) const {
  top = pixels(y);
  height = pixels(y + cy) - top;
}

}  // namespace win16::user
