// Open dialogs after the screen has changed size: each is laid out again
// from its template for the new room and centred again over its owner.
#include <algorithm>

#include "user/dialog.h"
#include "user/user_state.h"
#include "win16/desktop.h"

namespace win16::user {

namespace {

RECT ClientRectOf(HWND child, HWND dlg) {
  const RECT client = ClientRectOnScreen(Record(dlg));
  RECT r = Record(child).rect;
  return RECT{INT(r.left - client.left), INT(r.top - client.top), INT(r.right - client.left),
              INT(r.bottom - client.top)};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void Place(HWND ctl, const RECT& r) { MoveWindow(ctl, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE); }

// Template controls take their new places; one that has a size of its own
// (a combo box is as tall as its field) only moves with its place. A
// control the program laid exactly over one of them (the Virus List's
// further list boxes over its first) goes with it.
void MoveControls(HWND dlg, const DialogState& st, const DialogLayout& old, const DialogLayout& now) {
  const std::vector<HWND> children = Record(dlg).children;
  for (HWND child : children) {
    const RECT r = ClientRectOf(child, dlg);
    const auto item = std::find(st.items.begin(), st.items.end(), child);
    if (item != st.items.end()) {
      const size_t i = size_t(item - st.items.begin());
      if (SameRect(r, old.rects[i])) {
        Place(child, now.rects[i]);
      } else {
        const int dx = now.rects[i].left - old.rects[i].left, dy = now.rects[i].top - old.rects[i].top;
        Place(child, RECT{INT(r.left + dx), INT(r.top + dy), INT(r.right + dx), INT(r.bottom + dy)});
      }
      continue;
    }
    for (size_t i = 0; i < old.rects.size(); ++i)
      if (SameRect(r, old.rects[i])) {
        Place(child, now.rects[i]);
        break;
      }
  }
}

// The centred start of a span of `size` within [from, to), on a cell boundary.
int CentredStart(int from, int to, int size, int cell) {
  const int start = from + (to - from - size) / 2;
  return (start >= 0 ? start : start - cell + 1) / cell * cell;
}

void CentreOverOwner(HWND dlg, int width, int height) {
  const Window& w = Record(dlg);
  RECT area = WorkArea();
  const Window* owner = FindWindowRecord(w.owner);
  const DialogState* st = DialogStateOf(dlg);
  if (owner && owner->visible() && !(st->tmpl->style & DS_ABSALIGN)) {
    area.left = std::max(area.left, owner->rect.left);
    area.right = std::min(area.right, owner->rect.right);
    area.top = std::max(area.top, owner->rect.top);
    area.bottom = std::min(area.bottom, owner->rect.bottom);
  }
  RECT r;
  r.left = INT(CentredStart(area.left, area.right, width, kCellWidth));
  r.top = INT(CentredStart(area.top, area.bottom, height, kCellHeight));
  r.right = INT(r.left + width);
  r.bottom = INT(r.top + height);
  KeepRectOnScreen(&r);
  MoveWindow(dlg, r.left, r.top, width, height, FALSE);
}

void LayOutAgain(HWND dlg) {
  DialogState* st = DialogStateOf(dlg);
  if (!st || !st->tmpl) return;
  const DWORD style = Record(dlg).style;
  DialogLayout now = LayOutDialogForScreen(*st->tmpl, style);
  const int frame = DialogFrameRows(style);
  const RECT old = Record(dlg).rect;
  CentreOverOwner(dlg, old.right - old.left, (now.clientRows + frame) * kCellHeight);
  MoveControls(dlg, *st, st->layout, now);
  st->layout = std::move(now);
}

}  // namespace

void LayOutDialogsAgain() {
  // Owners before the dialogs centred over them: the bottom of the z order first.
  const std::vector<HWND> tops = DesktopWindow().children;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (IsWindow(*it) && IsDialogWindow(*it)) LayOutAgain(*it);
}

}  // namespace win16::user
