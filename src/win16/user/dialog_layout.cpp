// A dialog laid out on cells for the rows the screen gives it. The controls
// are first put on cells exactly (FitControlsToCells); a dialog taller than
// its room then gives up whole rows on which nothing is drawn, and only after
// those the lines of lists and long texts, which scroll. Taking a whole row
// out of every control keeps what did not overlap apart, the order and the
// alignment, and the borders of frames around what they hold. A dialog
// with room to spare lets its tallest list grow instead.
#include <algorithm>
#include <strings.h>

#include "user/dialog.h"
#include "win16/desktop.h"

namespace win16::user {

namespace {

// What taking a row out costs, cheapest first.
enum class RowUse {
  Blank,      // nothing drawn, next to other blank rows or the frame
  Separator,  // the one blank row between two things
  Scrolling,  // a line of a list or a long text: it still scrolls into view
  Drawn,
};

constexpr int kMinTextRows = 2;  // a long text keeps this many lines
constexpr int kGrowMargin = 1;   // rows a grown dialog leaves free above and below

bool ClassIs(const Win16DialogItem& item, const char* name) {
  return item.className && strcasecmp(item.className, name) == 0;
}

int RowOf(int px) { return px / kCellHeight; }

// Whether row `row` (counted from the control's top) of a control `height`
// rows tall shows anything.
RowUse ControlRowUse(const Win16DialogItem& item, int row, int height) {
  const bool first = row == 0, last = row == height - 1;
  const DWORD type = item.style & 0x0F;
  if (ClassIs(item, "BUTTON")) {
    if (type == BS_GROUPBOX) return first || last ? RowUse::Drawn : RowUse::Blank;
    return first ? RowUse::Drawn : RowUse::Blank;
  }
  if (ClassIs(item, "STATIC")) {
    if (type >= SS_BLACKFRAME && type <= SS_WHITEFRAME) return first || last ? RowUse::Drawn : RowUse::Blank;
    const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
    return wraps && row >= kMinTextRows ? RowUse::Scrolling : RowUse::Drawn;
  }
  if (ClassIs(item, "LISTBOX")) {
    const int lastFixed = (item.style & WS_BORDER) ? 1 : 0;  // the top border and the first line
    return row <= lastFixed || ((item.style & WS_BORDER) && last) ? RowUse::Drawn : RowUse::Scrolling;
  }
  if (ClassIs(item, "COMBOBOX")) return first ? RowUse::Drawn : RowUse::Blank;  // the rest is its drop-down
  if (ClassIs(item, "EDIT")) {
    if (item.style & ES_MULTILINE) return row < kMinTextRows ? RowUse::Drawn : RowUse::Scrolling;
    return first ? RowUse::Drawn : RowUse::Blank;
  }
  return RowUse::Drawn;
}

std::vector<RowUse> RowUses(const Win16DialogTemplate& t, const std::vector<RECT>& rects, int rows) {
  std::vector<RowUse> use(size_t(rows), RowUse::Blank);
  for (WORD i = 0; i < t.itemCount; ++i) {
    const int top = RowOf(rects[i].top), bottom = RowOf(rects[i].bottom);
    for (int r = std::max(top, 0); r < std::min(bottom, rows); ++r)
      use[size_t(r)] = std::max(use[size_t(r)], ControlRowUse(t.items[i], r - top, bottom - top));
  }
  // A lone blank row between two things separates them: it goes after the
  // rows that merely add space.
  for (int r = 0; r < rows; ++r) {
    if (use[size_t(r)] != RowUse::Blank) continue;
    int end = r;
    while (end < rows && use[size_t(end)] == RowUse::Blank) ++end;
    if (r > 0 && end < rows) use[size_t(r)] = RowUse::Separator;
    r = end;
  }
  return use;
}

// The rows to take out, ascending: the cheapest, the lowest first among equals.
std::vector<int> RowsToRemove(const std::vector<RowUse>& use, int count) {
  std::vector<int> candidates;
  for (int r = 0; r < int(use.size()); ++r)
    if (use[size_t(r)] != RowUse::Drawn) candidates.push_back(r);
  std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
    return use[size_t(a)] != use[size_t(b)] ? use[size_t(a)] < use[size_t(b)] : a > b;
  });
  candidates.resize(std::min(candidates.size(), size_t(count)));
  std::sort(candidates.begin(), candidates.end());
  return candidates;
}

// The last line of the tallest list with a scroll bar: where added rows go.
std::optional<int> GrowthRow(const Win16DialogTemplate& t, const std::vector<RECT>& rects) {
  std::optional<int> row;
  int tallest = 0;
  for (WORD i = 0; i < t.itemCount; ++i) {
    const Win16DialogItem& item = t.items[i];
    if (!ClassIs(item, "LISTBOX") || !(item.style & WS_VSCROLL)) continue;
    const int top = RowOf(rects[i].top), bottom = RowOf(rects[i].bottom);
    if (bottom - top <= tallest) continue;
    tallest = bottom - top;
    row = (item.style & WS_BORDER) ? bottom - 1 : bottom;  // above the bottom border
  }
  return row;
}

}  // namespace

int RowMap::row(int exactRow) const {
  const auto before = std::lower_bound(removed.begin(), removed.end(), exactRow) - removed.begin();
  return exactRow - int(before) + (insertAt && exactRow >= *insertAt ? inserted : 0);
}

int RowMap::pixels(int du) const {
  const int px = du * kPixelsPerDialogUnitY;
  if (removed.empty() && inserted == 0) return px;
  return row((px + kCellHeight / 2) / kCellHeight) * kCellHeight;
}

RECT RowMap::apply(const RECT& r) const {
  if (removed.empty() && inserted == 0) return r;
  const int top = RowOf(r.top), bottom = RowOf(r.bottom);
  // A bottom edge on the row where rows are added belongs to what ends above it.
  const int newBottom = insertAt && bottom == *insertAt ? row(bottom) - inserted : row(bottom);
  return RECT{r.left, INT(row(top) * kCellHeight), r.right, INT(std::max(row(top) + 1, newBottom) * kCellHeight)};
}

DialogLayout LayOutDialog(const Win16DialogTemplate& t, int roomRows) {
  DialogLayout layout;
  layout.rects.resize(t.itemCount);
  for (WORD i = 0; i < t.itemCount; ++i) {
    const Win16DialogItem& item = t.items[i];
    layout.rects[i] = RECT{INT(item.x * kPixelsPerDialogUnitX), INT(item.y * kPixelsPerDialogUnitY),
                           INT((item.x + item.cx) * kPixelsPerDialogUnitX),
                           INT((item.y + item.cy) * kPixelsPerDialogUnitY)};
  }
  FitControlsToCells(t, t.cx * kPixelsPerDialogUnitX, layout.rects);
  int rows = (std::max<int>(t.cy, 0) * kPixelsPerDialogUnitY + kCellHeight / 2) / kCellHeight;
  for (const RECT& r : layout.rects) rows = std::max(rows, (r.bottom + kCellHeight - 1) / kCellHeight);

  if (rows > roomRows) {
    layout.map.removed = RowsToRemove(RowUses(t, layout.rects, rows), rows - roomRows);
  } else if (const int spare = roomRows - 2 * kGrowMargin - rows; spare > 0 && ListsGrowWithScreen()) {
    if (const std::optional<int> at = GrowthRow(t, layout.rects)) {
      layout.map.insertAt = *at;
      layout.map.inserted = spare;
    }
  }
  for (RECT& r : layout.rects) r = layout.map.apply(r);
  layout.clientRows = layout.map.row(rows);
  return layout;
}

int DialogFrameRows(DWORD style) {
  return (style & (WS_CAPTION | WS_DLGFRAME | WS_BORDER | WS_THICKFRAME | DS_MODALFRAME)) != 0 ? 2 : 0;
}

DialogLayout LayOutDialogForScreen(const Win16DialogTemplate& t, DWORD style) {
  const RECT work = WorkArea();
  return LayOutDialog(t, (work.bottom - work.top) / kCellHeight - DialogFrameRows(style));
}

}  // namespace win16::user
