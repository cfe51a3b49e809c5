/*
 * Runs a drop-down-list combo box, a one-row field with no edit line over a list that opens
 * beneath it. Each window's ComboState holds a ComboModel with the items, the selection and the
 * open flag. It also keeps listRows from the template height and listPressed for a mouse press on
 * an open line. Opening captures the mouse so clicks outside the combo still arrive here and close
 * the list, and closing releases the capture. Every path that changes the selection calls SyncText
 * so the window text mirrors the chosen item. CB_ messages with a list-box counterpart are
 * renumbered and run through the shared list code, and the open list's geometry is recomputed from
 * DropLayout on each use.
 */
#include "controls/combo_control.h"

#include <algorithm>

#include "controls/control_common.h"
#include "controls/list_view.h"
#include "controls/listbox_control.h"

namespace win16::controls {

namespace {
constexpr char32_t kDropButton = U'\u25BC';
constexpr int kFieldRows = 1;

ComboState* Combo(HWND wnd) { return StateOf<ComboState>(wnd); }
ListBoxModel& Items(HWND wnd) { return Combo(wnd)->combo.list(); }

// The open list: framed, directly below the field, as wide as the combo.
// The open list is at least as wide as the field and wide enough for its
// longest item, whose end would otherwise be cut.
int DropWidth(HWND wnd, const ListBoxModel& items, int lines) {
  size_t widest = 0;
  // The widest item is measured in stored units of its text.
  for (int i = 0; i < items.count(); ++i) widest = std::max(widest, items.text(i).size());
  const bool scrollBar = (StyleOf(wnd) & WS_VSCROLL) != 0 && items.count() > lines;
  // Two cells go to the frame and one to a scroll bar. For example, a 12-cell combo with a 15-unit
  // item and a needed scroll bar opens 18 cells wide.
  return std::max(WidthInCells(wnd), int(widest) + 2 + (scrollBar ? 1 : 0));
}

ListLayout DropLayout(HWND wnd) {
  ComboState* state = Combo(wnd);
  const ListBoxModel& items = state->combo.list();
  // An empty list still opens one row tall, and a long one opens listRows tall. For example, 3
  // items with listRows 8 show 3 rows.
  const int lines = std::clamp(items.count(), 1, state->listRows);
  // The box starts under the field row and adds two rows for its frame.
  const CellRect box{0, kFieldRows, DropWidth(wnd, items, lines), kFieldRows + lines + 2};
  return LayOutList(box, true, (StyleOf(wnd) & WS_VSCROLL) != 0, items.count());
}

// The window text is the chosen item, so GetWindowText reads it.
void SyncText(HWND wnd) {
  const ListBoxModel& items = Items(wnd);
  // With no valid selection the text becomes empty.
  StoreWindowText(wnd, items.valid(items.selection()) ? items.text(items.selection()) : std::string_view());
  Redraw(wnd);
}

void Open(HWND wnd) {
  ComboState* state = Combo(wnd);
  if (state->combo.dropped()) return;
  // CBN_DROPDOWN goes out before the list opens, so the parent can fill it first.
  NotifyParent(wnd, CBN_DROPDOWN);
  state->combo.open();
  state->listPressed = false;
  // Scrolls so the current choice is visible in the opened list.
  Items(wnd).keepVisible(Items(wnd).selection(), DropLayout(wnd).rows);
  // The capture routes every later click here, including one outside the combo, which closes the
  // list.
  user::SetMouseCapture(wnd);
  Redraw(wnd);
}

// Cancelling restores the choice the list opened with; the parent hears of
// that as a change too, so it never keeps showing a choice that was undone.
void Close(HWND wnd, bool cancel) {
  ComboState* state = Combo(wnd);
  if (!state->combo.dropped()) return;
  // The result of close decides whether the undone choice is reported below.
  const bool restored = state->combo.close(cancel);
  state->listPressed = false;
  // The capture is released only if the combo still holds it.
  if (user::GetMouseCapture() == wnd) user::SetMouseCapture(0);
  SyncText(wnd);
  if (restored) NotifyParent(wnd, CBN_SELCHANGE);
}

void UserSelect(HWND wnd, int index) {
  ListBoxModel& items = Items(wnd);
  // Compared before select, since select changes the selection that is compared.
  const bool changed = items.selection() != index;
  items.select(index);
  items.keepVisible(index, DropLayout(wnd).rows);
  SyncText(wnd);
  if (changed) NotifyParent(wnd, CBN_SELCHANGE);
}

void Choose(HWND wnd, int index) {
  const bool changed = Items(wnd).selection() != index;
  // Selected before Close, so the SyncText inside Close stores the new choice.
  Items(wnd).select(index);
  Close(wnd, false);
  if (changed) NotifyParent(wnd, CBN_SELCHANGE);
}

void Toggle(HWND wnd) {
  if (Combo(wnd)->combo.dropped())
    Close(wnd, false);
  else
    Open(wnd);
}

void KeyDown(HWND wnd, UINT msg, WPARAM vk, LPARAM lParam) {
  const bool dropped = Combo(wnd)->combo.dropped();
  // With Alt, Down opens or closes, Up closes, and every other key is ignored.
  if (AltHeld(msg, lParam)) {
    if (vk == VK_DOWN) Toggle(wnd);
    if (vk == VK_UP) Close(wnd, false);
    return;
  }
  switch (vk) {
    case VK_F4: Toggle(wnd); return;
    // Enter and Esc only close; DlgCode claims them only while the list is open.
    case VK_RETURN: Close(wnd, false); return;
    case VK_ESCAPE: Close(wnd, true); return;
    default: break;
  }
  // Paging moves by the open list's visible rows, or by listRows while the list is closed.
  const int rows = dropped ? DropLayout(wnd).rows : Combo(wnd)->listRows;
  const int target = Items(wnd).keyTarget(vk, rows);
  if (target != ListBoxModel::kNone) UserSelect(wnd, target);
}

void TypeAhead(HWND wnd, unsigned char c) {
  // The message time lets typeAhead tell one typed prefix from a new one.
  const int target = Items(wnd).typeAhead(c, static_cast<DWORD>(GetMessageTime()));
  if (target != ListBoxModel::kNone) UserSelect(wnd, target);
}

bool InField(HWND wnd, const POINT& cell) {
  return cell.y >= 0 && cell.y < kFieldRows && cell.x >= 0 && cell.x < WidthInCells(wnd);
}

void MouseDown(HWND wnd, LPARAM lParam) {
  const POINT cell = user::CellFromMouseLParam(wnd, lParam);
  ComboState* state = Combo(wnd);
  if (!state->combo.dropped()) {
    // A click on a closed combo counts only on the field row.
    if (!InField(wnd, cell)) return;
    if (GetFocus() != wnd) SetFocus(wnd);
    Open(wnd);
    return;
  }
  // A click on the field of an open list closes it and keeps the current choice.
  if (InField(wnd, cell)) {
    Close(wnd, false);
    return;
  }
  const ListLayout layout = DropLayout(wnd);
  const ListHitResult hit = HitTestList(Items(wnd), layout, cell.x, cell.y);
  if (hit.kind == ListHit::Line) {
    // A press on a line only arms it, and MouseUp makes the choice.
    state->listPressed = true;
  } else if (layout.box.contains(cell.x, cell.y)) {
    // A press inside the box but off a line goes to ScrollList with the part it hit.
    ScrollList(Items(wnd), layout, hit.kind);
    Redraw(wnd);
  } else {
    Close(wnd, false);  // a click anywhere else just closes the list
  }
}

// An item is chosen when the button comes up on it, as the mouse tracks.
void MouseUp(HWND wnd, LPARAM lParam) {
  ComboState* state = Combo(wnd);
  if (!state->combo.dropped() || !state->listPressed) return;
  state->listPressed = false;
  const POINT cell = user::CellFromMouseLParam(wnd, lParam);
  const ListHitResult hit = HitTestList(Items(wnd), DropLayout(wnd), cell.x, cell.y);
  if (hit.kind == ListHit::Line) Choose(wnd, hit.line);
}

void Wheel(HWND wnd, WPARAM wParam) {
  if (!Combo(wnd)->combo.dropped()) return;
  // Only the low word counts, read as signed. A positive count scrolls by minus count ×
  // kWheelLines lines and a negative one by plus.
  const int notches = static_cast<int16_t>(wParam);
  Items(wnd).scrollBy(-notches * kWheelLines, DropLayout(wnd).rows);
  Redraw(wnd);
}

// The template's height is the open list's; the field itself is one row.
void Create(HWND wnd) {
  ComboState* state = Combo(wnd);
  state->combo = ComboModel((StyleOf(wnd) & CBS_SORT) != 0);
  // The template height beyond the field row sets the open list's rows, at least 1. For example, a
  // 6-row template gives 5.
  state->listRows = std::max(HeightInCells(wnd) - kFieldRows, 1);
  RECT screen;
  GetWindowRect(wnd, &screen);
  const int fieldBottom = (user::WindowCells(wnd).top + kFieldRows) * kCellHeight;
  // The window shrinks to end at the field's bottom, or to one cell high if that bottom is not
  // below its top.
  const int height = fieldBottom > screen.top ? fieldBottom - screen.top : kCellHeight;
  POINT topLeft{screen.left, screen.top};
  // MoveWindow takes the parent's client coordinates, so the screen corner is converted first.
  if (HWND parent = GetParent(wnd)) ScreenToClient(parent, &topLeft);
  const INT width = static_cast<INT>(screen.right - screen.left);
  // FALSE skips a repaint here, and SyncText redraws afterwards.
  MoveWindow(wnd, topLeft.x, topLeft.y, width, static_cast<INT>(height), FALSE);
  SyncText(wnd);
}

LRESULT SetCurSel(HWND wnd, WPARAM wParam) {
  const int index = LineIndexArg(wParam);
  if (!Items(wnd).select(index)) return CB_ERR;
  Items(wnd).keepVisible(index, DropLayout(wnd).rows);
  SyncText(wnd);
  // A valid index is returned as given after the selection and the text follow it.
  return index;  // -1, "no selection", reads as CB_ERR, as on the platform
}

LRESULT SelectString(HWND wnd, WPARAM wParam, LPARAM lParam) {
  const int found = Items(wnd).findPrefix(LineIndexArg(wParam), FarTextArg(lParam));
  // A failed search leaves the selection as it was.
  return found == CB_ERR ? CB_ERR : SetCurSel(wnd, static_cast<WPARAM>(found));
}

LRESULT LineScreenCell(HWND wnd, WPARAM wParam) {
  const int index = LineIndexArg(wParam);
  if (!Items(wnd).valid(index)) return CB_ERR;
  // As a user would: a click on the field (which takes the focus) opens the list.
  if (GetFocus() != wnd) SetFocus(wnd);
  // The list is opened and scrolled to the item before its line cell is worked out, because closed
  // lines have no cells.
  Open(wnd);
  Items(wnd).keepVisible(index, DropLayout(wnd).rows);
  const POINT cell = LineCell(Items(wnd), DropLayout(wnd), index);
  return ScreenCellOf(wnd, cell);
}

LRESULT DlgCode(HWND wnd, WPARAM key, LPARAM routedMsg) {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  const bool keyMsg = routedMsg == WM_KEYDOWN || routedMsg == WM_CHAR;
  // While the list is open, Enter and Esc close it instead of ending the dialog.
  const bool closingKey = key == VK_RETURN || key == VK_ESCAPE;
  // DLGC_WANTMESSAGE asks for the key itself rather than letting the dialog act on it.
  if (Combo(wnd)->combo.dropped() && keyMsg && closingKey) code |= DLGC_WANTMESSAGE;
  return code;
}

// CB_ messages that are list box messages under another number.
UINT LineMessageFor(UINT cbMsg) {
  switch (cbMsg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_RESETCONTENT: return LB_RESETCONTENT;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    default: return 0;
  }
}

LRESULT LineMessage(HWND wnd, UINT lbMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  HandleLineMessage(Items(wnd), lbMsg, wParam, lParam, &result);
  // A full list sends CBN_ERRSPACE, and the error code is still returned to the caller.
  if (result == CB_ERRSPACE) NotifyParent(wnd, static_cast<WORD>(CBN_ERRSPACE));
  // The text is synced after every list message, since a deletion or reset can change or clear the
  // selection.
  SyncText(wnd);
  return result;
}

void Focus(HWND wnd, bool gained) {
  // Losing the focus closes an open list and keeps its current choice.
  if (!gained) Close(wnd, false);
  Redraw(wnd);
  NotifyParent(wnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}
}  // namespace

LRESULT ComboBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // This runs before the common handling, so the list is closed even when HandleCommonMessage
  // consumes WM_ENABLE.
  if (msg == WM_ENABLE && !wParam) Close(wnd, false);  // a disabled combo box keeps no open list
  if (HandleCommonMessage(wnd, msg, wParam, lParam, &result)) return result;
  if (UINT lbMsg = LineMessageFor(msg)) return LineMessage(wnd, lbMsg, wParam, lParam);
  switch (msg) {
    case WM_CREATE: Create(wnd); return 0;
    case WM_DESTROY:
      if (user::GetMouseCapture() == wnd) user::SetMouseCapture(0);
      return 0;
    case WM_GETDLGCODE: return DlgCode(wnd, wParam, lParam);
    // The window text follows the selection only, through SyncText.
    case WM_SETTEXT: return CB_ERR;  // a drop-down list shows only its items
    case CB_SETCURSEL: return SetCurSel(wnd, wParam);
    case CB_SELECTSTRING: return SelectString(wnd, wParam, lParam);
    case CB_SHOWDROPDOWN:
      if (wParam) Open(wnd); else Close(wnd, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return Combo(wnd)->combo.dropped() ? TRUE : FALSE;
    case CB_LIMITTEXT:
    case CB_GETEDITSEL:
    case CB_SETEDITSEL: return CB_ERR;  // no edit field
    case user::WM_W16_LINECELL: return LineScreenCell(wnd, wParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: KeyDown(wnd, msg, wParam, lParam); return 0;
    case WM_CHAR:
      // Characters that PrintableChar maps to 0 are ignored.
      if (unsigned char c = PrintableChar(wParam)) TypeAhead(wnd, c);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: MouseDown(wnd, lParam); return 0;
    case WM_LBUTTONUP: MouseUp(wnd, lParam); return 0;
    case WM_MOUSEWHEEL: Wheel(wnd, wParam); return 0;
    case WM_SETFOCUS: Focus(wnd, true); return 0;
    case WM_KILLFOCUS: Focus(wnd, false); return 0;
    default: return DefWindowProc(wnd, msg, wParam, lParam);
  }
}

void PaintComboBox(HWND wnd, Canvas& canvas) {
  user::SendCtlColor(wnd, CTLCOLOR_EDIT);
  const int width = canvas.width();
  CellRole role = CellRole::EditFace;
  if (!canvas.enabled())
    role = CellRole::DisabledText;
  else if (canvas.focused())
    role = CellRole::ListSelectedFocus;
  // The whole field row is filled with the edit face first, and only the text run gets the focus
  // or disabled role.
  canvas.fill(0, 0, width, kFieldRows, CellRole::EditFace);
  const std::string& text = user::FindWindowRecord(wnd)->text;
  if (!text.empty()) {
    // The last column is kept for the drop button, so text covers at most width - 1 cells.
    const int shown = std::min(static_cast<int>(text.size()), std::max(width - 1, 0));
    canvas.fill(0, 0, shown, 1, role);
    canvas.text(0, 0, text, role, 0, width - 1);
  }
  // A zero-width field draws no button.
  if (width > 0) canvas.put(width - 1, 0, kDropButton, CellRole::ScrollBar);
}

void PaintComboDropDown(HWND wnd, Canvas& canvas) {
  // Nothing is drawn while the list is closed.
  if (!Combo(wnd)->combo.dropped()) return;
  user::SendCtlColor(wnd, CTLCOLOR_LISTBOX);
  ListLook look;
  look.face = CellRole::DropDown;
  look.focused = true;
  PaintList(canvas, Items(wnd), DropLayout(wnd), look);
}

}  // namespace win16::controls
