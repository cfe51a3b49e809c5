// Fitting a dialog's controls to character cells. Eight vertical dialog units
// make a row, so a check box and its label placed a unit or two apart would
// round to nearest onto different rows, or a label onto the border of the
// frame around it. Edges therefore move down to the next row only from three
// quarters of a row on (which keeps each of the library's check boxes on its
// label's row), a control shorter than two rows takes one, frames grow to hold
// what they enclose, a label keeps a blank column before the control beside
// it, and a one-line text widens into free space beside it.
#include <algorithm>
#include <strings.h>

#include "user/dialog.h"
#include "win16/desktop.h"

namespace win16::user {

namespace {

bool ClassIs(const Win16DialogItem& item, const char* name) {
  return item.className && strcasecmp(item.className, name) == 0;
}

bool IsFrame(const Win16DialogItem& item) {
  const DWORD type = item.style & 0x0F;
  if (ClassIs(item, "BUTTON")) return type == BS_GROUPBOX;
  return ClassIs(item, "STATIC") && type >= SS_BLACKFRAME && type <= SS_WHITEFRAME;
}

bool IsLeftLabel(const Win16DialogItem& item) {
  const DWORD type = item.style & 0x0F;
  return ClassIs(item, "STATIC") && (type == SS_LEFT || type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE);
}

// The row edge a pixel position snaps to.
int SnapToRow(int px) { return ((px + kCellHeight / 4) / kCellHeight) * kCellHeight; }

bool Encloses(const Win16DialogItem& outer, const Win16DialogItem& inner) {
  return &outer != &inner && inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.cx <= outer.x + outer.cx && inner.y + inner.cy <= outer.y + outer.cy;
}

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Puts a control's edges on rows. One shorter than two rows (a line of
// text, a button) takes exactly one.
void SnapToRows(RECT& r) {
  const int top = SnapToRow(r.top);
  const bool oneRow = r.bottom - r.top < 2 * kCellHeight;
  r.bottom = INT(oneRow ? top + kCellHeight : std::max(SnapToRow(r.bottom), top + kCellHeight));
  r.top = INT(top);
}

// Makes a frame's border rows lie outside the rows of everything it encloses.
void GrowFrame(const Win16DialogTemplate& t, WORD frame, std::vector<RECT>& rects) {
  RECT& f = rects[frame];
  for (WORD i = 0; i < t.itemCount; ++i) {
    if (!Encloses(t.items[frame], t.items[i])) continue;
    // A combo box's list drops over the frame: only its field counts.
    const int fieldBottom = ClassIs(t.items[i], "COMBOBOX") ? rects[i].top + kCellHeight : rects[i].bottom;
    f.top = INT(std::max(0, std::min<int>(f.top, rects[i].top - kCellHeight)));
    f.bottom = INT(std::max<int>(f.bottom, fieldBottom + kCellHeight));
  }
}

int CellCol(int px) { return (px + kCellWidth / 2) / kCellWidth; }

// The columns a label's text takes, '&' mnemonics left out.
int TextColumns(const Win16DialogItem& item) {
  int columns = 0;
  const bool prefixes = !(item.style & SS_NOPREFIX);
  for (const char* p = item.text ? item.text : ""; *p; ++p) {
    if (prefixes && *p == '&' && *++p == '\0') break;
    ++columns;
  }
  return columns;
}

bool OnSameRows(const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; }

// Where a control draws when closed: a combo box's list drops over others.
RECT DrawnRect(const Win16DialogItem& item, const RECT& r) {
  if (!ClassIs(item, "COMBOBOX")) return r;
  return RECT{r.left, r.top, r.right, INT(std::min<int>(r.bottom, r.top + kCellHeight))};
}

// A label keeps a blank column before the control that follows it on its
// row ("Display:" and its box): the control moves right when the room
// beside it is free.
void KeepSpaceAfterLabel(const Win16DialogTemplate& t, WORD label, std::vector<RECT>& rects) {
  const RECT& l = rects[label];
  if (l.bottom - l.top > kCellHeight) return;
  const int textEnd = CellCol(l.left) + TextColumns(t.items[label]);  // the first column after the text
  for (WORD i = 0; i < t.itemCount; ++i) {
    RECT& c = rects[i];
    const RECT drawn = DrawnRect(t.items[i], c);
    if (i == label || IsFrame(t.items[i]) || !OnSameRows(l, drawn) || c.left < l.left) continue;
    const int shift = (textEnd + 1 - CellCol(c.left)) * kCellWidth;
    if (shift <= 0) continue;
    const RECT moved{INT(drawn.left + shift), drawn.top, INT(drawn.right + shift), drawn.bottom};
    bool free = true;
    for (WORD j = 0; j < t.itemCount; ++j)
      if (j != i && j != label && !IsFrame(t.items[j]) && Overlaps(moved, DrawnRect(t.items[j], rects[j])))
        free = false;
    if (!free) continue;
    c.left = INT(c.left + shift);
    c.right = INT(c.right + shift);
  }
}

// A one-line left-aligned text reaches right as far as the space beside it
// is free: cells are wider than the original font's letters, and a value set
// later (a virus's aliases) may be longer than its label was.
void WidenLabel(const Win16DialogTemplate& t, WORD label, int clientWidth, std::vector<RECT>& rects) {
  RECT& r = rects[label];
  if (r.bottom - r.top > kCellHeight) return;
  RECT wanted = r;
  wanted.right = INT(clientWidth - kCellWidth);
  int limit = wanted.right;
  for (WORD i = 0; i < t.itemCount; ++i) {
    if (i == label) continue;
    if (IsFrame(t.items[i]) && Encloses(t.items[i], t.items[label])) {
      limit = std::min<int>(limit, rects[i].right - kCellWidth);  // stay inside the frame's border
    } else if (Overlaps(wanted, rects[i]) && rects[i].left >= r.right) {
      limit = std::min<int>(limit, rects[i].left - kCellWidth);  // keep a space before the next control
    }
  }
  r.right = INT(std::max<int>(r.right, limit));
}

}  // namespace

void FitControlsToCells(const Win16DialogTemplate& t, int clientWidth, std::vector<RECT>& rects) {
  for (RECT& r : rects) SnapToRows(r);
  for (WORD i = 0; i < t.itemCount; ++i)
    if (IsFrame(t.items[i])) GrowFrame(t, i, rects);
  for (WORD i = 0; i < t.itemCount; ++i)
    if (IsLeftLabel(t.items[i])) KeepSpaceAfterLabel(t, i, rects);
  for (WORD i = 0; i < t.itemCount; ++i)
    if (IsLeftLabel(t.items[i])) WidenLabel(t, i, clientWidth, rects);
}

}  // namespace win16::user
