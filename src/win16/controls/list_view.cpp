/*
 * Lays out, paints and hit-tests a list of lines drawn from a ListBoxModel. LayOutList turns a
 * cell box into a ListLayout: the line column, the first row, the row count, the line width and an
 * optional scroll bar column. PaintList, HitTestList, LineCell and ScrollList all read positions
 * from that layout, so it must be built again when the box or the line count changes. Painting and
 * hit testing find the thumb through the same ThumbRow, so a click lands on the thumb that was
 * drawn.
 */
#include "controls/list_view.h"

#include <algorithm>

namespace win16::controls {

namespace {
constexpr char32_t kArrowUp = U'\u25B2';
constexpr char32_t kArrowDown = U'\u25BC';
constexpr char32_t kTrack = U'\u2591';
constexpr char32_t kThumb = U'\u2588';

int TrackTop(const ListLayout& layout) { return layout.firstRow + 1; }
// The track is the rows between the two arrows, so a list of two rows or fewer has none.
int TrackLength(const ListLayout& layout) { return std::max(layout.rows - 2, 0); }

// The thumb's row in the track, proportional to the top line.
int ThumbRow(const ListBoxModel& model, const ListLayout& layout) {
  const int track = TrackLength(layout), maxTop = model.maxTop(layout.rows);
  // -1 means there is no thumb, and PaintScrollBar then draws none.
  if (track == 0) return -1;
  // top is scaled onto 0 to track-1 with rounding: track 8, maxTop 20 and top 10 give (70 + 10) /
  // 20 = 4.
  const int offset = maxTop > 0 ? (model.top() * (track - 1) + maxTop / 2) / maxTop : 0;
  return TrackTop(layout) + std::clamp(offset, 0, track - 1);
}

CellRole LineRole(const ListLook& look, bool selected) {
  if (selected) return look.focused ? CellRole::ListSelectedFocus : CellRole::ListSelected;
  // A selected line keeps its highlight even in a disabled list; only unselected lines turn to
  // DisabledText.
  return look.enabled ? look.face : CellRole::DisabledText;
}

std::string ShownLine(const ListBoxModel& model, int index, bool expandTabs, int width) {
  if (expandTabs) return model.tabStops().expand(model.text(index), width);
  std::string line(model.text(index));
  // Without tab expansion, each tab shows as one space.
  std::replace(line.begin(), line.end(), '\t', ' ');
  return line;
}

void PaintScrollBar(Canvas& canvas, const ListBoxModel& model, const ListLayout& layout) {
  const int col = layout.scrollCol;
  for (int r = 0; r < layout.rows; ++r) canvas.put(col, layout.firstRow + r, kTrack, CellRole::ScrollBar);
  // The arrows overwrite the ends of the track, and a one-row list shows only the up arrow.
  canvas.put(col, layout.firstRow, kArrowUp, CellRole::ScrollBar);
  if (layout.rows >= 2) canvas.put(col, layout.firstRow + layout.rows - 1, kArrowDown, CellRole::ScrollBar);
  const int thumb = ThumbRow(model, layout);
  if (thumb >= 0) canvas.put(col, thumb, kThumb, CellRole::ScrollThumb);
}
}  // namespace

ListLayout LayOutList(const CellRect& box, bool border, bool wantScrollBar, int lineCount) {
  ListLayout layout;
  layout.box = box;
  layout.border = border;
  const int inset = border ? 1 : 0;
  layout.lineCol = box.left + inset;
  layout.firstRow = box.top + inset;
  // The list has at least one row even when the border leaves no room for it.
  layout.rows = std::max(box.height() - 2 * inset, 1);
  layout.lineWidth = std::max(box.width() - 2 * inset, 0);
  // The bar appears only when the lines overflow the rows and at least two columns remain, and it
  // takes one of them: a 12-wide bordered box gives lineWidth 10, then 9, with the bar at column
  // left + 10.
  layout.scrollBar = wantScrollBar && lineCount > layout.rows && layout.lineWidth > 1;
  if (layout.scrollBar) {
    layout.scrollCol = layout.lineCol + layout.lineWidth - 1;
    --layout.lineWidth;
  }
  return layout;
}

void PaintList(Canvas& canvas, const ListBoxModel& model, const ListLayout& layout, const ListLook& look) {
  const CellRect& box = layout.box;
  canvas.fill(box.left, box.top, box.width(), box.height(), look.face);
  // With no selected line to show it, the focus shows on the frame.
  const bool focusOnFrame = look.focused && model.selection() == ListBoxModel::kNone;
  if (layout.border)
    canvas.frame(box.left, box.top, box.width(), box.height(), focusOnFrame ? CellRole::FocusedControl : CellRole::Frame);
  // Drawing runs from top for as many rows as fit, or fewer when the list ends first.
  const int last = std::min(model.count(), model.top() + layout.rows);
  for (int index = model.top(); index < last; ++index) {
    const int row = layout.firstRow + index - model.top();
    const bool selected = index == model.selection();
    const CellRole role = LineRole(look, selected);
    // Filling the row first makes the highlight span the full width, not just the text.
    if (selected) canvas.fill(layout.lineCol, row, layout.lineWidth, 1, role);
    canvas.text(layout.lineCol, row, ShownLine(model, index, look.expandTabs, layout.lineWidth), role, 0,
                layout.lineWidth);
  }
  if (layout.scrollBar) PaintScrollBar(canvas, model, layout);
}

ListHitResult HitTestList(const ListBoxModel& model, const ListLayout& layout, int col, int row) {
  const int rowInList = row - layout.firstRow;
  if (rowInList < 0 || rowInList >= layout.rows) return {};
  if (layout.scrollBar && col == layout.scrollCol) {
    if (rowInList == 0) return {ListHit::LineUp};
    if (rowInList == layout.rows - 1) return {ListHit::LineDown};
    const int thumb = ThumbRow(model, layout);
    // Comparing the clicked row with the thumb row chooses paging up or down.
    if (row < thumb) return {ListHit::PageUp};
    if (row > thumb) return {ListHit::PageDown};
    return {ListHit::Thumb};
  }
  if (col < layout.lineCol || col >= layout.lineCol + layout.lineWidth) return {};
  const int index = model.top() + rowInList;
  if (!model.valid(index)) return {};
  return {ListHit::Line, index};
}

POINT LineCell(const ListBoxModel& model, const ListLayout& layout, int index) {
  POINT cell;
  cell.x = static_cast<INT>(layout.lineCol);
  // The row is not clamped, so an index above top or below the last shown line gives a row outside
  // the list.
  cell.y = static_cast<INT>(layout.firstRow + index - model.top());
  return cell;
}

void ScrollList(ListBoxModel& model, const ListLayout& layout, ListHit part) {
  // A page keeps one line of overlap: 10 rows scroll by 9, and a one-row list still pages by 1.
  const int page = std::max(layout.rows - 1, 1);
  switch (part) {
    case ListHit::LineUp: model.scrollBy(-1, layout.rows); break;
    case ListHit::LineDown: model.scrollBy(1, layout.rows); break;
    case ListHit::PageUp: model.scrollBy(-page, layout.rows); break;
    case ListHit::PageDown: model.scrollBy(page, layout.rows); break;
    default: break;
  }
}

}  // namespace win16::controls
