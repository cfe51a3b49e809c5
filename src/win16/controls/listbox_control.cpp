/*
 * ListBoxProc is the window procedure of a single-selection list box: it lets HandleCommonMessage
 * answer first, then sends input, scrolling and LB_ messages to the helpers below, and passes what
 * is left to HandleLineMessage and then DefWindowProc. Every helper works on the ListBoxModel kept
 * in the window's ListBoxState and rebuilds the ListLayout from the current style, size and line
 * count on each call, so no geometry is cached between messages. Selections the user makes go
 * through UserSelect, which scrolls the line into view and notifies the parent. Selections made by
 * message go through SetCurSel, which scrolls but sends no notification. PaintListBox draws the
 * model through PaintList with the same kind of layout.
 */
#include "controls/listbox_control.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "controls/control_common.h"
#include "win16/memory.h"

namespace win16::controls {

namespace {
ListBoxState* List(HWND wnd) { return StateOf<ListBoxState>(wnd); }

// The line count goes in because the scroll bar shows only when the lines overflow, so adding or
// deleting lines can change the layout.
ListLayout Layout(HWND wnd) {
  const DWORD style = StyleOf(wnd);
  const CellRect box{0, 0, WidthInCells(wnd), HeightInCells(wnd)};
  return LayOutList(box, (style & WS_BORDER) != 0, (style & WS_VSCROLL) != 0, List(wnd)->model.count());
}

// LBN_ codes reach the parent only with LBS_NOTIFY; AddLine's LBN_ERRSPACE calls NotifyParent
// directly and is sent regardless.
void Notify(HWND wnd, WORD code) {
  if (StyleOf(wnd) & LBS_NOTIFY) NotifyParent(wnd, code);
}

// A selection the user made: scrolled into view, and the parent told when it
// is a change.
void UserSelect(HWND wnd, int index) {
  ListBoxModel& model = List(wnd)->model;
  // Read before select overwrites it: picking the line already selected redraws but sends no
  // LBN_SELCHANGE.
  const bool changed = model.selection() != index;
  model.select(index);
  model.keepVisible(index, Layout(wnd).rows);
  Redraw(wnd);
  if (changed) Notify(wnd, LBN_SELCHANGE);
}

// With LBS_WANTKEYBOARDINPUT the parent sees each key first: -2 means it
// took the key, an index selects that line, -1 leaves the key to the list.
bool ParentTookKey(HWND wnd, WPARAM vk) {
  if (!(StyleOf(wnd) & LBS_WANTKEYBOARDINPUT)) return false;
  const int caret = std::max(List(wnd)->model.selection(), 0);
  // The 16-bit answer is read as signed, so 0xFFFE becomes -2.
  const auto answer = static_cast<int16_t>(
      SendMessage(GetParent(wnd), WM_VKEYTOITEM, vk, MAKELPARAM(wnd, static_cast<WORD>(caret))));
  if (answer == -2) return true;
  if (answer < 0) return false;
  // An index out of range still counts as taken: the key is swallowed and nothing changes.
  if (List(wnd)->model.valid(answer)) UserSelect(wnd, answer);
  return true;
}

void KeyDown(HWND wnd, WPARAM vk) {
  if (ParentTookKey(wnd, vk)) return;
  const int target = List(wnd)->model.keyTarget(vk, Layout(wnd).rows);
  if (target != ListBoxModel::kNone) UserSelect(wnd, target);
}

void TypeAhead(HWND wnd, unsigned char c) {
  // The message time lets typeAhead tell whether a second has passed since the last character.
  const int target = List(wnd)->model.typeAhead(c, static_cast<DWORD>(GetMessageTime()));
  if (target != ListBoxModel::kNone) UserSelect(wnd, target);
}

void Scroll(HWND wnd, ListHit part) {
  ScrollList(List(wnd)->model, Layout(wnd), part);
  Redraw(wnd);
}

void MouseDown(HWND wnd, LPARAM lParam, bool doubleClick) {
  // Focus is taken before the hit test, so the focus notifications come before any selection
  // change.
  if (GetFocus() != wnd) SetFocus(wnd);
  const POINT cell = user::CellFromMouseLParam(wnd, lParam);
  const ListHitResult hit = HitTestList(List(wnd)->model, Layout(wnd), cell.x, cell.y);
  // Any hit other than a line, including a miss, is passed to Scroll.
  if (hit.kind != ListHit::Line) {
    Scroll(wnd, hit.kind);
    return;
  }
  UserSelect(wnd, hit.line);
  if (doubleClick) Notify(wnd, LBN_DBLCLK);
}

void Wheel(HWND wnd, WPARAM wParam) {
  // The low word is the signed wheel count; one notch away from the user gives delta -3, moving
  // the top up three lines, clamped by scrollBy.
  const int notches = static_cast<int16_t>(wParam);
  List(wnd)->model.scrollBy(-notches * kWheelLines, Layout(wnd).rows);
  Redraw(wnd);
}

void VScroll(HWND wnd, WPARAM code) {
  ListBoxModel& model = List(wnd)->model;
  switch (code) {
    case SB_LINEUP: Scroll(wnd, ListHit::LineUp); break;
    case SB_LINEDOWN: Scroll(wnd, ListHit::LineDown); break;
    case SB_PAGEUP: Scroll(wnd, ListHit::PageUp); break;
    case SB_PAGEDOWN: Scroll(wnd, ListHit::PageDown); break;
    case SB_TOP:
      // Scrolling by minus the whole count is clamped by scrollBy to top 0; SB_BOTTOM likewise
      // ends at maxTop. The selection is untouched.
      model.scrollBy(-model.count(), Layout(wnd).rows);
      Redraw(wnd);
      break;
    case SB_BOTTOM:
      model.scrollBy(model.count(), Layout(wnd).rows);
      Redraw(wnd);
      break;
    default: break;
  }
}

LRESULT SetCurSel(HWND wnd, WPARAM wParam) {
  ListBoxModel& model = List(wnd)->model;
  const int index = LineIndexArg(wParam);
  // Passing -1 clears the selection and succeeds; keepVisible then ignores it.
  if (!model.select(index)) return LB_ERR;
  model.keepVisible(index, Layout(wnd).rows);
  Redraw(wnd);
  return index;  // -1, "no selection", reads as LB_ERR, as on the platform
}

LRESULT SelectString(HWND wnd, WPARAM wParam, LPARAM lParam) {
  const int found = List(wnd)->model.findPrefix(LineIndexArg(wParam), FarTextArg(lParam));
  // The found index is reused as wParam, so this selects through SetCurSel and sends no
  // LBN_SELCHANGE either.
  return found == LB_ERR ? LB_ERR : SetCurSel(wnd, static_cast<WPARAM>(found));
}

// Tab stops only for LBS_USETABSTOPS, as the platform has it.
LRESULT SetTabStops(HWND wnd, WPARAM count, LPARAM lParam) {
  if (!(StyleOf(wnd) & LBS_USETABSTOPS)) return FALSE;
  std::vector<int> stops;
  // Reads `count` 16-bit words, 2 bytes apart, from the far pointer; TabStops converts them from
  // dialog units.
  for (WPARAM i = 0; i < count; ++i) stops.push_back(static_cast<INT>(FarPeekW(FarArg(lParam) + 2 * i)));
  List(wnd)->model.tabStops().set(std::move(stops));
  Redraw(wnd);
  return TRUE;
}

LRESULT SetTopIndex(HWND wnd, WPARAM wParam) {
  if (!List(wnd)->model.setTop(LineIndexArg(wParam), Layout(wnd).rows)) return LB_ERR;
  Redraw(wnd);
  return LB_OKAY;
}

// LB_GETITEMRECT: the line's rectangle in client pixels.
LRESULT GetItemRect(HWND wnd, WPARAM wParam, LPARAM lParam) {
  const ListBoxModel& model = List(wnd)->model;
  const int index = LineIndexArg(wParam);
  if (!model.valid(index)) return LB_ERR;
  const ListLayout layout = Layout(wnd);
  // For example, cell (1,3) with lineWidth 20 gives left kCellWidth, top 3*kCellHeight, right
  // 21*kCellWidth, bottom 4*kCellHeight, written as four 16-bit words at lParam.
  const POINT cell = LineCell(model, layout, index);
  const INT rect[4] = {static_cast<INT>(cell.x * kCellWidth), static_cast<INT>(cell.y * kCellHeight),
                       static_cast<INT>((cell.x + layout.lineWidth) * kCellWidth),
                       static_cast<INT>((cell.y + 1) * kCellHeight)};
  for (int i = 0; i < 4; ++i) FarPokeW(FarArg(lParam) + 2 * i, static_cast<WORD>(rect[i]));
  return LB_OKAY;
}

// The script runner's hook: bring the line into view and answer the screen
// cell that a click selects it at.
LRESULT LineScreenCell(HWND wnd, WPARAM wParam) {
  ListBoxModel& model = List(wnd)->model;
  const int index = LineIndexArg(wParam);
  if (!model.valid(index)) return LB_ERR;
  // Must come before LineCell so the cell is measured against the new top line.
  model.keepVisible(index, Layout(wnd).rows);
  const POINT cell = LineCell(model, Layout(wnd), index);
  return ScreenCellOf(wnd, cell);
}

LRESULT AddLine(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  HandleLineMessage(List(wnd)->model, msg, wParam, lParam, &result);
  // The redraw happens even when the add failed.
  if (result == LB_ERRSPACE) NotifyParent(wnd, static_cast<WORD>(LBN_ERRSPACE));
  Redraw(wnd);
  return result;
}

// Reading lines and setting item data leave the picture as it is; a report
// reads every line, so it should not mark the list for painting each time.
bool ChangesShownLines(UINT msg) { return msg == LB_DELETESTRING || msg == LB_RESETCONTENT; }

// Sorting is fixed here from LBS_SORT; lines added later go by this flag.
void Create(HWND wnd) { List(wnd)->model = ListBoxModel((StyleOf(wnd) & LBS_SORT) != 0); }

void Focus(HWND wnd, WORD code) {
  Redraw(wnd);
  Notify(wnd, code);
}
}  // namespace

LRESULT ListBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleCommonMessage(wnd, msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_CREATE: Create(wnd); return 0;
    // The list claims arrow keys and characters, so they reach it instead of serving dialog
    // navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
    case LB_INSERTSTRING: return AddLine(wnd, msg, wParam, lParam);
    case LB_SETCURSEL: return SetCurSel(wnd, wParam);
    case LB_SELECTSTRING: return SelectString(wnd, wParam, lParam);
    case LB_GETSEL: {
      const ListBoxModel& model = List(wnd)->model;
      const int index = LineIndexArg(wParam);
      return model.valid(index) ? (model.selection() == index ? 1 : 0) : LB_ERR;
    }
    // Always fails: this list keeps a single selection.
    case LB_SETSEL: return LB_ERR;  // multiple selection only
    case LB_SETTABSTOPS: return SetTabStops(wnd, wParam, lParam);
    case LB_GETTOPINDEX: return List(wnd)->model.top();
    case LB_SETTOPINDEX: return SetTopIndex(wnd, wParam);
    case LB_GETITEMRECT: return GetItemRect(wnd, wParam, lParam);
    case user::WM_W16_LINECELL: return LineScreenCell(wnd, wParam);
    case WM_KEYDOWN: KeyDown(wnd, wParam); return 0;
    case WM_CHAR:
      if (unsigned char c = PrintableChar(wParam)) TypeAhead(wnd, c);
      return 0;
    case WM_LBUTTONDOWN: MouseDown(wnd, lParam, false); return 0;
    case WM_LBUTTONDBLCLK: MouseDown(wnd, lParam, true); return 0;
    case WM_MOUSEWHEEL: Wheel(wnd, wParam); return 0;
    case WM_VSCROLL: VScroll(wnd, wParam); return 0;
    case WM_SIZE: {
      // Fewer rows must not hide the line the user stands on.
      ListBoxModel& model = List(wnd)->model;
      // With no selection keepVisible does nothing, so only the redraw happens.
      model.keepVisible(model.selection(), Layout(wnd).rows);
      Redraw(wnd);
      return 0;
    }
    case WM_SETFOCUS: Focus(wnd, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: Focus(wnd, LBN_KILLFOCUS); return 0;
    default:
      // Only deletions and resets redraw; reads and LB_SETITEMDATA return without marking the list
      // for painting.
      if (HandleLineMessage(List(wnd)->model, msg, wParam, lParam, &result)) {
        if (ChangesShownLines(msg)) Redraw(wnd);
        return result;
      }
      return DefWindowProc(wnd, msg, wParam, lParam);
  }
}

void PaintListBox(HWND wnd, Canvas& canvas) {
  // The parent is sent WM_CTLCOLOR first; tab expansion follows LBS_USETABSTOPS.
  user::SendCtlColor(wnd, CTLCOLOR_LISTBOX);
  ListLook look;
  look.focused = canvas.focused();
  look.enabled = canvas.enabled();
  look.expandTabs = (StyleOf(wnd) & LBS_USETABSTOPS) != 0;
  PaintList(canvas, List(wnd)->model, Layout(wnd), look);
}

}  // namespace win16::controls
